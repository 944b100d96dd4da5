// The event and backup query, mass removal and restore parsers: for each word list, the configured
// action's values and the filter texts handed to the filter parser services, or the command error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "control/parser/parsers.h"
#include "control/parser/tests/parse_outcome.h"
#include "platform/app_core/filter_parser/filter_parser_services.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/backup_query.h"
#include "remote_actions/event_query.h"
#include "remote_actions/mass_remove.h"
#include "remote_actions/restore.h"
#include "remote_actions/wait_events.h"
#include "vesk_common/query/filter_parsers.h"

namespace vesk::control {
namespace {

using remote_actions::IAction;
using testing::ActionEnvironment;
using testing::kWrongCount;
using testing::Utf8;
using testing::Words;

// Both filter parser services in one: records every text it is given, refuses the text "bad", and
// otherwise adds one condition named after the text.
class RecordingFilterParser : public IEventFilterParser, public IBackupFilterParser {
 public:
  // Counts without ever deleting, because the object lives on the test's stack. A final count of
  // zero shows that the code under test gave back each reference it took.
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }

  // The two overloads differ in how the text is passed: by reference for events, by value for
  // backups. A call with a string on this class itself would be ambiguous, so callers go through
  // one of the two interfaces.
  quon::result_t Parse(const std::string& text, QueryFilter* filter, std::string* error) override {
    return Record("event", text, filter, error);
  }
  quon::result_t Parse(std::string text, QueryFilter* filter, std::string* error) override {
    return Record("backup", text, filter, error);
  }

  // The explicit interface types make each entry carry the pointer to the matching base of this
  // object.
  void RegisterIn(test_support::FakeServiceLocator& locator) {
    locator.Register<IEventFilterParser>(this);
    locator.Register<IBackupFilterParser>(this);
  }

  std::string calls;
  long references = 0;

