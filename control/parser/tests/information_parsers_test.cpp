// The information, host, device, user, blob and update command parsers: for each word list, the
// configured action's values or the command error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "control/parser/parsers.h"
#include "control/parser/tests/parse_outcome.h"
#include "quon/result/codes.h"
#include "remote_actions/allow_hosts.h"
#include "remote_actions/app_info.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/get_app_list.h"
#include "remote_actions/get_blocked_hosts.h"
#include "remote_actions/get_categories.h"
#include "remote_actions/get_device_list.h"
#include "remote_actions/get_user_list.h"
#include "remote_actions/grant_role.h"
#include "remote_actions/install_mdr_blob.h"
#include "remote_actions/install_update.h"
#include "remote_actions/network_clear_web_auto.h"
#include "remote_actions/network_query.h"
#include "remote_actions/oms_info.h"
#include "remote_actions/revoke_mdr_blob.h"
#include "remote_actions/revoke_role.h"

namespace vesk::control {
namespace {

using remote_actions::IAction;
using testing::ActionEnvironment;
using testing::Words;

// Bars separate the hosts so that an empty one still shows: "b", "", "b", "-" becomes "[b||b|-]".
std::string JoinHosts(const std::vector<std::string>& hosts) {
  std::string joined;
  for (const std::string& host : hosts) joined += (joined.empty() ? "" : "|") + host;
  return "[" + joined + "]";
}

// Describes the actions whose one value is the JSON switch, which prints as 0 or 1. Empty text
// means that the action is none of these, and `Describe` then goes on to the next group.
std::string DescribeJsonAction(IAction* action) {
  using namespace remote_actions;
  if (auto* a = dynamic_cast<GetAppList*>(action))
    return "app-list json=" + std::to_string(a->GetJsonOutput());
  if (auto* a = dynamic_cast<GetCategories*>(action)) {
    return "categories json=" + std::to_string(a->GetJsonOutput());
  }
  if (auto* a = dynamic_cast<GetDeviceList*>(action))
    return "devices json=" + std::to_string(a->GetJsonOutput());
  if (auto* a = dynamic_cast<AppInfo*>(action)) return "app-info json=" + std::to_string(a->GetJsonOutput());
  return "";
}

// Keeps to the same rule of returning empty text for a type it does not know. Each known type
// begins with a fixed word, so an action whose values are all empty still gives text.
std::string DescribeValueAction(IAction* action) {
  using namespace remote_actions;
  if (auto* a = dynamic_cast<AllowHosts*>(action)) return "allow " + JoinHosts(a->GetHosts());
  if (auto* a = dynamic_cast<GrantRole*>(action))
    return "grant user=" + a->GetUser() + " role=" + a->GetRole();
  if (auto* a = dynamic_cast<RevokeRole*>(action))
    return "revoke user=" + a->GetUser() + " role=" + a->GetRole();
  if (auto* a = dynamic_cast<InstallMdrBlob*>(action)) return "load-blob file=" + a->GetFile();
  if (auto* a = dynamic_cast<NetworkQuery*>(action)) return "network-query section=" + a->GetCommand();
  if (auto* a = dynamic_cast<OmsInfo*>(action)) return "omsinfo file=" + a->GetOutputFile();
  return "";
}

// The configured values of the actions, in one line each.
std::string Describe(IAction* action) {
  using namespace remote_actions;
  if (std::string text = DescribeJsonAction(action); !text.empty()) return text;
  if (std::string text = DescribeValueAction(action); !text.empty()) return text;
  // These actions show no values here, so the type alone tells that the right one was made.
  if (dynamic_cast<GetBlockedHosts*>(action)) return "blocked-hosts";
  if (dynamic_cast<GetUserList*>(action)) return "user-list";
  if (dynamic_cast<InstallUpdate*>(action)) return "install-update";
  if (dynamic_cast<NetworkClearWebAuto*>(action)) return "clear-web-auto";
  if (dynamic_cast<RevokeMdrBlob*>(action)) return "remove-blob";
  return "unknown action";
}

template <std::uint32_t CLSID>
std::string Parse(ActionEnvironment& env, Words words) {
  return testing::ParseOutcome<CLSID>(env, words, Describe);
}

// A braced table has no type to deduce a template parameter from, so the parameter is spelled out
// as a list of cases. That lets the tests pass their rows directly.
template <std::uint32_t CLSID>
void ExpectOutcomes(std::initializer_list<testing::OutcomeCase> cases) {
  testing::ExpectOutcomes<CLSID>(Describe, cases);
}

using testing::kWrongCount;
using testing::ParseSignature;

std::string Unknown(const std::string& word) { return "syntax: Unknown argument: '" + word + "'"; }

// The count is refused before a word is looked at, so even "" and "-" are one word too many, and
// the error does not name them.
TEST(WordlessParsersTest, TakeNoWordAtAll) {
  ExpectOutcomes<clsid::GetBlockedHosts>({{{}, "blocked-hosts"}, {{"x"}, kWrongCount}});
  ExpectOutcomes<clsid::GetUserList>({{{}, "user-list"}, {{""}, kWrongCount}});
  ExpectOutcomes<clsid::InstallUpdate>({{{}, "install-update"}, {{"--json"}, kWrongCount}});
  ExpectOutcomes<clsid::NetworkClearWebAuto>({{{}, "clear-web-auto"}, {{"a", "b"}, kWrongCount}});
  ExpectOutcomes<clsid::RevokeMdrBlob>({{{}, "remove-blob"}, {{"-"}, kWrongCount}});
}

// One word passes the count and is then compared whole and with its case, which is why "--js" is
// named as unknown. Two words fail on the count even when both are the valid switch.
TEST(JsonSwitchParsersTest, AppListAndCategoriesTakeOnlyTheExactSwitch) {
  ExpectOutcomes<clsid::GetAppList>({
      {{}, "app-list json=0"},
      {{"--json"}, "app-list json=1"},
      {{"--js"}, Unknown("--js")},
      {{"--JSON"}, Unknown("--JSON")},
      {{""}, Unknown("")},
      {{"--json", "--json"}, kWrongCount},
  });
  ExpectOutcomes<clsid::GetCategories>({
      {{}, "categories json=0"},
      {{"--json"}, "categories json=1"},
      {{"-"}, Unknown("-")},
      {{"--json", "--json"}, kWrongCount},
  });
}

// The empty word and "-" are beginnings of "--json" and so turn it on. "-j" is not, because the
// second character must be a dash, and "--jsonx" runs past the end of the switch.
TEST(JsonSwitchParsersTest, DeviceListAndAppInfoTakeAnyBeginningOfTheSwitch) {
  ExpectOutcomes<clsid::GetDeviceList>({
      {{}, "devices json=0"},
      {{"--js"}, "devices json=1"},
      {{""}, "devices json=1"},
      {{"-"}, "devices json=1"},
      {{"-j"}, Unknown("-j")},
      {{"--jsonx"}, Unknown("--jsonx")},
  });
  ExpectOutcomes<clsid::AppInfo>({
      {{}, "app-info json=0"},
      {{"--"}, "app-info json=1"},
      {{"--json"}, "app-info json=1"},
      {{"-j"}, Unknown("-j")},
      {{"--json", "x"}, kWrongCount},
  });
}

// Both parses fail on the count, so the number of records shows what was traced ahead of that
// check.
TEST(JsonSwitchParsersTest, OnlyAppInfoTracesItsSignatureAndBeforeTheCount) {
  ActionEnvironment env;
  EXPECT_EQ(Parse<clsid::AppInfo>(env, {"--json", "x"}), kWrongCount);
  const std::vector<std::string> records = env.tracer.Records();
  ASSERT_EQ(records.size(), 2u);  // the constructor's, then Parse's
  EXPECT_EQ(records[1], ParseSignature(clsid::AppInfo));

  // A second environment starts with no records, so nothing traced by the first parse can count
  // here.
  ActionEnvironment quiet;
  EXPECT_EQ(Parse<clsid::GetDeviceList>(quiet, {"--json", "x"}), kWrongCount);
  EXPECT_EQ(quiet.tracer.Records().size(), 1u) << "only the constructor's record";
}

// A word beginning with "--" is an option word and is refused, while "-x" and "-" pass as hosts.
// Empty and repeated hosts are kept too. Of several option words the first is reported, here
// "--force" and not "--later".
TEST(AllowHostsParserTest, KeepsEveryPlainWordInOrderAndRefusesOptionWords) {
  ExpectOutcomes<clsid::AllowHosts>({
      {{"10.0.0.1"}, "allow [10.0.0.1]"},
      {{"10.0.0.1", "-x"}, "allow [10.0.0.1|-x]"},
      {{"b", "", "b", "-"}, "allow [b||b|-]"},
      {{}, kWrongCount},
      {{"10.0.0.1", "--force", "--later"}, Unknown("--force")},
      {{"--"}, Unknown("--")},
  });
}

// The role is the first word and the user the second, the reverse of the order in the described
// text. Neither is compared with known names: "Admin" keeps its case, and option words are taken
// as they stand.
TEST(RoleParsersTest, TakeTheRoleThenTheUserUnexamined) {
  ExpectOutcomes<clsid::GrantRole>({
      {{"admin", "alice"}, "grant user=alice role=admin"},
      {{"Admin", "alice"}, "grant user=alice role=Admin"},
      {{"--user", "--x"}, "grant user=--x role=--user"},
      {{"alice"}, kWrongCount},
      {{}, kWrongCount},
  });
  ExpectOutcomes<clsid::RevokeRole>({
      {{"manager", "alice"}, "revoke user=alice role=manager"},
      {{"", ""}, "revoke user= role="},
      {{"admin", "alice", "bob"}, kWrongCount},
  });
}

// The path is not normalized, unlike the report path of omsinfo below: "conf/../blob.bin" reaches
// the action unchanged.
TEST(LoadMdrBlobParserTest, TakesOnePathAsTyped) {
  ExpectOutcomes<clsid::InstallMdrBlob>({
      {{"conf/../blob.bin"}, "load-blob file=conf/../blob.bin"},
      {{"--x"}, "load-blob file=--x"},
      {{}, kWrongCount},
      {{"a", "b"}, kWrongCount},
  });
}

// A missing section reaches the action as empty text. A given one keeps its case and is not
// checked against a list.
TEST(NetworkQueryParserTest, PassesTheOptionalSectionOnUnexamined) {
  ExpectOutcomes<clsid::NetworkQuery>({
      {{}, "network-query section="},
      {{"user"}, "network-query section=user"},
      {{"QM"}, "network-query section=QM"},
      {{"user", "qm"}, kWrongCount},
  });
}

// Runs in a fresh directory "<tmp>/velt-oms-<pid>/run" and restores the working directory afterwards.
class OmsInfoParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    base_ = std::filesystem::temp_directory_path() / ("velt-oms-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base_ / "run");
    // Resolves symbolic links in the temporary path, so that the expected texts match the working
    // directory as the system reports it. The directory must exist by then, hence the creation
    // first.
    base_ = std::filesystem::canonical(base_);
    std::filesystem::current_path(base_ / "run");
  }
  void TearDown() override {
    // The process leaves the directory before it is deleted, so later tests do not start in one
    // that is gone.
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(base_);
  }

