// Hiding passwords in settings lines before they are traced or logged.
#pragma once

#include <string>

namespace vesk::tools {

// A copy of `line` in which the password of every user:password@host part is "***". For trace and log
// output only; the settings themselves keep the real value.
std::string MaskCredentials(const std::string& line);

// True when the last dotted component of `key` names a password, a secret or a token (letters
// compared ignoring case).
bool IsSecretSettingKey(const std::string& key);

// The value as a trace may show it: "***" for a secret key, otherwise MaskCredentials of the value.
std::string MaskSettingValue(const std::string& key, const std::string& value);

// A settings line as a trace may show it: MaskCredentials of the line, and for a key=value line of a
// secret key the whole value hidden.
std::string MaskSettingLine(const std::string& line);

}  // namespace vesk::tools
