// The language code of the process locale, limited to the supported languages.
#include "vesk_common/settings/supported_languages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using vesk::settings::GetLocaleLanguage;
using vesk::settings::LanguageOfLocaleName;

// Checks how a locale name becomes a two-letter language code and that asking for the process
// language leaves the locale alone. Null, empty and unsupported names such as zh_CN.UTF-8 all give
// en.
TEST(LocaleLanguage, KeepsTheFirstTwoBytesWhenSupported) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"ja_JP.eucJP", "ja"}, {"de_DE.UTF-8", "de"}, {"fr", "fr"},          {"C", "en"},
      {"POSIX", "en"},       {"C.UTF-8", "en"},     {"EN_US", "en"},       {"zh_CN.UTF-8", "en"}, {"", "en"},
      {nullptr, "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageOfLocaleName(c.name), c.code) << (c.name ? c.name : "null");
}

TEST(LocaleLanguage, ReadsTheCurrentCtypeLocaleWithoutChangingIt) {
  // Copied at once, because a later setlocale call may overwrite the returned string.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  EXPECT_EQ(GetLocaleLanguage(), LanguageOfLocaleName(before.c_str()));
  EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
  // Returns null where this locale is not installed, and the check is then skipped.
  if (std::setlocale(LC_CTYPE, "ru_RU.utf8")) {
    EXPECT_EQ(GetLocaleLanguage(), "ru");
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_CTYPE, before.c_str());
  }
}

}  // namespace