  std::string Run() const { return (base_ / "run").string(); }

  std::filesystem::path saved_;
  // The parent of the working directory, which lets a row climb with ".." and still have a known
  // result.
  std::filesystem::path base_;
};

// The path is cleaned as text: "a" need not exist for "./a/../out.json" to work, and "../x//y/"
// loses its double and trailing slashes. The command needs exactly two words, and the first may be
// any beginning of "--file", even "". Any other first word is reported as a missing value for
// "--file", not as an unknown argument. An empty path is refused.
TEST_F(OmsInfoParserTest, MakesTheReportPathAbsoluteAfterABeginningOfFile) {
  ExpectOutcomes<clsid::OmsInfo>({
      {{"--file", "out.json"}, "omsinfo file=" + Run() + "/out.json"},
      {{"--fi", "./a/../out.json"}, "omsinfo file=" + Run() + "/out.json"},
      {{"", "../x//y/"}, "omsinfo file=" + base_.string() + "/x/y"},
      {{"-", "/r/./s"}, "omsinfo file=/r/s"},
      {{"out.json"}, kWrongCount},
      {{"--file", "a", "b"}, kWrongCount},
      {{"x", "out.json"}, "syntax: Missing required value for argument --file"},
      {{"--files", "out.json"}, "syntax: Missing required value for argument --file"},
      {{"--file", ""}, "path: Invalid path to file: ''"},
  });
}

// No words at all are too few, yet the signature is the second record, after the constructor's.
TEST_F(OmsInfoParserTest, TracesItsSignatureBeforeTheCount) {
  ActionEnvironment env;
  EXPECT_EQ(Parse<clsid::OmsInfo>(env, {}), kWrongCount);
  const std::vector<std::string> records = env.tracer.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], ParseSignature(clsid::OmsInfo));
}

