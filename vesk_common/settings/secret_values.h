// Hiding secret setting values before a settings item is traced or logged.
#pragma once

#include <string>
#include <string_view>

namespace vesk::tools {

// "***" when the last dotted component of `key` names a password, secret or token (ProxyPassword,
// Auth.ApiToken, letter case ignored); otherwise `value` with its credentials masked (MaskCredentials).
// For trace and log output only.
std::string MaskSecretSettingValue(std::string_view key, std::string_view value);

// A settings line as a trace may show it: MaskCredentials of the line, and for a key=value line of a
// secret key the whole value hidden.
std::string MaskSettingLine(const std::string& line);

}  // namespace vesk::tools
