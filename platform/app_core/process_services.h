// The process manager service and its per-process information objects, read from /proc/<pid>.
#pragma once

#include <cstdint>
#include <string_view>

#include "quon/object/object.h"
#include "quon/services/process.h"

namespace app_core::platform {

// Fills the identifiers of `information` from the text of /proc/<pid>/status; false when a field is missing.
bool ParseProcessStatus(std::string_view status, quon::ProcessInformationRecord& information);

class ProcessInformation final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IProcessInformation> {
 public:
  explicit ProcessInformation(std::uint32_t pid) : pid_(pid) {}

  // 0x8000004c when the process has gone.
  result_t GetInformation(quon::ProcessInformationRecord& information) override;

 private:
  const std::uint32_t pid_;
};

class ProcessManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IProcessManager> {
 public:
  // 0x8000004c for a process that does not exist.
  result_t GetInformation(std::uint32_t pid, quon::IProcessInformation** process) override;
};

}  // namespace app_core::platform