 private:
  quon::result_t Record(const char* service, const std::string& text, QueryFilter* filter,
                        std::string* error) {
    // The quotes keep an empty text visible: "event ''" means that the service was called with
    // nothing in it, while an empty record means that it was not called.
    calls += std::string(calls.empty() ? "" : " ") + service + " '" + text + "'";
    // Refusal happens before a condition is added, so the filter stays as it was.
    if (text == "bad") {
      *error = "no such field";
      return quon::errInvalidArgument;
    }
    // The whole text becomes the field name, so the description shows how the parser joined and
    // trimmed its words.
    filter->conditions.emplace_back().fieldName = quon::ConvertUtf8ToUtf16(text);
    return quon::sOk;
  }
};

// Conditions are separated by bars. An empty pair of brackets stands for no condition or for one
// with an empty name; the recorded calls tell these two apart.
std::string DescribeFilter(const QueryFilter& filter) {
  std::string names;
  for (std::size_t i = 0; i < filter.conditions.size(); ++i) {
    if (i) names += '|';
    names += Utf8(filter.conditions[i].fieldName);
  }
  return "[" + names + "] limit=" + std::to_string(filter.limit);
}

// Names the action's type along with its values, so a parser that builds the wrong action fails
// the comparison. A null action fails each cast and ends as "unknown action" too.
std::string Describe(IAction* action) {
  using namespace remote_actions;
  if (auto* a = dynamic_cast<WaitEvents*>(action)) return "wait " + DescribeFilter(a->GetFilter());
  if (auto* a = dynamic_cast<EventQuery*>(action)) {
    return "events file=" + a->GetOutputFile() + " db=" + a->GetDatabase() +
           " json=" + std::to_string(a->GetJsonOutput()) + " " + DescribeFilter(a->GetQuery());
  }
  if (auto* a = dynamic_cast<BackupQuery*>(action)) {
    return "backup json=" + std::to_string(a->GetJsonOutput()) + " " + DescribeFilter(a->GetQuery());
  }
  if (auto* a = dynamic_cast<MassRemove*>(action)) return "remove " + DescribeFilter(a->GetQuery());
  if (auto* a = dynamic_cast<Restore*>(action)) {
    return "restore id=" + std::to_string(a->GetObjectId()) + " path=" + Utf8(a->GetPath());
  }
  return "unknown action";
}

// Each case's outcome, followed by the calls of the filter parser services.
template <std::uint32_t CLSID>
void ExpectQueryOutcomes(std::initializer_list<testing::OutcomeCase> cases) {
  for (const testing::OutcomeCase& c : cases) {
    // A fresh environment and recorder for each case keep calls and counts from leaking into the
    // next one.
    ActionEnvironment env;
    RecordingFilterParser filters;
    filters.RegisterIn(env.locator);
    const std::string outcome = testing::ParseOutcome<CLSID>(env, c.words, Describe);
    // For a word list refused before its filter was handed over, nothing follows the bar.
    EXPECT_EQ(outcome + " | " + filters.calls, c.outcome);
    EXPECT_EQ(filters.references, 0) << c.outcome << ": the service is released";
    EXPECT_EQ(env.allocator.LiveBlocks(), 0) << c.outcome << ": no action outlives the parse";
  }
}

// Holds the text "bad" and the error that the recorder gives for it. It ends with the bar, so a
// case appends the call it expects.
constexpr const char* kRefused =
    "syntax: Invalid logical expression format: 'bad' error in 'no such field' | ";

TEST(WaitQueryParserTest, JoinsEveryWordButOptionWordsIntoTheEventFilter) {
  // This parser knows no limit option, so "-n 5" is ordinary filter text. Words are joined with
  // one blank. With no words the service is not called, but a single empty word does reach it. A
  // word such as "--all" is refused before any filter is parsed.
  ExpectQueryOutcomes<clsid::WaitEvents>({
      {{}, "wait [] limit=0 | "},
      {{"EventType", "==", "1"}, "wait [EventType == 1] limit=0 | event 'EventType == 1'"},
      {{""}, "wait [] limit=0 | event ''"},
      {{"-n", "5"}, "wait [-n 5] limit=0 | event '-n 5'"},
      {{"a", "--all"}, "syntax: Unknown argument: '--all' | "},
      {{"bad"}, std::string(kRefused) + "event 'bad'"},
  });
}

// Options may be shortened to any beginning. "--" fits all three long options and takes the first
// one still open: in the row with three of them, the first sets the file, the second the database
// and the third the JSON switch. A word that merely starts with an option's name, such as "--dbx",
// is refused.
TEST(EventQueryParserTest, TakesLimitFileDatabaseAndJsonBesideTheFilterWords) {
  // A set option no longer matches. In "-n 5 -n 6" the first pair sets the limit to 5 and the
  // second becomes the filter text "-n 6", whereas a second "--file" is refused because of its two
  // dashes. An empty value leaves the option open, so "-n '' -n 3" ends with 3. The empty word and
  // "-" count as beginnings of "-n", and blanks around the number are dropped. The JSON switch may
  // be repeated.
  ExpectQueryOutcomes<clsid::EventQuery>({
      {{}, "events file= db= json=0 [] limit=0 | "},
      {{"-n", "5", "EventType==3"}, "events file= db= json=0 [EventType==3] limit=5 | event 'EventType==3'"},
      {{"-n", "5", "-n", "6"}, "events file= db= json=0 [-n 6] limit=5 | event '-n 6'"},
      {{"", "7"}, "events file= db= json=0 [] limit=7 | "},
      {{"-", " 7 "}, "events file= db= json=0 [] limit=7 | "},
      {{"-n", "+0"}, "events file= db= json=0 [] limit=0 | "},
      {{"-n", "", "-n", "3"}, "events file= db= json=0 [] limit=3 | "},
      {{"-n", "4294967295"}, "events file= db= json=0 [] limit=4294967295 | "},
      {{"--", "a.txt", "--", "b.db", "--"}, "events file=a.txt db=b.db json=1 [] limit=0 | "},
      {{"--fi", "out", "--d", "x.db", "--json", "--js", "-W"},
       "events file=out db=x.db json=1 [-W] limit=0 | event '-W'"},
      {{"--file", "a", "--file", "b"}, "syntax: Unknown argument: '--file' | "},
      {{"--dbx", "a"}, "syntax: Unknown argument: '--dbx' | "},
      {{"-n"}, "syntax: Missing required value for argument -n | "},
      {{"-n", "--json"}, "syntax: Missing required value for argument -n | "},
      {{"--f"}, "syntax: Missing required value for argument --file | "},
      {{"x", "--db"}, "syntax: Missing required value for argument --db | "},
      {{"bad", "-n", "2"}, std::string(kRefused) + "event 'bad'"},
  });
}

// Each list has the filter word "a" in front of the limit, yet no service call is recorded, so the
// number is checked first. A minus sign is refused even before zero, although "+0" is accepted.
// Two blanks are refused, although an empty value is not. 4294967296 is one more than 32 bits can
// hold.
TEST(EventQueryParserTest, RefusesLimitsThatAreNoUnsignedNumberBeforeTheFilterIsParsed) {
  // Begins with the quote that closes the limit, which is repeated in the message exactly as
  // typed.
  const char* kMessage = "' for '-n' option. Value must be positive and less than '4294967295'.";
  for (const char* limit : {"-5", "-0", "4294967296", "  ", "5x", "0x10", "+", "1 2"}) {
    ExpectQueryOutcomes<clsid::EventQuery>({
        {{"a", "-n", limit}, std::string("syntax: Invalid value '") + limit + kMessage + " | "},
    });
  }
}

TEST(EventQueryParserTest, TracesTheLimitTheFilterAndAMissingValue) {
  {
    ActionEnvironment env;
    RecordingFilterParser filters;
    filters.RegisterIn(env.locator);
    // The outcome is ignored, as this part is about the trace. The limit's record must come
    // directly before the filter's, with the words already joined.
    testing::ParseOutcome<clsid::EventQuery>(env, {"-n", "5", "a", "b"}, Describe);
    const std::string records = env.tracer.Joined();
    EXPECT_NE(records.find("-n:5\nFilter: a b"), std::string::npos) << records;
  }
  {
    ActionEnvironment env;
    // No filter service is registered here. The parse still ends in an ordinary command error, so
    // the missing value is noticed before the service is needed.
    testing::ParseOutcome<clsid::EventQuery>(env, {"a", "-n"}, Describe);
    const std::vector<std::string> records = env.tracer.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "Cannot get -n option");
    // The level belongs to the record's reservation and not to its text, so it is read separately.
    EXPECT_EQ(env.tracer.Reservations().back().level, 300u);
  }
}

