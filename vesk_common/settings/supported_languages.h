// The two-letter codes of the languages the product supports, and the one of the process locale.
#pragma once

#include <set>
#include <string>

namespace vesk::settings {

// "de", "en", "fr", "ja" and "ru", in ascending order; built once per process.
const std::set<std::string>& SupportedLanguageCodes();

// The first two bytes of the current LC_CTYPE locale's name when they are a supported code (exactly,
// case-sensitive), else "en". Only queries the locale.
std::string GetLocaleLanguage();
// The same rule for a given locale name; null gives "en".
std::string LanguageOfLocaleName(const char* name);

}  // namespace vesk::settings
