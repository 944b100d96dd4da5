// Hiding passwords in settings lines before they are traced or logged.
#pragma once

#include <string>

namespace vesk::tools {

// A copy of `line` in which the password of every user:password@host part is "***". For trace and log
// output only; the settings themselves keep the real value.
std::string MaskCredentials(const std::string& line);

}  // namespace vesk::tools