// Stricter than the event query: a second filter word is refused instead of joined, a second "-n"
// has its own error, and "--json" must be written out, though it may be repeated.
TEST(BackupQueryParserTest, TakesOneFilterWordALimitOnceAndExactJson) {
  // Here a longer word such as "-nx" counts as the limit option, while the beginning "-" does not,
  // the reverse of the event query. The filter word is trimmed first: "  a b \t" reaches the
  // service as "a b", and a word of blanks alone does not reach it.
  ExpectQueryOutcomes<clsid::BackupQuery>({
      {{}, "backup json=0 [] limit=0 | "},
      {{"FileSize > 5", "-n", "3", "--json"}, "backup json=1 [FileSize > 5] limit=3 | backup 'FileSize > 5'"},
      {{"  a b \t"}, "backup json=0 [a b] limit=0 | backup 'a b'"},
      {{"   "}, "backup json=0 [] limit=0 | "},
      {{"-nx", "7"}, "backup json=0 [] limit=7 | "},
      {{"-n", "0", "--json", "--json"}, "backup json=1 [] limit=0 | "},
      {{"a", "b"}, "syntax: Unknown argument: 'b' | "},
      {{"-"}, "syntax: Unknown argument: '-' | "},
      {{"--js"}, "syntax: Unknown argument: '--js' | "},
      {{"-n", "5", "-n", "6"}, "syntax: only one '-n' argument is allowed | "},
      {{"-n"}, "syntax: Missing required value for argument -n | "},
      {{"-n", "-1"},
       "syntax: Invalid value '-1' for '-n' option. Value must be positive and less than '4294967295'. | "},
      {{"bad"}, std::string(kRefused) + "backup 'bad'"},
  });
}

// The first word is checked before the number of words: "x a b" is an unknown argument, while
// "--query a b" is a wrong count.
TEST(MassRemoveParserTest, TakesNothingOrQueryWithOneFilterWord) {
  // No words, "--query" alone and "--query" with an empty text all give an empty filter and no
  // service call. A given text is trimmed and goes to the backup filter service.
  ExpectQueryOutcomes<clsid::MassRemove>({
      {{}, "remove [] limit=0 | "},
      {{"--query"}, "remove [] limit=0 | "},
      {{"--query", " DetectName == x "}, "remove [DetectName == x] limit=0 | backup 'DetectName == x'"},
      {{"--query", ""}, "remove [] limit=0 | "},
      {{"--que"}, "syntax: Unknown argument: '--que' | "},
      {{"x", "a", "b"}, "syntax: Unknown argument: 'x' | "},
      {{"--query", "a", "b"}, std::string(kWrongCount) + " | "},
      {{"--query", "bad"}, std::string(kRefused) + "backup 'bad'"},
  });
}

