// The scan command parsers: the scanned names or absolute paths and the threat action, or the error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "control/parser/tests/parse_outcome.h"
#include "remote_actions/scan_container.h"
#include "remote_actions/scan_file.h"

namespace vesk::control {
namespace {

using namespace testing;

// Runs the two scan parsers over word lists and compares one line of text per list, made from the
// resulting action or from the error. Container names are handed on as typed, whereas file paths
// are made absolute, so the file tests first move to a fixed working directory. The describing
// functions turn an action into text for the shared comparison. Two tests go around that
// comparison: one reads the trace records, the other needs a list too long to write out.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  // The brackets keep an empty text visible and show where one text ends and the next begins.
  for (const std::string& text : texts) joined += "[" + text + "]";
  return joined;
}

std::string DescribeContainer(remote_actions::IAction* action) {
  auto* scan = dynamic_cast<remote_actions::ScanContainer*>(action);
  // A null action and one of another type both end as "unknown action", so the comparison fails
  // without a null pointer being used.
  return scan ? "containers " + Joined(scan->GetContainerList()) : "unknown action";
}

std::string DescribeFile(remote_actions::IAction* action) {
  auto* scan = dynamic_cast<remote_actions::ScanFile*>(action);
  // An action text that was not given shows as nothing after the equals sign.
  return scan ? "paths " + Joined(scan->GetPathList()) + " action=" + scan->GetAction() : "unknown action";
}

TEST(ScanContainerParserTest, TakesExactlyOneWordAsTypedUnlessItIsAnOption) {
  // Two dashes make a word an option, and this parser has none to offer. A single dash is part of
  // a name, and even the empty word is passed on.
  ExpectOutcomes<clsid::ScanContainer>(DescribeContainer, {
                                                              {{"app:2.1"}, "containers [app:2.1]"},
                                                              {{"-x"}, "containers [-x]"},
                                                              {{""}, "containers []"},
                                                              {{"--x"}, "syntax: Unknown argument: '--x'"},
                                                              {{}, kWrongCount},
                                                              {{"a", "b"}, kWrongCount},
                                                          });
}

// Relative paths are resolved against a known working directory.
class ScanFileParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof(buffer)), nullptr);
    saved_ = buffer;
    // The expected texts spell this directory out, so they have to change together with it.
    ASSERT_EQ(::chdir("/usr/lib"), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(saved_.c_str()), 0); }

 private:
  std::string saved_;
};

// Paths keep their order and their duplicates, and "/tmp/../etc/" loses both the detour and the
// last slash. The action text is taken as it is, so "bogus" passes.
TEST_F(ScanFileParserTest, MakesEveryPathAbsoluteAndTakesTheActionOnce) {
  // "--act" and even "--" stand for "--action" until it has been set; a second one is then
  // refused. Its value may be "-" but not a word that starts with two dashes, which counts as a
  // missing value. "-x" is an ordinary path. An action without any path is reported as a missing
  // path, and an empty path as invalid.
  ExpectOutcomes<clsid::ScanFile>(
      DescribeFile, {
                        {{"a", "/tmp/../etc/", "a"}, "paths [/usr/lib/a][/etc][/usr/lib/a] action="},
                        {{"--act", "Skip", "/x"}, "paths [/x] action=Skip"},
                        {{"--", "Skip", "/x"}, "paths [/x] action=Skip"},
                        {{"/x", "--action", "bogus"}, "paths [/x] action=bogus"},
                        {{"-x", "."}, "paths [/usr/lib/-x][/usr/lib] action="},
                        {{"--action", "-", "/x"}, "paths [/x] action=-"},
                        {{"--action", "a", "--action", "b", "/x"}, "syntax: Unknown argument: '--action'"},
                        {{"/x", "--actionx", "a"}, "syntax: Unknown argument: '--actionx'"},
                        {{"/x", "--action"}, "syntax: Missing required value for argument --action"},
                        {{"/x", "--ac", "--x"}, "syntax: Missing required value for argument --action"},
                        {{"--action", "Skip"}, "missing: <path>"},
                        {{"/x", ""}, "path: Invalid path to file: ''"},
                        {{}, kWrongCount},
                    });
}

TEST_F(ScanFileParserTest, TracesTheSignatureEachPathAndTheFailures) {
  ActionEnvironment env;
  // Words are handled in order: "a" is resolved and traced first, then "--action" fails for want
  // of a value. That gives the third and fourth records.
  ParseOutcome<clsid::ScanFile>(env, {"a", "--action"}, DescribeFile);
  const std::vector<std::string> records = env.tracer.Records();
  ASSERT_EQ(records.size(), 4u);  // constructor, Parse, the path, the failure
  EXPECT_EQ(records[1], ParseSignature(clsid::ScanFile));
  EXPECT_EQ(records[2], "path: /usr/lib/a");
  EXPECT_EQ(records[3], "Cannot get detect action");

  ActionEnvironment empty;
  ParseOutcome<clsid::ScanFile>(empty, {""}, DescribeFile);
  // The message ends with the path as typed, which is empty here.
  EXPECT_EQ(empty.tracer.Records().back(), "Cannot get absolute path for ");
}

TEST_F(ScanFileParserTest, AcceptsMoreThanAHundredPaths) {
  ActionEnvironment env;
  std::vector<std::string> words(101, "/x");
  std::vector<const char*> vector;
  // The pointers refer to the strings in "words", which must stay unchanged until the parse is
  // over. No null pointer follows them, so the count of 101 alone bounds the list.
  for (const std::string& word : words) vector.push_back(word.c_str());
  quon::intrusive_ptr<remote_actions::IParser> parser =
      helper::Create<ParserT<clsid::ScanFile>>()(&env.locator, 101, vector.data());
  const quon::objptr_t<remote_actions::IAction> action = parser->Parse();
  EXPECT_EQ(dynamic_cast<remote_actions::ScanFile*>(action.Get())->GetPathList().size(), 101u);
}

}  // namespace
}  // namespace vesk::control
