// Locale name parsing, reduction to a supported language, and the plural rules of the known languages.
#include <gtest/gtest.h>

#include <string>

#include "localization/languages.h"
#include "localization/localization.h"

namespace {

using vesk::localization::LocalizationHelper;

constexpr result_t kInvalidArgument = quon::MakeResult(0x80000046);

// The language ends at the first underscore that has at least one character before it, and the
// uppercase letters after that underscore form the territory. In "ru_RU1" the digit ends the
// territory, giving "ru_RU". In "ru_" the territory is empty and still accepted, so the combined
// name keeps its trailing underscore.
TEST(ParseLocaleTest, SplitsLanguageAndTerritory) {
  const struct {
    const char* locale;
    const char* language;
    const char* languageAndTerritory;
  } cases[] = {
      {"en_US.UTF-8", "en", "en_US"},
      {"ru_RU", "ru", "ru_RU"},
      {"ru_RU1", "ru", "ru_RU"},
      {"ru_", "ru", "ru_"},
      {"de_DE@euro", "de", "de_DE"},
      // an underscore in first place names no language yet: the next one ends a language holding it
      {"_ab_CD", "_ab", "_ab_CD"},
      {"__", "_", "__"},
      {"__US.UTF-8", "_", "__US"},
  };
  for (const auto& c : cases) {
    // Both outputs start empty for each case, so a value left by the previous locale cannot
    // satisfy the checks.
    std::string language;
    std::string languageAndTerritory;
    EXPECT_EQ(vesk::tools::ParseLocale(c.locale, language, languageAndTerritory), quon::sOk) << c.locale;
    EXPECT_EQ(language, c.language) << c.locale;
    EXPECT_EQ(languageAndTerritory, c.languageAndTerritory) << c.locale;
  }
}

// A locale needs a complete language and its underscore. After that, a lowercase letter in place
// of the territory ("en_us") or a second underscore behind it ("en_US_X") is refused.
TEST(ParseLocaleTest, RefusesAnythingOutsideItsAlphabet) {
  const struct {
    const char* locale;
    const char* languageRead;
  } cases[] = {
      {"C", ""},       {"POSIX", ""},     {"en", ""},      {"", ""},       {"_US", ""}, {"EN_US", ""},
      {"en_us", "en"}, {"en_US_X", "en"}, {"../x_US", ""}, {"en/_US", ""}, {"_", ""},   {"_ab", ""},
      {"___", "_"},    {"_ab_cd", "_ab"}, {"eN_US", ""},   {"e1_US", ""},
  };
  for (const auto& c : cases) {
    std::string language;
    std::string languageAndTerritory;
    EXPECT_EQ(vesk::tools::ParseLocale(c.locale, language, languageAndTerritory), kInvalidArgument)
        << c.locale;
    // The language is written as soon as its underscore is reached, so "en_us" leaves "en" behind
    // although the call fails. Callers have to check the result before using the outputs.
    EXPECT_EQ(language, c.languageRead) << c.locale;
    EXPECT_EQ(languageAndTerritory, "") << c.locale;
  }
}

// SetLocalization builds a file name from the combined name, so the slash has to end the territory
// and stay out of it.
TEST(ParseLocaleTest, TerritoryEndsAtAnyOtherCharacter) {
  // The end of a territory is not checked further: a path-like rest is simply not part of it.
  std::string language;
  std::string languageAndTerritory;
  EXPECT_EQ(vesk::tools::ParseLocale("en_US/../../etc", language, languageAndTerritory), quon::sOk);
  EXPECT_EQ(languageAndTerritory, "en_US");
}

// The match is case-sensitive and takes the whole string, so both "RU" and "ru_RU" fall back to
// "en".
TEST(ConvertToSupportedLangTest, KeepsExactSupportedCodesOnly) {
  const struct {
    const char* language;
    const char* expected;
  } cases[] = {{"ru", "ru"}, {"ja", "ja"}, {"en", "en"}, {"de", "de"},   {"fr", "fr"},
               {"pt", "en"}, {"RU", "en"}, {"", "en"},   {"ru_RU", "en"}};
  for (const auto& c : cases)
    EXPECT_EQ(vesk::tools::ConvertToSupportedLang(c.language), c.expected) << c.language;
  EXPECT_EQ(vesk::tools::GetSupportedLangs(), (std::vector<std::string>{"En", "Ru", "De", "Fr", "Ja"}));
}

// In Russian the last two digits decide: 21 takes form 0, but 11 and 111 take form 2. The largest
// count, 4294967295, ends in 95 and takes form 2. French counts 0 as singular, while English and
// German do not.
TEST(LanguageTableTest, PluralRulesPickTheFormOfEachCount) {
  const struct {
    const char* language;
    std::uint32_t forms;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> countToForm;
  } cases[] = {
      {"en", 2, {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
      {"de", 2, {{0, 1}, {1, 0}, {2, 1}}},
      {"fr", 2, {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
      {"ru",
       3,
       {{0, 2},
        {1, 0},
        {2, 1},
        {4, 1},
        {5, 2},
        {11, 2},
        {12, 2},
        {14, 2},
        {21, 0},
        {22, 1},
        {111, 2},
        {112, 2},
        {0xffffffff, 2}}},
      {"ja", 1, {{0, 0}, {1, 0}, {2, 0}, {1000, 0}}},
  };
  for (const auto& c : cases) {
    const auto* info = LocalizationHelper::FindLanguage(c.language);
    // This has to stop the test, because the next lines dereference the row.
    ASSERT_NE(info, nullptr) << c.language;
    EXPECT_EQ(info->pluralFormsAmount, c.forms) << c.language;
    for (const auto& [count, form] : c.countToForm)
      EXPECT_EQ(info->pluralRule(count), form) << c.language << " " << count;
  }
}

// An unknown code gives null here, whereas ConvertToSupportedLang answers "en". Case is not folded
// either, so SetLocalization lowers the code before the lookup.
TEST(LanguageTableTest, FindsNoRowForOtherCodes) {
  for (const char* code : {"pt", "en_us", "EN", "", "_"})
    EXPECT_EQ(LocalizationHelper::FindLanguage(code), nullptr) << code;
}

}  // namespace
