// Putting a language in force from resource files written into a temporary directory.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "localization/localization.h"
#include "localization/message_catalogue.h"
#include "localization/resources.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/messages/message_ids.h"

namespace {

namespace msg = vesk::msg;

namespace fs = std::filesystem;
using test_support::RecordingTracer;
using vesk::CharsetCurrentLocale;
using vesk::CharsetUtf8;
using vesk::GetLanguage;
using vesk::localization::ActiveCatalogue;
using vesk::TranslationInnards::Tr;

constexpr result_t kInvalidArgument = quon::MakeResult(0x80000046);
// SetLocalization returns this when neither the territory file nor the language file loads,
// whatever the reason for each was.
constexpr result_t kUnspecified = quon::MakeResult(0x8000004b);
// Seen only when the loader is called directly, since SetLocalization replaces it with
// kUnspecified.
constexpr result_t kNotFound = quon::MakeResult(0x8000004c);

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The current language and the active catalogue are shared by the whole process, so each test gets
// its own directory and must put both back when it ends.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // afterwards it holds the real path.
    std::string pattern = (fs::temp_directory_path() / "localization-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }

  // Back to English: the built-in table, and the current language through an empty English file.
  void TearDown() override {
    // A load replaces only the texts its file names, so loading English would not undo a
    // translation or drop an entry added by a test. Rebuilding the table does both.
    ActiveCatalogue() = vesk::localization::BuildCatalogue(vesk::localization::BuiltinMessages());
    // The test's own files go first, so that a leftover en_US.loc cannot be picked before en.loc.
    // The directory is removed with them and has to be made again.
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    Write("en.loc", "{}");
    // The language changes only through a load that succeeds, so an empty file is enough to return
    // it to "en".
    EXPECT_EQ(Load("en_US.UTF-8"), quon::sOk);
    fs::remove_all(directory_);
  }

  // The stream is a temporary: it is flushed and closed at the end of the statement, before any
  // Load reads the file. Writing the same name again replaces the old content.
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(directory_ / name) << content;
  }

  result_t Load(const char* locale, quon::ITracer* tracer = nullptr, vesk::Charset charset = CharsetUtf8) {
    return vesk::SetLocalization(tracer, directory_.string(), locale, charset);
  }

  fs::path directory_;
};

// No ru_RU.loc exists, so the first attempt fails and ru.loc is taken. An entry that ru.loc lacks
// keeps its English text and is reported in the trace.
TEST_F(TranslatorTest, FallsBackFromTerritoryFileToLanguageFile) {
  Write("ru.loc", R"({"RequestTimeout": "vremya isteklo"})");
  RecordingTracer tracer;
  EXPECT_EQ(Load("ru_RU.UTF-8", &tracer), quon::sOk);
  EXPECT_EQ(GetLanguage(), "ru");
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "vremya isteklo");
  // Both messages read "response time-out" in English, but translations are matched by entry name,
  // so translating RequestTimeout leaves this one alone.
  EXPECT_EQ(Tr(msg::OperationTimedOut, 0), "response time-out") << "entries share no translation";
  EXPECT_EQ(Tr(msg::TaskStateUnknown, 0), "Unknown");

  const std::string traces = tracer.Joined();
  EXPECT_TRUE(Contains(
      traces, "SetLocalization: locDirectory=" + directory_.string() + ", locale=ru_RU.UTF-8, charset=1\n"));
  EXPECT_TRUE(Contains(traces, "language=ru, languageAndTerritory=ru_RU\n"));
  EXPECT_TRUE(Contains(traces, (directory_ / "ru_RU.loc").string() + " doesn't exist\n"));
  EXPECT_TRUE(Contains(traces, "Loading localization resources from: " + (directory_ / "ru.loc").string()));
  EXPECT_TRUE(Contains(traces, "Localization entry not found: TaskStateUnknown\n"));
  // References taken on the tracer during the load must all be given back by the time it returns.
  EXPECT_EQ(tracer.References(), 0);
}

// The two files are alternatives and are not merged: once de_DE.loc loads, de.loc is not read, so
// "Unbekannt" never shows up.
TEST_F(TranslatorTest, UsesOnlyTheTerritoryFileWhenItLoads) {
  Write("de_DE.loc", R"({"RequestTimeout": "Zeitueberschreitung"})");
  Write("de.loc", R"({"RequestTimeout": "nicht diese", "TaskStateUnknown": "Unbekannt"})");
  EXPECT_EQ(Load("de_DE.UTF-8"), quon::sOk);
  EXPECT_EQ(GetLanguage(), "de");
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "Zeitueberschreitung");
  EXPECT_EQ(Tr(msg::TaskStateUnknown, 0), "Unknown");
}

