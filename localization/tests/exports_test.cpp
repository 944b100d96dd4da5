// The shared library answers through its exported interface and hides everything else.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "localization/localization.h"

namespace {

TEST(LocalizationLibraryTest, AnswersThroughItsExportedInterface) {
  EXPECT_EQ(vesk::TranslationInnards::Tr(2, 0), "response time-out");
  EXPECT_EQ(vesk::GetLanguage(), "en");
  // The refused locale must leave the English texts in force, because the renderings below still
  // expect them.
  EXPECT_EQ(vesk::SetLocalization(nullptr, "pt_BR.UTF-8", vesk::CharsetCurrentLocale),
            quon::MakeResult(0x80000046));

  vesk::TrMessage message(36);
  vesk::AddMessageArgument(message, string8_t("text"));
  // Rendered before the message is moved into the list. A list of one gives the same text, with no
  // line feed.
  EXPECT_EQ(vesk::tr(message), "text");
  vesk::ValidationMessages list;
  list.push_back(std::move(message));
  EXPECT_EQ(vesk::tr(list), "text");

  std::string language;
  std::string languageAndTerritory;
  EXPECT_EQ(vesk::tools::ParseLocale("ru_RU.UTF-8", language, languageAndTerritory), quon::sOk);
  EXPECT_EQ(vesk::tools::ConvertToSupportedLang(language), "ru");
}

// These are mangled names, so they must follow any change of namespace, function name or parameter
// types; an outdated one would be absent anyway and prove nothing.
TEST(LocalizationLibraryTest, HidesItsInnards) {
  for (const char* symbol :
       {"_ZN4vesk12localization15ActiveCatalogueEv", "_ZN4vesk12localization11FindMessageEj",
        "_ZN4quon12TraceEnabledEPNS_17TraceRecordHolderEPNS_7ITracerEj"}) {
    EXPECT_EQ(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
  }
  // An exported name must be found by the same lookup, which shows that the nulls above mean
  // hidden symbols and not a library that was never loaded.
  EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZN4vesk18TranslationInnards2TrB5cxx11Ejj"), nullptr);
}

}  // namespace
