// Locale switching, the executable path, pid prefixes and local account names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "quon/result/codes.h"
#include "vesk_common/tools/process.h"
#include "vesk_common/tools/users.h"

namespace vesk::tools {
namespace {

std::string CurrentLocale() { return std::setlocale(LC_ALL, nullptr); }
std::string LcAll() { return std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "(unset)"; }

TEST(SetProcessLocale, NullOrEmptyNameSelectsTheCLocale) {
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    setenv("LC_ALL", "previous", 1);
    EXPECT_EQ(SetProcessLocale(name), quon::sOk);
    EXPECT_EQ(CurrentLocale(), "C");
    EXPECT_EQ(LcAll(), "C");
  }
}

TEST(SetProcessLocale, RejectedNameChangesNeitherLocaleNorEnvironment) {
  ASSERT_EQ(SetProcessLocale("POSIX"), quon::sOk);
  EXPECT_EQ(SetProcessLocale("xx_NOWHERE.bogus"), quon::eFail);
  EXPECT_EQ(CurrentLocale(), "C");  // the C library reports POSIX as "C"
  EXPECT_EQ(LcAll(), "POSIX");
  SetProcessLocale(nullptr);
}

TEST(SetProcessLocale, CodesetsAreNormalisedAsTheLocaleFilesAreNamed) {
  const struct {
    const char* name;
    const char* normalised;
  } cases[] = {
      {"C.UTF-8", "C.utf8"},
      {"en_US.UTF-8@euro", "en_US.utf8@euro"},
      {"de_DE.8859-1", "de_DE.iso88591"},
      {"ru_RU.utf8", "ru_RU.utf8"},
      {"POSIX", "POSIX"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalisedLocaleName(c.name), c.normalised) << c.name;
}

// The locale is found under its normalised name; the environment keeps the name as given.
TEST(SetProcessLocale, ANameWithAnUnnormalisedCodesetIsAccepted) {
  ASSERT_EQ(SetProcessLocale("C.UTF-8"), quon::sOk);
  EXPECT_EQ(CurrentLocale(), "C.utf8");
  EXPECT_EQ(LcAll(), "C.UTF-8");
  SetProcessLocale(nullptr);
}

class LinkTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    link_ = std::filesystem::temp_directory_path() / ("vesk_tools_link." + std::to_string(getpid()));
    std::filesystem::remove(link_);
    std::filesystem::create_symlink("abcdef", link_);
  }
  void TearDown() override { std::filesystem::remove(link_); }

  std::filesystem::path link_;
};

TEST_F(LinkTarget, KeepsExactlyTheBytesTheLinkHolds) {
  const auto target = detail::ReadLinkTarget(link_.c_str(), 7);
  EXPECT_EQ(target.size(), 6u);
  EXPECT_EQ(std::string(target.c_str()), "abcdef");
}

TEST_F(LinkTarget, TargetFillingTheWholeBufferCountsAsUnreadable) {
  EXPECT_THROW(detail::ReadLinkTarget(link_.c_str(), 6), std::runtime_error);
  EXPECT_THROW(detail::ReadLinkTarget(link_.c_str(), 3), std::runtime_error);
}

TEST_F(LinkTarget, MissingLinkIsReportedWithItsPath) {
  try {
    detail::ReadLinkTarget("/nonexistent/link", 4096);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot read /nonexistent/link");
  }
}

TEST(GetSelfExecutablePath, NamesTheRunningTestProgram) {
  const auto path = GetSelfExecutablePath();
  EXPECT_EQ(std::filesystem::path(path.c_str()).filename(), "vesk_tools_process_test");
  EXPECT_EQ(std::string(path.c_str()).size(), path.size());
}

TEST(MakePidPrefix, AppendsTheProcessIdBetweenDots) {
  const std::string pid = std::to_string(getpid());
  EXPECT_EQ(MakePidPrefix("velt-control"), "velt-control." + pid + ".");
  EXPECT_EQ(MakePidPrefix(""), "." + pid + ".");
}

TEST(GetUserName, NamesRootAndClearsTheNameOfAnUnknownUser) {
  std::string name = "stale";
  EXPECT_EQ(GetUserName(0, name), quon::sOk);
  EXPECT_EQ(name, "root");
  EXPECT_EQ(GetUserName(4000000000u, name), quon::errNotFound);
  EXPECT_EQ(name, "");
}

TEST(GetUserIdentity, LeavesTheIdentityAloneWhenTheUserIsUnknown) {
  UserIdentity identity;
  identity.uid = 77;
  EXPECT_EQ(GetUserIdentity(4000000000u, identity), quon::eFail);
  EXPECT_EQ(identity.uid, 77u);
  EXPECT_EQ(GetUserIdentity(0, identity), quon::sOk);
  EXPECT_EQ(identity.uid, 0u);
  EXPECT_EQ(identity.name, u"root");
}

}  // namespace
}  // namespace vesk::tools