// Builds the action directly, without a parser. The count of 10 and the offset of 20 arrive, while
// the limit of 30 and the extra text do not, so the action reports limit 0 and an empty text.
TEST(BackupQueryParserTest, MovesConditionsCountAndOffsetButNoOrderIntoTheAction) {
  ActionEnvironment env;
  QueryFilter filter;
  filter.conditions.emplace_back().fieldName = quon::ConvertUtf8ToUtf16("ObjectId");
  filter.count = 10;
  filter.offset = 20;
  filter.limit = 30;
  filter.extraText = quon::ConvertUtf8ToUtf16("AddTime Desc");
  quon::objptr_t<IAction> action = remote_actions::MakeMassRemoveAction(&env.locator, std::move(filter));
  // The reference points into the action, which has to stay held while the query is read.
  const QueryFilter& query = static_cast<remote_actions::MassRemove*>(action.Get())->GetQuery();
  EXPECT_EQ(DescribeFilter(query), "[ObjectId] limit=0");
  EXPECT_EQ(query.count, 10);
  EXPECT_EQ(query.offset, 20);
  EXPECT_TRUE(query.extraText.empty());
}

// Each parser is its own template instance, so the lambdas give them one common signature for the
// table. Each list contains a filter text, since the service is not called without one.
TEST(QueryParsersTest, MissingFilterServiceIsACheckFailureWithTheLookupResult) {
  const struct {
    quon::iid_t iid;
    std::function<std::string(ActionEnvironment&)> parse;
  } cases[] = {
      {IEventFilterParser::IID,
       [](ActionEnvironment& env) { return testing::ParseOutcome<clsid::WaitEvents>(env, {"a"}, Describe); }},
      {IEventFilterParser::IID,
       [](ActionEnvironment& env) { return testing::ParseOutcome<clsid::EventQuery>(env, {"a"}, Describe); }},
      {IBackupFilterParser::IID,
       [](ActionEnvironment& env) {
         return testing::ParseOutcome<clsid::BackupQuery>(env, {"a"}, Describe);
       }},
      {IBackupFilterParser::IID,
       [](ActionEnvironment& env) {
         return testing::ParseOutcome<clsid::MassRemove>(env, {"--query", "a"}, Describe);
       }},
  };
  for (const auto& c : cases) {
    ActionEnvironment env;
    // The lookup's own code must come back in the exception, not a general one.
    env.locator.FailLookup(c.iid, quon::errInterfaceNotSupported);
    try {
      c.parse(env);
      ADD_FAILURE() << "parse succeeded";
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::errInterfaceNotSupported);
    }
    // The environment outlives the exception, so a block left behind by the abandoned parse would
    // still be counted.
    EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  }
}

// Uses the real filter services in place of the recorder, to show that the parsers work with them
// and pass on their errors.
TEST(QueryParsersTest, RealFilterServicesFillTheFilterOrNameTheFault) {
  ActionEnvironment env;
  quon::IObject* eventService = nullptr;
  quon::IObject* backupService = nullptr;
  ASSERT_EQ(platform::filter_parser::CreateEventFilterParser(&env.locator, &eventService), quon::sOk);
  ASSERT_EQ(platform::filter_parser::CreateBackupFilterParser(&env.locator, &backupService), quon::sOk);
  void* eventParser = nullptr;
  void* backupParser = nullptr;
  ASSERT_EQ(eventService->QueryInterface(IEventFilterParser::IID, &eventParser), quon::sOk);
  ASSERT_EQ(backupService->QueryInterface(IBackupFilterParser::IID, &backupParser), quon::sOk);
  // The creation's references keep both services alive; those of the look-ups go back at once.
  eventService->Release();
  backupService->Release();
  // The lookup gave untyped pointers, so the identifier, the object and the interface pointer are
  // all passed explicitly instead of being derived from a type.
  env.locator.Register(IEventFilterParser::IID, eventService, eventParser);
  env.locator.Register(IBackupFilterParser::IID, backupService, backupParser);

  // The condition now holds just the field name, and "eventtype" comes back in the service's own
  // spelling, "EventType".
  EXPECT_EQ(testing::ParseOutcome<clsid::WaitEvents>(env, {"eventtype", "==", "1"}, Describe),
            "wait [EventType] limit=0");
  EXPECT_EQ(testing::ParseOutcome<clsid::BackupQuery>(env, {"filesize > 1"}, Describe),
            "backup json=0 [FileSize] limit=0");
  const std::string kRefusal = "syntax: Invalid logical expression format: ";
  const std::string refused =
      testing::ParseOutcome<clsid::WaitEvents>(env, {"EventType", "=", "1"}, Describe);
  // Searching backwards from position 0 can match at the start alone, so this tests for a prefix.
  // What follows is the service's own wording and is left open.
  EXPECT_EQ(refused.rfind(kRefusal + "'EventType = 1' error in '", 0), 0u) << refused;
  // The event service accepts this same field above; the backup service does not.
  const std::string wrongField = testing::ParseOutcome<clsid::BackupQuery>(env, {"EventType == 1"}, Describe);
  EXPECT_EQ(wrongField.rfind(kRefusal + "'EventType == 1' error in '", 0), 0u) << wrongField;

  // Gives back the creation's references. This has to come before the count of live blocks, which
  // would otherwise include both services.
  eventService->Release();
  backupService->Release();
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
}

