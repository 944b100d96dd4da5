// Housekeeping of a program's own log files; their names start with MakeLogFilePrefix (process.h).
#pragma once

#include <cstdint>
#include <string>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace vesk::tools {

// Keeps the newest `keep` regular files of `directory` named <prefix>.<digits>.<anything>.log; files dated
// in the future go first, then the oldest. 1 when there is nothing to remove, 0 after removing, otherwise
// the code of the failure (files already removed stay removed). The prefix is matched literally.
result_t RemoveOldLogFiles(const quon::types::string8_t& directory, const std::string& prefix,
                           std::uint64_t keep);

}  // namespace vesk::tools
