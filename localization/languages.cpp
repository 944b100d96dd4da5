// The language table with plural rules, locale name parsing and reduction to a supported language.
#include "localization/languages.h"

#include <locale>
#include <unordered_map>

#include "localization/localization.h"
#include "quon/result/codes.h"

namespace vesk::localization {

namespace {

using LanguageTable = std::unordered_map<std::string, LanguageInfo>;

// Like the other plural rules here, maps a count to the zero-based index of its text form.
std::uint32_t OneOrOther(std::uint32_t n) { return n == 1 ? 0 : 1; }

std::uint32_t ZeroOrOneOrOther(std::uint32_t n) { return n <= 1 ? 0 : 1; }

// The last digit decides, except for 11 to 14: 21 gives 0, 22 gives 1, while 5, 11 and 12 give 2.
std::uint32_t RussianForm(std::uint32_t n) {
  const std::uint32_t d = n % 10;
  const std::uint32_t h = n % 100;
  if (d == 1 && h != 11) return 0;
  if (d >= 2 && d <= 4 && (h < 10 || h > 19)) return 1;
  return 2;
}

std::uint32_t SingleForm(std::uint32_t) { return 0; }

const LanguageTable& Languages() {
  // The number beside each rule is one more than the largest index that rule returns; keep the two
  // in step.
  static const LanguageTable table = {
      {"en", {2, OneOrOther}},  {"de", {2, OneOrOther}}, {"fr", {2, ZeroOrOneOrOther}},
      {"ru", {3, RussianForm}}, {"ja", {1, SingleForm}},
  };
  return table;
}

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string LowerCase(std::string text) {
  // A default-constructed locale is a copy of the current global one, so the result follows it;
  // conversion goes byte by byte.
  const std::locale global;
  for (char& c : text) c = std::tolower(c, global);
  return text;
}

// Keys are lower case and matched exactly, so "En" yields null. The pointer refers to the static
// table.
const LanguageInfo* LocalizationHelper::FindLanguage(const std::string& language) {
  const auto found = Languages().find(language);
  return found == Languages().end() ? nullptr : &found->second;
}

}  // namespace vesk::localization

namespace vesk::tools {

result_t ParseLocale(const char* locale, std::string& language, std::string& languageAndTerritory) {
  if (!locale) return quon::errInvalidArgument;
  // Before the language: an underscore in first place names no language, so the scan goes on and the
  // next one ends a language that starts with it ("_ab_CD" gives "_ab").
  std::size_t i = 0;
  // "en" alone is refused, because its terminating NUL is not an underscore.
  for (;; ++i) {
    const char c = locale[i];
    if (localization::IsLower(c)) continue;
    if (c != '_') return quon::errInvalidArgument;
    language.assign(locale, i);
    if (i > 0) break;
  }
  // Stops at the first character that is neither a letter nor an underscore, so "en_US.UTF-8"
  // gives "en_US". On "en_us" it fails with language already set to "en".
  for (++i;; ++i) {
    const char c = locale[i];
    if (localization::IsUpper(c)) continue;
    if (localization::IsLower(c) || c == '_') return quon::errInvalidArgument;
    languageAndTerritory.assign(locale, i);
    return quon::sOk;
  }
}

std::vector<std::string> GetSupportedLangs() {
  std::vector<std::string> codes;
  const std::string text = "En;Ru;De;Fr;Ja";
  std::size_t start = 0;
  for (std::size_t separator; (separator = text.find(';', start)) != std::string::npos; start = separator + 1)
    codes.push_back(text.substr(start, separator - start));
  // The last code has no separator after it, so the loop leaves it for this line.
  codes.push_back(text.substr(start));
  return codes;
}

// Expects a lower-case code: "de" comes back unchanged, while "DE" or an unknown language falls
// back to "en".
std::string ConvertToSupportedLang(const std::string& language) {
  static const std::vector<std::string> supported = [] {
    std::vector<std::string> codes = GetSupportedLangs();
    for (std::string& code : codes) code = localization::LowerCase(std::move(code));
    return codes;
  }();
  for (const std::string& code : supported)
    if (code == language) return language;
  return "en";
}

}  // namespace vesk::tools
