// Secret setting values: the key decides, the credentials of an address are masked in any value.
#include "vesk_common/settings/secret_values.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "vesk_common/settings/mask_credentials.h"

namespace vesk::tools {

namespace {

constexpr std::array<std::string_view, 3> kSecretWords = {"password", "secret", "token"};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool NamesSecret(std::string_view key) {
  const std::size_t dot = key.rfind('.');
  const std::string last = LowerCase(dot == std::string_view::npos ? key : key.substr(dot + 1));
  return std::any_of(kSecretWords.begin(), kSecretWords.end(),
                     [&last](std::string_view word) { return last.find(word) != std::string::npos; });
}

}  // namespace

std::string MaskSecretSettingValue(std::string_view key, std::string_view value) {
  if (NamesSecret(key)) return "***";
  return MaskCredentials(std::string(value));
}

std::string MaskSettingLine(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return MaskCredentials(line);
  const std::string key = line.substr(0, equals);
  const std::size_t end = key.find_last_not_of(" \t\n\v\f\r");
  if (!NamesSecret(std::string_view(key).substr(0, end == std::string::npos ? 0 : end + 1)))
    return MaskCredentials(line);
  return MaskCredentials(key) + "=***";
}

}  // namespace vesk::tools
