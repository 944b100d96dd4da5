// The task identifier and name checks and the absolute path helper of the command parsers.
#include "control/parser/parser_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"

namespace vesk::control {
namespace {

// Checks two word checks that throw and two directory helpers that report through a result code.
// For identifiers, the thrown exception is turned into text, so a table can pair each word with
// its message and the empty string means that the word was accepted. The path cases need a known
// working directory, because the helper puts it in front of relative paths and edits its argument
// in place. The fixture enters such a directory and later goes back, while the last test removes
// the working directory to make the lookup fail.
std::string TaskIdentifierError(const std::string& text) {
  try {
    CheckTaskIdentifier(text.c_str());
  } catch (const remote_actions::InvalidTaskIdentifierException& e) {
    return e.what();
  }
  return "";
}

TEST(CheckTaskIdentifierTest, AcceptsNamesAndWellFormedIdsOnly) {
  // Twenty digits are one more than the longest accepted row. The rows built from it show that
  // length is judged first: with "abc" behind it or a zero before it, the answer is still "too
  // long". Nineteen digits and an "x" give the name message instead, so the letters do not count
  // towards the length.
  const std::string twenty(20, '9');
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"5", ""},
      {"abc", ""},
      {"-W", ""},
      {"a b", ""},
      {"", ""},
      {"1234567890123456789", ""},
      {"0", "Task ID must not start with a zero character"},
      {"007", "Task ID must not start with a zero character"},
      {"12a", "Task name must not start with a number. Task ID may contain numbers only"},
      {"1234567890123456789x", "Task name must not start with a number. Task ID may contain numbers only"},
      {twenty, "Task ID is too long"},
      {twenty + "abc", "Task ID is too long"},
      {"0" + twenty, "Task ID is too long"},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskIdentifierError(c.text), c.error) << c.text;
}

TEST(CheckTaskNameTest, AcceptsLettersDigitsAndUnderscoreNotLeadingDigit) {
  for (const char* name : {"_x", "Scan_1", "a"}) EXPECT_NO_THROW(CheckTaskName(name)) << name;
  // The empty word and "a b" pass as task identifiers above but are refused as task names.
  for (const char* name : {"", "1abc", "a-b", "a b", "x."}) {
    try {
      CheckTaskName(name);
      // Reached when nothing was thrown; it records the failure and the loop goes on to the next
      // name.
      ADD_FAILURE() << name;
    } catch (const remote_actions::InvalidSyntaxException& e) {
      EXPECT_STREQ(e.what(),
                   "Task name can contain numbers, letters, and '_' symbols, and cannot start with a number");
    }
  }
}

// Runs in a fresh directory tree "<tmp>/u" and restores the working directory afterwards.
class MakeAbsolutePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    // The process id keeps test processes that run at the same time out of each other's directory.
    base_ = std::filesystem::temp_directory_path() / ("velt-abs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base_ / "u");
    // The system reports the working directory with symbolic links resolved, so the expected texts
    // must be built from the resolved base as well.
    base_ = std::filesystem::canonical(base_);
    std::filesystem::current_path(base_ / "u");
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so it is put back before the tree under
    // it is removed.
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(base_);
  }
  static std::string Absolute(std::string path) {
    EXPECT_EQ(MakeAbsolutePath(path), quon::sOk);
    return path;
  }

  std::filesystem::path saved_;
  std::filesystem::path base_;
};

TEST_F(MakeAbsolutePathTest, PutsTheWorkingDirectoryInFrontAndNormalises) {
  const std::string home = (base_ / "u").string();
  // Neither "a" nor "b" exists here, so the result comes from the text: "." is dropped, ".." takes
  // away "b", and "a/c" remains.
  EXPECT_EQ(Absolute("a/./b/../c"), home + "/a/c");
  EXPECT_EQ(Absolute("."), home);
  EXPECT_EQ(Absolute(".."), base_.string());
  EXPECT_EQ(Absolute("//x//y/"), "/x/y");
  // Going up from the root stays at the root.
  EXPECT_EQ(Absolute("/../.."), "/");
  EXPECT_EQ(Absolute("/a/b/../../.."), "/");
  std::filesystem::current_path("/");
  EXPECT_EQ(Absolute("../x"), "/x");
}

TEST_F(MakeAbsolutePathTest, EmptyPathIsInvalidAndStaysEmpty) {
  std::string path;
  // An empty path is refused and not read as the working directory, which is written ".".
  EXPECT_EQ(MakeAbsolutePath(path), quon::errInvalidPathName);
  EXPECT_TRUE(path.empty());
}

TEST(GetCurrentDirectoryTest, RemovedWorkingDirectoryLeavesTheTextUnchanged) {
  const std::filesystem::path saved = std::filesystem::current_path();
  const std::filesystem::path gone =
      std::filesystem::temp_directory_path() / ("velt-gone-" + std::to_string(::getpid()));
  std::filesystem::create_directory(gone);
  std::filesystem::current_path(gone);
  // Linux lets an empty directory be removed while it is a process's working directory; asking for
  // its path fails from then on.
  std::filesystem::remove(gone);
  std::string directory = "kept";
  EXPECT_TRUE(QUON_FAILED(GetCurrentDirectory(directory)));
  EXPECT_EQ(directory, "kept");
  std::string path = "rel";
  EXPECT_TRUE(QUON_FAILED(MakeAbsolutePath(path)));
  EXPECT_EQ(path, "rel");
  // No fixture restores the directory here. The checks above are EXPECT ones, which carry on after
  // a failure, so this line is still reached.
  std::filesystem::current_path(saved);
}

}  // namespace
}  // namespace vesk::control
