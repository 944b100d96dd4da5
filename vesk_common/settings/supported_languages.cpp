// The languages the product supports.
#include "vesk_common/settings/supported_languages.h"

#include <algorithm>
#include <clocale>

namespace vesk::settings {

const std::set<std::string>& SupportedLanguageCodes() {
  static const std::set<std::string> codes = {"de", "en", "fr", "ja", "ru"};
  return codes;
}

std::string GetLocaleLanguage() { return LanguageOfLocaleName(std::setlocale(LC_CTYPE, nullptr)); }

std::string LanguageOfLocaleName(const char* name) {
  if (!name) return "en";
  std::string code(name);
  code.resize(std::min<std::size_t>(code.size(), 2));
  return SupportedLanguageCodes().contains(code) ? code : "en";
}

}  // namespace vesk::settings