// A file that exists but cannot be parsed counts as a failed load, just like a missing one.
TEST_F(TranslatorTest, MalformedTerritoryFileGivesWayToLanguageFile) {
  Write("fr_FR.loc", R"({"RequestTimeout": )");
  Write("fr.loc", R"({"RequestTimeout": "delai depasse"})");
  RecordingTracer tracer;
  EXPECT_EQ(Load("fr_FR.UTF-8", &tracer), quon::sOk);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "delai depasse");
  EXPECT_TRUE(Contains(tracer.Joined(), "Cannot load localization resources: "));
}

// The entry ahead of the broken part of ru_RU.loc is well formed, yet "first" must not appear: no
// text is applied unless the whole file can be read.
TEST_F(TranslatorTest, MalformedFilesLeaveEnglishInForce) {
  Write("ru_RU.loc", R"({"RequestTimeout": "first", "TaskStateUnknown": )");
  Write("ru.loc", "[1, 2");
  RecordingTracer tracer;
  // Drops the detail records, so that the exact count below covers failures only.
  tracer.AcceptUpTo(300);
  EXPECT_EQ(Load("ru_RU.UTF-8", &tracer), kUnspecified);
  EXPECT_EQ(GetLanguage(), "en");
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "response time-out");
  const auto records = tracer.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].starts_with("Cannot load localization resources: "));
  EXPECT_TRUE(records[1].starts_with("Cannot load localization resources: "));
  EXPECT_EQ(records[2], "Localization resources were not loaded (ru, ru_RU)");
  EXPECT_EQ(tracer.References(), 0);
}

// The file for this locale exists, so the refusal can only come from the language lookup, which
// runs before any file name is built.
TEST_F(TranslatorTest, UnknownLanguageOpensNoFile) {
  Write("pt_BR.loc", "{}");
  RecordingTracer tracer;
  EXPECT_EQ(Load("pt_BR.UTF-8", &tracer), kInvalidArgument);
  EXPECT_EQ(GetLanguage(), "en");
  const std::string traces = tracer.Joined();
  // The pieces of a record are joined without a separator, which is why "false" runs straight into
  // the next word.
  EXPECT_TRUE(Contains(
      traces, "(pluralFormsAmount > 0),(bool) failed: result = falseUnknown localization language: pt\n"));
  EXPECT_FALSE(Contains(traces, "Loading localization resources"));
}

// "C" has no underscore and so no language. A null locale is refused with the same result.
TEST_F(TranslatorTest, UnparsableLocaleIsRefused) {
  RecordingTracer tracer;
  EXPECT_EQ(Load("C", &tracer), kInvalidArgument);
  EXPECT_EQ(Load(nullptr), kInvalidArgument);
  // The expected text repeats the expression strings that SetLocalization hands to
  // TraceFailedCheck, so a change to them there has to be made here too.
  EXPECT_TRUE(Contains(tracer.Joined(),
                       "(tools::ParseLocale(locale, language, languageAndTerritory)),"
                       "(QUON_SUCCEEDED(_result)) failed: result = 0x80000046 (Invalid argument)"
                       ": locale=C\n"));
  EXPECT_EQ(GetLanguage(), "en");
}

TEST_F(TranslatorTest, NoResourceFileIsAFailure) {
  EXPECT_EQ(Load("ja_JP.UTF-8"), kUnspecified);
  EXPECT_EQ(vesk::localization::LoadLocalizationResources(nullptr, (directory_ / "ja.loc").string(), 1,
                                                          CharsetUtf8),
            kNotFound);
  EXPECT_EQ(GetLanguage(), "en");
}

// A scalar becomes the text exactly as the file spells it, including true and null. An array with
// elements does not fit a one-form entry, which then keeps its old text. Names absent from the
// catalogue are skipped.
TEST_F(TranslatorTest, TakesScalarTextsAndRefusesArraysForOneFormEntries) {
  Write("en_GB.loc", R"({"RequestTimeout": 5, "TaskStateUnknown": [], "DeviceName": ["a", "b"],
                          "Host": {}, "N_A": true, "AppInfoName": 1.50e1, "BasicHvn": null,
                          "NoSuchEntry": "ignored"})");
  RecordingTracer tracer;
  EXPECT_EQ(Load("en_GB.UTF-8", &tracer), quon::sOk);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "5");
  // An empty array or object counts as an empty text and is not refused.
  EXPECT_EQ(Tr(msg::TaskStateUnknown, 0), "");
  // The numbers used from here on are the identifiers of DeviceName (7), Host (14), N_A (721),
  // AppInfoName (24) and BasicHvn (59).
  EXPECT_EQ(Tr(7, 0), "Name:         ");
  EXPECT_EQ(Tr(14, 0), "");
  EXPECT_EQ(Tr(721, 0), "true");
  EXPECT_EQ(Tr(24, 0), "1.50e1") << "numbers are taken as written";
  EXPECT_EQ(Tr(59, 0), "null");
  EXPECT_TRUE(Contains(tracer.Joined(), "Entry is not of valid plural form: DeviceName\n"));
}