TEST_F(OmsInfoParserTest, WithoutAWorkingDirectoryARelativePathIsInvalidAndTraced) {
  // The directory is empty and still the current one. Linux allows its removal, after which a
  // relative path has nothing to be resolved against.
  std::filesystem::remove(base_ / "run");  // getcwd now fails
  ActionEnvironment env;
  EXPECT_EQ(Parse<clsid::OmsInfo>(env, {"--file", "./out.json"}), "path: Invalid path to file: './out.json'");
  const std::vector<test_support::RecordingTracer::Reservation> reservations = env.tracer.Reservations();
  // Stops the test here if nothing was traced, since calling back() on an empty vector is
  // undefined.
  ASSERT_FALSE(reservations.empty());
  EXPECT_EQ(reservations.back().level, 300u);
  EXPECT_EQ(env.tracer.Records().back(), "Cannot get absolute path for ./out.json");
  // An absolute path does not need the working directory, so the same environment still parses it.
  EXPECT_EQ(Parse<clsid::OmsInfo>(env, {"--file", "/abs/out.json"}), "omsinfo file=/abs/out.json");
}

// Every builder's creation failure reaches the caller unchanged.
template <std::uint32_t CLSID>
result_t CreationFailure(Words words) {
  ActionEnvironment env;
  // The parser is made directly, without the word count check of the lookup, so callers must pass
  // a valid number of words.
  quon::intrusive_ptr<remote_actions::IParser> parser =
      helper::Create<ParserT<CLSID>>()(&env.locator, words.Count(), words.ConstVector());
  // Allocation fails from here on and not earlier, so the parser itself can be made and the
  // failure falls on the action inside `Parse`.
  env.allocator.FailAlways();
  try {
    parser->Parse();
  } catch (const remote_actions::InternalQuonException& e) {
    EXPECT_STREQ(e.what(), "Cannot create instance");
    return e.Code();
  }
  // Reached when nothing was thrown. The success code then differs from the expected error and
  // fails the comparison. Exceptions of other types are not caught here and fail the test as well.
  return quon::sOk;
}

// Each word list must be valid, because a syntax error would be thrown before the action is
// created. The omsinfo path is absolute, so the result does not depend on the working directory.
TEST(InformationParsersTest, ActionCreationFailureIsInternalQuonException) {
  EXPECT_EQ(CreationFailure<clsid::GetAppList>({"--json"}), quon::errOutOfMemory);
  EXPECT_EQ(CreationFailure<clsid::NetworkClearWebAuto>({}), quon::errOutOfMemory);
  EXPECT_EQ(CreationFailure<clsid::AllowHosts>({"10.0.0.1"}), quon::errOutOfMemory);
  EXPECT_EQ(CreationFailure<clsid::RevokeRole>({"admin", "alice"}), quon::errOutOfMemory);
  EXPECT_EQ(CreationFailure<clsid::OmsInfo>({"--file", "/out.json"}), quon::errOutOfMemory);
}

}  // namespace
}  // namespace vesk::control
