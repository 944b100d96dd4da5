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

}  // namespace vesk::tools
