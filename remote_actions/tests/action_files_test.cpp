// Whole-file reading, output files, the event text of waiting actions and role names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "quon/datetime/tests/zone_fixture.h"
#include "remote_actions/action_files.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/roles.h"

namespace vesk::remote_actions {
namespace {

namespace fs = std::filesystem;

class ActionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("action_files_" + std::to_string(::getpid()));
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = directory_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path directory_;
};

std::string AsString(const FileBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(ActionFiles, ReadFileBytesKeepsEveryByte) {
  const std::string bytes("\x00\r\n\xff text \r\n", 11);
  FileBytes out;
  out.push_back(9);
  EXPECT_EQ(ReadFileBytes(Write("data", bytes).c_str(), out), 0);
  EXPECT_EQ(AsString(out), bytes);
  EXPECT_EQ(ReadFileBytes(Write("empty", "").c_str(), out), 0);
  EXPECT_EQ(out.size(), 0u);
}

TEST_F(ActionFiles, ReadFileBytesOfAFileThatCannotBeReadLeavesTheVectorAlone) {
  FileBytes out;
  out.push_back(1);
  out.push_back(2);
  EXPECT_EQ(ReadFileBytes((directory_ / "missing").c_str(), out), kFileReadFailed);
  EXPECT_EQ(ReadFileBytes(nullptr, out), kFileReadFailed);
  // A directory opens but fails on the first read: an error, not an empty file.
  EXPECT_EQ(ReadFileBytes(directory_.c_str(), out), kFileReadFailed);
  EXPECT_EQ(AsString(out), "\x01\x02");
}

// sysfs files announce a size of a whole page and end long before it: the same as a file cut short
// while it is read. /proc files announce no size at all and are read to their end.
TEST_F(ActionFiles, ReadFileBytesRefusesAFileThatEndsBeforeItsAnnouncedSize) {
  constexpr const char* kShort = "/sys/devices/system/cpu/online";
  struct stat status {};
  if (::stat(kShort, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 4096)
    GTEST_SKIP() << kShort << " is not a sysfs file here";
  FileBytes out;
  out.push_back(7);
  EXPECT_EQ(ReadFileBytes(kShort, out), kFileReadFailed);
  EXPECT_EQ(AsString(out), "\x07");

  EXPECT_EQ(ReadFileBytes("/proc/self/status", out), 0);
  EXPECT_NE(AsString(out).find("Pid:"), std::string::npos);
}

TEST_F(ActionFiles, OutputFileReplacesAnExistingFileOnlyAtCommit) {
  const std::string path = Write("out", "old contents");
  {
    OutputFile file(path);
    file.Stream() << "new";
    file.Stream().flush();
    EXPECT_EQ(Read(path), "old contents");
    file.Commit();
  }
  EXPECT_EQ(Read(path), "new");
  {
    OutputFile abandoned(path);
    abandoned.Stream() << std::string(100000, 'x');
  }
  EXPECT_EQ(Read(path), "new") << "an output never committed leaves the file as it was";
}

TEST_F(ActionFiles, OutputFileRefusesPathsItCannotCreate) {
  for (const std::string& path : {(directory_ / "no" / "such" / "file").string(), directory_.string()}) {
    try {
      OutputFile file(path);
      ADD_FAILURE() << path;
    } catch (const InvalidPathException& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid path to file: '" + path + "'");
    }
  }
}

TEST_F(ActionFiles, WriteOutputFileTellsAFailedWriteAsOne) {
  const std::string path = Write("out", "old contents");
  WriteOutputFile(path, "new");
  EXPECT_EQ(Read(path), "new");
  // Opens, but takes no byte.
  try {
    WriteOutputFile("/dev/full", "text");
    ADD_FAILURE() << "/dev/full took the text";
  } catch (const InvalidPathException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write to file: /dev/full");
  }
}

using EventToStreamTest = quon::datetime::testing::ZoneTest;

TEST_F(EventToStreamTest, WritesKeyValueLinesEndedByALineEnd) {
  Event event;
  event.EventId = 4;
  event.EventType = types::EventName::TaskStateChanged;
  event.Initiator = types::Initiator::Scheduler;
  event.DangerLevel = types::DangerLevel::Informational;
  event.AdditionalData.push_back(
      EventDataEntry{types::AdditionalName::TaskState, quon::Variant::Make<quon::variant_kind::UInt32>(1)});
  std::ostringstream out;
  EventToStream(out, event) << '\n';
  EXPECT_EQ(out.str(),
            "EventType=TaskStateChanged\nEventId=4\nInitiator=Scheduler\nDate=1970-01-01 00:00:00\n"
            "DangerLevel=Informational\nTaskState=Started\n\n");
}

TEST(Roles, TableAndNamesWithoutRegardToCase) {
  const RoleList& table = RoleTable();
  EXPECT_EQ(table[0].name, "admin");
  EXPECT_EQ(table[1].bit, 2u);
  EXPECT_EQ(table[2].name, "audit");
  EXPECT_EQ(ParseRole("admin"), 1u);
  EXPECT_EQ(ParseRole("USER"), 2u);
  EXPECT_EQ(ParseRole("Audit"), 4u);
  for (const char* text : {"", "auditor", "admins", "adm"}) {
    try {
      ParseRole(text);
      ADD_FAILURE() << text;
    } catch (const InvalidSyntaxException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid role: ") + text);
    }
  }
}

}  // namespace
}  // namespace vesk::remote_actions
