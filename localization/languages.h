// The languages the translator knows, with their plural forms, and the supported language list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vesk::localization {

struct LanguageInfo {
  std::uint32_t pluralFormsAmount;  // texts of a message with plural forms, at least 1
  // Count to form index: position k of a plural array in a resource holds the text for the
  // counts that map to k.
  std::function<std::uint32_t(std::uint32_t)> pluralRule;
};

class LocalizationHelper {
 public:
  // The row of `language` (already lower-case), or null.
  static const LanguageInfo* FindLanguage(const std::string& language);
};

// Lower case through the character classification of the global locale in force.
std::string LowerCase(std::string text);

}  // namespace vesk::localization

namespace vesk::tools {

// The codes of "En;Ru;De;Fr;Ja", as written.
std::vector<std::string> GetSupportedLangs();

}  // namespace vesk::tools
