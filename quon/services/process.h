// The process manager and the per-process information it hands out.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/services/reserved_slot.h"
#include "quon/strings/string.h"

namespace quon {

struct ProcessInformationRecord {
  std::uint32_t ProcessId = 0;
  std::uint32_t ParentProcessId = 0;
  std::uint64_t StartTime = 0;  // clock ticks after boot, as the process file system gives it
  types::string16_t Name;
  types::string16_t ExecutablePath;
  types::string16_t CommandLine;   // arguments separated by blanks
  std::uint32_t OwnerUserId = 0;   // real user id
  std::uint32_t OwnerGroupId = 0;  // real group id
};

class IProcessInformation : public IObject {
 public:
  static constexpr iid_t IID = 0x476789dc;

  virtual result_t GetInformation(ProcessInformationRecord& information) = 0;  // slot 3

 protected:
  ~IProcessInformation() = default;
};

class IProcessManager : public IObject {
 public:
  static constexpr iid_t IID = 0x476789db;

  virtual result_t Reserved3() { return services::kReservedSlotResult; }
  virtual result_t GetInformation(std::uint32_t pid, IProcessInformation** process) = 0;  // slot 4

 protected:
  ~IProcessManager() = default;
};

}  // namespace quon
