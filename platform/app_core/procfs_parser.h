// The procfs::IParser service: the mapped regions of a process, read from /proc/<pid>/maps.
#pragma once

#include <string_view>

#include "quon/object/object.h"
#include "quon/services/procfs.h"

namespace app_core::platform {

// One maps line; false when it is not in the kernel's form.
bool ParseMapsLine(std::string_view line, procfs::MappedRegion& region);

// Every line of a maps file; 0x80000310 (syntax error) when one is malformed, `maps` then unchanged.
result_t ParseMaps(std::string_view text, procfs::procfsMaps& maps);

class ProcfsParser final : public quon::SimpleObjectBase<quon::NoServiceStrategy, procfs::IParser> {
 public:
  result_t GetMaps(std::uint32_t pid, procfs::procfsMaps& maps) override;
};

}  // namespace app_core::platform
