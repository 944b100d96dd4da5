// The parser of the process file system: the mapped regions of a process.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/services/reserved_slot.h"

namespace procfs {

namespace region_flags {
inline constexpr std::uint32_t kShared = 0x1;
inline constexpr std::uint32_t kPrivate = 0x2;
inline constexpr std::uint32_t kRead = 0x10;
inline constexpr std::uint32_t kWrite = 0x20;
inline constexpr std::uint32_t kExecute = 0x40;
inline constexpr std::uint32_t kAccessMask = 0xf0;
}  // namespace region_flags

// One line of /proc/<pid>/maps.
struct MappedRegion {
  std::uint64_t Start = 0;
  std::uint64_t End = 0;
  std::uint32_t Flags = 0;   // region_flags
  std::uint32_t Number = 0;  // the file's inode number truncated to 32 bits; 0 for anonymous memory
  std::uint64_t Offset = 0;
  std::uint32_t DeviceMajor = 0;
  std::uint32_t DeviceMinor = 0;
  std::uint64_t Inode = 0;
  std::string Path;  // empty for anonymous memory; "[heap]" and the like as the kernel writes them
};

// Keyed by the region's start address.
using procfsMaps = std::map<std::uint64_t, std::shared_ptr<MappedRegion>>;

class IParser : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xc9b36ad4;

  virtual result_t Reserved3() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved4() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved5() { return quon::services::kReservedSlotResult; }
  // Replaces the contents of `maps`.
  virtual result_t GetMaps(std::uint32_t pid, procfsMaps& maps) = 0;  // slot 6

 protected:
  ~IParser() = default;
};

}  // namespace procfs
