// The translator: the current language, message texts by identifier, and putting a language's
// resource file in force.
#include <algorithm>

#include "localization/languages.h"
#include "localization/localization.h"
#include "localization/markers.h"
#include "localization/message_catalogue.h"
#include "localization/resources.h"
#include "localization/trace_line.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "vesk_common/layout/product_layout.h"

namespace vesk {

namespace {

using localization::Trace;

constexpr const char* kDefaultLocalizationDirectory = layout::kLocalizationDirectory;

// SetLocalization writes this as its last step, once a file has loaded, so it names the last
// language that was put in force successfully.
std::string& CurrentLanguage() {
  static std::string language = "en";
  return language;
}

// Adds a slash only where one is missing: "/a" and "/a/" both give "/a/ru.loc". An empty directory
// leaves the bare name, which is relative to the working directory.
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + '/' + name;
}

}  // namespace

// Nothing is loaded until the locale has been parsed and its language found in the table. Each
// failure returns early and leaves the current language as it was.
result_t SetLocalization(quon::ITracer* tracer, const std::string& locDirectory, const char* locale,
                         Charset charset) {
  const quon::objptr_t<quon::ITracer> held(tracer);
  // A std::string must not be built from a null pointer, so the traces show an empty text instead.
  // ParseLocale still gets the original pointer and refuses null itself.
  const std::string localeText = locale ? locale : "";
  // The Trace object is a temporary and submits its record at the semicolon, before parsing
  // begins.
  Trace(tracer, quon::traceLevelDetail) << "SetLocalization"
                                        << ": locDirectory=" << locDirectory << ", locale=" << localeText
                                        << ", charset=" << std::to_string(charset);
  std::string language;
  std::string languageAndTerritory;
  const result_t parsed = tools::ParseLocale(locale, language, languageAndTerritory);
  if (QUON_FAILED(parsed)) {
    quon::TraceFailedCheck(tracer, quon::traceLevelError,
                           {__FILE__, __LINE__, "tools::ParseLocale(locale, language, languageAndTerritory)",
                            "QUON_SUCCEEDED(_result)"},
                           parsed, ": locale=" + localeText);
    return parsed;
  }
  Trace(tracer, quon::traceLevelDetail)
      << "language=" << language << ", languageAndTerritory=" << languageAndTerritory;

  // The lowered code serves the table lookup and the current language, while the file names use
  // the language as parsed.
  const std::string code = localization::LowerCase(language);
  const localization::LanguageInfo* info = localization::LocalizationHelper::FindLanguage(code);
  if (!info) {
    Trace(tracer, quon::traceLevelError).FailedCheck({__FILE__, __LINE__, "pluralFormsAmount > 0", "bool"})
        << "result = false"
        << "Unknown localization language: " << language;
    return quon::errInvalidArgument;
  }
  const std::uint32_t pluralFormsAmount = info->pluralFormsAmount;

  const auto load = [&](const std::string& name) {
    return localization::LoadLocalizationResources(tracer, JoinPath(locDirectory, name + ".loc"),
                                                   pluralFormsAmount, charset);
  };
  // The second load runs only if the first fails: for "ru_RU" that means ru_RU.loc, then ru.loc.
  if (QUON_FAILED(load(languageAndTerritory)) && QUON_FAILED(load(language))) {
    Trace(tracer, quon::traceLevelError)
        << "Localization resources were not loaded (" << language << ", " << languageAndTerritory << ")";
    return quon::errUnspecified;
  }
  CurrentLanguage() = code;
  return quon::sOk;
}

result_t SetLocalization(quon::ITracer* tracer, const char* locale, Charset charset) {
  static const std::string directory = kDefaultLocalizationDirectory;
  return SetLocalization(tracer, directory, locale, charset);
}

// Returns a copy, so a later change of language does not alter a string the caller already holds.
std::string GetLanguage() { return CurrentLanguage(); }

namespace TranslationInnards {

std::string Tr(Msg id, std::uint32_t form) {
  // A built-in entry has its one form only, whatever form is asked for.
  if (const char* builtin = localization::FindBuiltinTextInForce(id)) return builtin;
  const localization::MessageEntry* entry = localization::FindMessage(id);
  if (!entry) return localization::kUnknownMessageMarker;
  // A form past the end gives the last one: with three forms, 7 becomes index 2. Every entry must
  // have at least one form, since with none size() - 1 would wrap around to a huge index.
  return entry->forms[std::min<std::size_t>(form, entry->forms.size() - 1)];
}

}  // namespace TranslationInnards

}  // namespace vesk
