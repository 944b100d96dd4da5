// The two-letter codes of the languages the product supports.
#pragma once

#include <set>
#include <string>

namespace vesk::settings {

// "de", "en", "fr", "ja" and "ru", in ascending order; built once per process.
const std::set<std::string>& SupportedLanguageCodes();

}  // namespace vesk::settings
