// Offline event files: the JSON document per event, the file name, and writing the file for products.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <boost/filesystem.hpp>

#include "supervisor/launcher.h"
#include "supervisor/offline_events.h"
#include "supervisor/tests/standard_streams.h"
#include "supervisor/tests/time_zone.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;
namespace E = vesk::types::EventName;
namespace F = vesk::types::AdditionalName;

constexpr std::time_t kNow = 1700000000;

TEST(OfflineEventDocument, HoldsTypeLevelDateAndFieldsInFieldOrder) {
  struct Case {
    EventName event;
    AdditionalEventFields fields;
    const char* expected;
  };
  const Case cases[] = {
      {E::PatchRollbackCompleted,
       {},
       R"({"EventType":"PatchRollbackCompleted","DangerLevel":"Informational","Date":"1700000000"})"},
      {E::PatchInstalled,
       {{F::PatchVersion, "1.2.3.4"}, {F::FileName, ""}},
       R"({"EventType":"PatchInstalled","DangerLevel":"Informational","Date":"1700000000","FileName":"","PatchVersion":"11.3.0.3"})"},
      {E::ProgramRestartRequired,
       {{F::RestartCommand, "systemctl restart velt"}},
       R"({"EventType":"ProgramRestartRequired","DangerLevel":"Informational","Date":"1700000000","PatchVersion":"11.3.0.3","RestartCommand":"systemctl restart velt"})"},
      {E::KernelModuleBuildFailed,
       {{F::LogPath, "/var/log/quillmark/velt/prepare_module.log"},
        {F::Reason, "first"},
        {F::Reason, "second"}},
       R"({"EventType":"KernelModuleBuildFailed","DangerLevel":"Error","Date":"1700000000","Reason":"first","LogPath":"\/var\/log\/quillmark\/velt\/prepare_module.log"})"},
      {E::PatchRollbackError,
       {{F::PatchVersion, "11.2.0.1"}, {F::Reason, "r"}},
       R"({"EventType":"PatchRollbackError","DangerLevel":"Error","Date":"1700000000","Reason":"r","PatchVersion":"11.2.0.1"})"},
      {E::IntegrityCheckFailed,
       {{F::Reason, "q\"b\\\b\f\n\r\t\x01\xc3\xa9"}},
       R"({"EventType":"IntegrityCheckFailed","DangerLevel":"Error","Date":"1700000000","Reason":"q\"b\\\b\f\n\r\t\u0001)"
       "\xc3\xa9\"}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfflineEventDocument(c.event, c.fields, kNow), std::string(c.expected) + "\n");
  }
}

class OfflineEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(events_); }
  void TearDown() override {
    launcher_.reset();
    streams_.Restore();
    if (HasFailure()) std::cerr << LogText();
  }

  const Launcher& TheLauncher() {
    if (!launcher_) launcher_ = std::make_unique<Launcher>(streams_.Path("launcher.log"));
    return *launcher_;
  }
  std::string LogText() const { return streams_.Read("launcher.log"); }

  static std::vector<Path> Files(const Path& directory) {
    std::vector<Path> files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path());
    return files;
  }
  static std::string Content(const Path& file) {
    std::ifstream stream(file.string());
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  }

  testing::ScopedTimeZone zone_{"UTC"};
  testing::StandardStreams streams_;
  ProductPaths paths_{"velt", streams_.Path("root")};
  Path events_ = paths_.OfflineEventsDir();
  std::unique_ptr<Launcher> launcher_;
};

TEST_F(OfflineEventsTest, FileNameIsTheLocalTimeWithMicrosecondsAndTheEvent) {
  EXPECT_EQ(OfflineEventFileName(E::PatchInstalled, timeval{1715936587, 421}),
            "2024-05-17T09:03:07.000421.PatchInstalled");
  testing::ScopedTimeZone::Set("XST-2");
  EXPECT_EQ(OfflineEventFileName(E::OSRebootRequired, timeval{1715936587, 999999}),
            "2024-05-17T11:03:07.999999.OSRebootRequired");
}

TEST_F(OfflineEventsTest, WrittenFileIsReadOnlyAndComplete) {
  TheLauncher().SendEvent(paths_, E::PatchInstallStarted, {{F::FileName, ""}});
  const std::vector<Path> files = Files(events_);
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_EQ(name.size(), std::string("2024-05-17T09:03:07.000421.PatchInstallStarted").size()) << name;
  EXPECT_EQ(name.substr(26), ".PatchInstallStarted");
  struct stat status {};
  ASSERT_EQ(stat(files[0].c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0400u);
  const std::string content = Content(files[0]);
  EXPECT_EQ(content.rfind(R"({"EventType":"PatchInstallStarted","DangerLevel":"Informational","Date":")", 0),
            0u);
  EXPECT_TRUE(content.ends_with(R"(","FileName":"","PatchVersion":"11.3.0.3"})"
                                "\n"))
      << content;
  EXPECT_NE(LogText().find("}: Event " + content + " has written to \"" + files[0].string() + "\"\n"),
            std::string::npos)
      << LogText();
}

TEST_F(OfflineEventsTest, TakenNameGetsAFreshTimeStamp) {
  const timeval taken{1715936587, 421};
  const Path first = events_ / OfflineEventFileName(E::PatchInstalled, taken);
  std::ofstream(first.string()) << "first event\n";
  std::vector<timeval> readings{taken, taken, timeval{1715936587, 422}};
  std::size_t next = 0;
  WriteOfflineEvent(events_, E::PatchInstalled, {}, [&] { return readings.at(next++); });
  EXPECT_EQ(next, 3u);
  EXPECT_EQ(Content(first), "first event\n");
  const Path second = events_ / "2024-05-17T09:03:07.000422.PatchInstalled";
  EXPECT_EQ(Content(second).rfind(R"({"EventType":"PatchInstalled")", 0), 0u) << Content(second);
  EXPECT_EQ(Files(events_).size(), 2u);
}

TEST_F(OfflineEventsTest, MissingDirectoryIsNotCreated) {
  fs::remove(events_);
  try {
    WriteOfflineEvent(events_, E::PatchInstalled, {});
    ADD_FAILURE() << "no exception";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ENOENT);
    EXPECT_EQ(std::string(error.what()).rfind("Can't create \"" + events_.string(), 0), 0u) << error.what();
  }
  EXPECT_FALSE(fs::exists(events_));
}

TEST_F(OfflineEventsTest, ProductsAreServedInOrderUntilOneFails) {
  const ProductPaths other("zorv", streams_.Path("root"));
  const ProductPaths missing("velt", streams_.Path("nowhere"));
  EXPECT_THROW(TheLauncher().SendEventToProducts({paths_, other}, E::PatchInstalled, {}), std::system_error);
  EXPECT_EQ(Files(events_).size(), 1u);
  fs::create_directories(other.OfflineEventsDir());
  TheLauncher().SendEventToProducts({paths_, other}, E::PatchInstalled, {});
  EXPECT_EQ(Files(events_).size(), 2u);
  EXPECT_EQ(Files(other.OfflineEventsDir()).size(), 1u);

  EXPECT_THROW(TheLauncher().SendEventToProducts({missing, paths_}, E::PatchInstalled, {}),
               std::system_error);
  EXPECT_EQ(Files(events_).size(), 2u);
}

}  // namespace
}  // namespace vesk::supervisor