// Runs the restore parser inside a fresh working directory that holds one sub-directory "dir".
class RestoreParserTest : public ::testing::Test {
 protected:
  // Relative paths are resolved against the working directory, so the expected texts depend on it
  // being known.
  void SetUp() override {
    char buffer[PATH_MAX];
    ASSERT_NE(::getcwd(buffer, sizeof(buffer)), nullptr);
    saved_ = buffer;
    directory_ = std::filesystem::temp_directory_path() / ("restore_parser_" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory_ / "dir");
    ASSERT_EQ(::chdir(directory_.c_str()), 0);
    // The directory is asked for again after the change, because the temporary path may lead
    // through a symbolic link and the parser's result would then be spelt differently.
    ASSERT_NE(::getcwd(buffer, sizeof(buffer)), nullptr);
    here_ = buffer;
  }
  void TearDown() override {
    // Leaves the directory before it is deleted, so the process does not stay in one that is gone.
    ASSERT_EQ(::chdir(saved_.c_str()), 0);
    std::filesystem::remove_all(directory_);
  }

  // The working directory as the system reports it, symbolic links resolved.
  std::string Here() const { return here_; }

 private:
  std::string saved_;
  std::string here_;
  std::filesystem::path directory_;
};

// A file that does not exist yet is accepted, but a path that resolves to an existing directory is
// not: "dir/.." is the working directory itself. The error repeats the path as typed, not as
// resolved. None of these cases calls a filter service.
TEST_F(RestoreParserTest, TakesTheObjectIdAndAnAbsolutePathThatIsNoDirectory) {
  // Both texts are cut at the quotes around the typed value, so a case just adds its own word.
  const std::string kBadId =
      "' for '--restore' option. Value must be positive and less than '18446744073709551615'. | ";
  const std::string kBadPath = "path: Invalid path to file: '";
  // A plus sign and leading zeros are accepted, and 18446744073709551615 is the largest value that
  // 64 bits hold; one more is refused. Unlike the event query's limit, the id may be neither empty
  // nor preceded by a blank. "--file" must be written out, and without a value it gives the path
  // error with an empty name instead of a syntax error.
  ExpectQueryOutcomes<clsid::Restore>({
      {{"5"}, "restore id=5 path= | "},
      {{"+5"}, "restore id=5 path= | "},
      {{"0018446744073709551615"}, "restore id=18446744073709551615 path= | "},
      {{"5", "--file", "new/../out.bin"}, "restore id=5 path=" + Here() + "/out.bin | "},
      {{"5", "--file", "/x//y/./z"}, "restore id=5 path=/x/y/z | "},
      {{}, std::string(kWrongCount) + " | "},
      {{"5", "--file", "a", "b"}, std::string(kWrongCount) + " | "},
      {{"-5"}, "syntax: Invalid value '-5" + kBadId},
      {{"5x"}, "syntax: Invalid value '5x" + kBadId},
      {{""}, "syntax: Invalid value '" + kBadId},
      {{" 5"}, "syntax: Invalid value ' 5" + kBadId},
      {{"18446744073709551616"}, "syntax: Invalid value '18446744073709551616" + kBadId},
      {{"5", "--fil", "a"}, "syntax: Unknown argument: '--fil' | "},
      {{"5", "--file"}, kBadPath + "' | "},
      {{"5", "--file", ""}, kBadPath + "' | "},
      {{"5", "--file", "dir"}, kBadPath + "dir' | "},
      {{"5", "--file", "dir/.."}, kBadPath + "dir/..' | "},
  });
}

}  // namespace
}  // namespace vesk::control
