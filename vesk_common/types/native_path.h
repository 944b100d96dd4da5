// The path type of files named on the command line: settings files, event databases.
#pragma once

#include <string>

namespace vesk {

// A file path as 8-bit text.
using NativePath = std::string;

}  // namespace vesk