// The file is read as a tree: every member kept in order, each entry looked up as a child.
TEST_F(TranslatorTest, OfAnEntryNamedTwiceTheFirstMemberIsTheText) {
  auto& catalogue = ActiveCatalogue();
  // An entry with more than one form is needed to take a list of texts. The rebuild in TearDown
  // removes it again.
  catalogue[903] = {903, "Zones", {"zone", "zones"}};
  Write("ru.loc",
        "\xEF\xBB\xBF"
        R"( {"RequestTimeout": "first", "TaskStateUnknown": {"a": 1},
                      "RequestTimeout": "second", "Request\u0054imeout": "third",
                      "Host\u0020": "not Host", "Host": "hostname", "Host": ["x"],
                      "Zones": {"z": "zona", "z": "zony", "m": "zon"}, "TaskStateUnknown": "later"})");
  RecordingTracer tracer;
  EXPECT_EQ(Load("ru_RU.UTF-8", &tracer), quon::sOk);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "first");
  EXPECT_EQ(Tr(msg::TaskStateUnknown, 0), "Unknown") << "its first member is no text";
  EXPECT_EQ(Tr(14, 0), "hostname");
  EXPECT_EQ(catalogue.at(903).forms, (std::vector<std::string>{"zona", "zony", "zon"}))
      << "a repeated member name inside an entry is one more member";
  EXPECT_TRUE(Contains(tracer.Joined(), "Entry is not of valid plural form: TaskStateUnknown\n"));
}

// Each file has one bad directive, and one is enough to refuse all of it: the RequestTimeout text
// in ru.loc is acceptable by itself but is not applied, because Files fails.
TEST_F(TranslatorTest, UnsafeDirectiveRefusesTheFile) {
  auto& catalogue = ActiveCatalogue();
  catalogue[900] = {900, "Files", {"file", "files"}};
  Write("ru_RU.loc", R"({"RequestTimeout": "v %1000000000000$s"})");
  Write("ru.loc", R"({"RequestTimeout": "vremya %1$s", "Files": ["f", "f %1$5T%%2$s", "f"]})");
  RecordingTracer tracer;
  tracer.AcceptUpTo(300);
  EXPECT_EQ(Load("ru_RU.UTF-8", &tracer), kUnspecified);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "response time-out");
  EXPECT_EQ(catalogue.at(900).forms, (std::vector<std::string>{"file", "files"}));
  // The quoted directive ends where the check stopped: after the digits of the oversized number,
  // before its "$", and just after the fill character in "%1$5T%".
  EXPECT_EQ(tracer.Records(),
            (std::vector<std::string>{"Cannot load localization resources: the text of RequestTimeout has a "
                                      "directive with a number above 9999: %1000000000000",
                                      "Cannot load localization resources: the text of Files has a directive "
                                      "with '%' as its fill character: %1$5T%",
                                      "Localization resources were not loaded (ru, ru_RU)"}));
}

// Elements of an array have no names, so no entry is found in it. The load still succeeds, and the
// language changes.
TEST_F(TranslatorTest, EmptyOrArrayDocumentChangesNoTextButTheLanguage) {
  for (const char* document : {"{}", "[\"RequestTimeout\", \"x\"]"}) {
    Write("ja.loc", document);
    EXPECT_EQ(Load("ja_JP.UTF-8"), quon::sOk) << document;
    EXPECT_EQ(GetLanguage(), "ja");
    EXPECT_EQ(Tr(msg::RequestTimeout, 0), "response time-out") << document;
  }
}

// Loads add up: German replaces what it names, and the Russian text stays for the rest, even
// though the language is now "de".
TEST_F(TranslatorTest, LaterLanguageKeepsEarlierTextsItLacks) {
  Write("ru.loc", R"({"RequestTimeout": "ru timeout", "TaskStateUnknown": "ru unknown"})");
  Write("de.loc", R"({"RequestTimeout": "de timeout"})");
  EXPECT_EQ(Load("ru_RU.UTF-8"), quon::sOk);
  EXPECT_EQ(Load("de_DE.UTF-8"), quon::sOk);
  EXPECT_EQ(GetLanguage(), "de");
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "de timeout");
  EXPECT_EQ(Tr(msg::TaskStateUnknown, 0), "ru unknown");
}

