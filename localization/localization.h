// The translator's interface: putting a language in force, message texts by identifier, rendering
// of translatable messages and the locale helpers. Exported by the shared library `localization`.
#pragma once

#include <cstdint>
#include <string>

#include "localization/export.h"
#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/messages/tr_message.h"

namespace vesk {

// How loaded texts are stored: Charset(0) converts them from UTF-8 to the multibyte encoding of the
// process's C locale; any other value keeps them in UTF-8.
enum Charset : std::uint32_t {
  CharsetCurrentLocale = 0,
  CharsetUtf8 = 1,
};

// Loads the resource of `locale`'s language from the product's localization directory over the
// active catalogue. 0, 0x80000046 (locale not usable) or 0x8000004b (no resource loaded); after a
// failure nothing has changed. A null tracer traces nothing.
VESK_LOCALIZATION_API result_t SetLocalization(quon::ITracer* tracer, const char* locale, Charset charset);

// The same from `locDirectory`; "ll_TT.loc" is tried before "ll.loc", and only one of them is used.
result_t SetLocalization(quon::ITracer* tracer, const std::string& locDirectory, const char* locale,
                         Charset charset);

// The current language code, "en" until a localization was put in force.
VESK_LOCALIZATION_API std::string GetLanguage();

namespace TranslationInnards {

// Form min(`form`, forms - 1) of message `id`, or the unknown-message marker. Never fails.
VESK_LOCALIZATION_API std::string Tr(Msg id, std::uint32_t form);

}  // namespace TranslationInnards

// The text of `message` in the current language, nested messages rendered in their places; a marker
// text when it cannot be produced. Never throws.
VESK_LOCALIZATION_API std::string tr(const TrMessage& message);

// The texts of all `messages`, in order, separated by line feeds. Never throws.
VESK_LOCALIZATION_API std::string tr(const ValidationMessages& messages);

namespace tools {

// Splits a POSIX locale name ("en_US.UTF-8") into its language ("en") and language with territory
// ("en_US"). Only lower-case letters and underscores make a language and only upper-case letters a
// territory, so neither can name anything outside the localization directory. 0 or 0x80000046.
VESK_LOCALIZATION_API result_t ParseLocale(const char* locale, std::string& language,
                                           std::string& languageAndTerritory);

// `language` when it is one of the supported codes (exactly), else "en".
VESK_LOCALIZATION_API std::string ConvertToSupportedLang(const std::string& language);

}  // namespace tools

}  // namespace vesk
