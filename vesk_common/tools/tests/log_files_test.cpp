// Removal of old log files in a scratch directory, with modification times set by the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "vesk_common/tools/log_files.h"
#include "vesk_common/tools/process.h"
#include "vesk_common/tools/tests/scratch_directory.h"

namespace vesk::tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class LogFilesTest : public ::testing::Test {
 protected:
  // A file dated `age` before now (negative: in the future).
  void Write(const std::string& name, fs::file_time_type::duration age) {
    std::ofstream(root_ / name) << "log";
    // The time is set after the stream has been closed, since writing the text would update it
    // again. An age of 50h gives a time 50 hours ago, and -20h one 20 hours ahead.
    fs::last_write_time(root_ / name, fs::file_time_type::clock::now() - age);
  }
  // Directory iteration has no specified order, and the set makes the comparison independent of
  // it.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.insert(entry.path().filename().string());
    return names;
  }
  result_t Remove(const std::string& prefix, std::uint64_t keep) const {
    return RemoveOldLogFiles(quon::types::string8_t(root_.string()), prefix, keep);
  }

  testing::ScratchDirectory scratch_{"log_files"};
  // Refers into scratch_, which therefore has to be declared first.
  const fs::path& root_ = scratch_.Root();
};

TEST_F(LogFilesTest, RemovesFutureDatedFilesFirstThenTheOldest) {
  Write("app.1.a.log", 50h);
  Write("app.2.b.log", 40h);
  Write("app.3.c.log", 30h);
  Write("app.4.d.log", 20h);
  Write("app.5.e.log", -20h);
  // Keeping three of five means two removals: first app.5, dated 20 hours ahead, then app.1, the
  // oldest at 50 hours. By age alone app.5 would count as the newest and stay.
  EXPECT_EQ(Remove("app", 3), quon::sOk);
  EXPECT_EQ(Names(), (std::set<std::string>{"app.2.b.log", "app.3.c.log", "app.4.d.log"}));
}

TEST_F(LogFilesTest, NothingToRemoveWhenWithinTheLimit) {
  for (const char* name : {"app.1.a.log", "app.2.b.log", "app.3.c.log", "app.4.d.log", "app.5.e.log"})
    Write(name, 1h);
  // A count equal to the limit removes nothing, and sFalse tells this apart from a call that did
  // remove files.
  EXPECT_EQ(Remove("app", 5), quon::sFalse);
  EXPECT_EQ(Names().size(), 5u);
}

TEST_F(LogFilesTest, OnlyRegularFilesOfTheWholeNameFormCount) {
  Write("app.12.x.log", 10h);
  Write("app.7..log", 9h);
  // These near misses are older than the two matching files, so they would be the first to go if
  // they counted. A match needs the prefix, a number, a further part that may be empty, and ".log"
  // at the very end.
  for (const char* name : {"app.12.log", "app.x.1.log", "app.12.x.log.1", "xapp.12.x.log", "other.1.x.log"})
    Write(name, 100h);
  fs::create_directory(root_ / "app.1.dir.log");
  EXPECT_EQ(Remove("app", 0), quon::sOk);
  EXPECT_EQ(Names(), (std::set<std::string>{"app.12.log", "app.x.1.log", "app.12.x.log.1", "xapp.12.x.log",
                                            "other.1.x.log", "app.1.dir.log"}));
}

TEST_F(LogFilesTest, PrefixIsMatchedLiterally) {
  const std::string prefix = MakeLogFilePrefix("velt-control");  // "velt-control.<pid>."
  std::string lookalike = prefix;
  // Replaces the dot after the name. If the prefix were used as a regular expression, its dot
  // would match this X as well, and "a+" would match "aa", so both lookalikes must survive.
  lookalike[std::string("velt-control").size()] = 'X';
  // The prefix already ends in a dot and the file name form adds its own, hence two dots in a row.
  Write(prefix + ".3.a.log", 2h);
  Write(lookalike + ".3.a.log", 3h);
  Write("a+.1.x.log", 1h);
  Write("aa.1.x.log", 1h);
  EXPECT_EQ(Remove(prefix, 0), quon::sOk);
  EXPECT_EQ(Remove("a+", 0), quon::sOk);
  EXPECT_EQ(Names(), (std::set<std::string>{lookalike + ".3.a.log", "aa.1.x.log"}));
}

TEST_F(LogFilesTest, UnlistableDirectoryGivesUnknownException) {
  // The failure to list the directory comes back as a result code, and no exception reaches the
  // caller.
  EXPECT_EQ(RemoveOldLogFiles(quon::types::string8_t((root_ / "missing").string()), "app", 0),
            static_cast<result_t>(0x80000072));
}

TEST(MakeLogFilePrefix, IsNameProcessIdAndDots) {
  EXPECT_EQ(MakeLogFilePrefix("velt-control"), "velt-control." + std::to_string(getpid()) + ".");
}

}  // namespace
}  // namespace vesk::tools