// Built-in entries have one form; an entry with several shows how plural arrays are taken.
TEST_F(TranslatorTest, PluralArraysFollowTheLanguagesNumberOfForms) {
  auto& catalogue = ActiveCatalogue();
  // These entries start with the two English forms, while Russian needs three.
  catalogue[900] = {900, "Files", {"file", "files"}};
  catalogue[901] = {901, "Tasks", {"task", "tasks"}};
  catalogue[902] = {902, "Rules", {"rule", "rules"}};
  catalogue[903] = {903, "Zones", {"zone", "zones"}};
  catalogue[904] = {904, "Hosts", {"host", "hosts"}};
  Write("ru.loc", R"({"Files": ["fajl", "fajla", "fajlov"], "Tasks": ["zadacha", "zadachi"],
                        "Zones": {"z": "zona", "a": "zony", "m": "zon"}, "Hosts": ["host", [1], {"k": 2}]})");
  EXPECT_EQ(Load("ru_RU.UTF-8"), quon::sOk);
  EXPECT_EQ(catalogue.at(900).forms, (std::vector<std::string>{"fajl", "fajla", "fajlov"}));
  EXPECT_EQ(Tr(900, 1), "fajla");
  // The second argument is the index of a form, not a count. Index 7 is past the end and is cut to
  // the last one, 2.
  EXPECT_EQ(Tr(900, 7), "fajlov");
  // Two texts for a three-form language do not fit; missing ones are widened with form 0.
  EXPECT_EQ(catalogue.at(901).forms, (std::vector<std::string>{"task", "tasks", "task"}));
  // Rules is not named in ru.loc, yet it is widened to three forms as well.
  EXPECT_EQ(catalogue.at(902).forms, (std::vector<std::string>{"rule", "rules", "rule"}));
  EXPECT_EQ(catalogue.at(903).forms, (std::vector<std::string>{"zona", "zony", "zon"}))
      << "in document order";
  // Three elements match the three forms, so the list is taken, but the nested array and object
  // are no scalars and give empty texts.
  EXPECT_EQ(catalogue.at(904).forms, (std::vector<std::string>{"host", "", ""}));

  Write("ja.loc", R"({"Files": "fairu"})");
  EXPECT_EQ(Load("ja_JP.UTF-8"), quon::sOk);
  EXPECT_EQ(catalogue.at(900).forms, (std::vector<std::string>{"fajl", "fajla", "fajlov"}))
      << "a scalar is no plural";
  // An entry that ja.loc does not name is cut to the single Japanese form, keeping form 0.
  EXPECT_EQ(catalogue.at(902).forms, (std::vector<std::string>{"rule"}));
}

// The C locale also belongs to the whole process, so it is saved and restored around each test.
class CLocaleTest : public TranslatorTest {
 protected:
  void SetUp() override {
    TranslatorTest::SetUp();
    // With a null name setlocale only reports the current locale. The result is copied because a
    // later call may overwrite the returned string.
    saved_ = std::setlocale(LC_CTYPE, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when a test leaves early through GTEST_SKIP or a failed ASSERT, so the
    // locale is restored in those cases too.
    std::setlocale(LC_CTYPE, saved_.c_str());
    TranslatorTest::TearDown();
  }
  std::string saved_;
};

// Texts are converted while loading, and Tr returns them as stored, so the file is loaded again
// after the locale changes. The "C" locale cannot express the three Cyrillic letters, and each
// two-byte letter becomes one question mark.
TEST_F(CLocaleTest, ConvertsLoadedTextsToTheLocalesEncoding) {
  Write("ru.loc", "{\"RequestTimeout\": \"\xd0\x96\xd0\xb4\xd0\xb8 5\"}");
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_EQ(Load("ru_RU.UTF-8", nullptr, CharsetCurrentLocale), quon::sOk);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "??? 5");

  if (!std::setlocale(LC_CTYPE, "ru_RU.UTF-8")) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
  EXPECT_EQ(Load("ru_RU.UTF-8", nullptr, CharsetCurrentLocale), quon::sOk);
  EXPECT_EQ(Tr(msg::RequestTimeout, 0), "\xd0\x96\xd0\xb4\xd0\xb8 5");
}

TEST_F(CLocaleTest, UndecodableBytesBecomeQuestionMarks) {
  // In a UTF-8 locale valid sequences come through unchanged, so a question mark can only stem
  // from undecodable input, one for each such byte.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const struct {
    // A std::string carries its length, which lets the case with a zero byte in the middle keep
    // all three characters.
    std::string utf8;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xe2\x82\xac", "\xe2\x82\xac"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"\x80x", "?x"},       // a continuation byte alone
      {"x\xe2\x82", "x??"},  // a lead byte without enough bytes after it
      {"\xff", "?"},
  };
  using vesk::localization::ConvertUtf8ToMultibyte;
  for (const auto& c : cases) EXPECT_EQ(ConvertUtf8ToMultibyte(c.utf8), c.expected) << c.utf8;
}

}  // namespace
