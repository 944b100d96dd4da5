// The launcher object: terminal duplicates, the log redirection, user-visible text and the localization
// set-up.
#include "supervisor/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/filesystem.hpp>
#include <boost/system/system_error.hpp>

#include "supervisor/log.h"
#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A launcher whose terminal is the files "terminal" and "terminal-error" and whose log is
// "velt_launcher.log".
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    streams_.Redirect(STDOUT_FILENO, "terminal");
    streams_.Redirect(STDERR_FILENO, "terminal-error");
  }

  Launcher& Make() {
    launcher_.emplace(streams_.Path("velt_launcher.log"));
    return *launcher_;
  }

  // Ends the launcher and puts the test's own descriptors back, so that results can be read and reported.
  void Finish() {
    launcher_.reset();
    streams_.Restore();
  }

  std::string Log() const { return streams_.Read("velt_launcher.log"); }
  std::string Terminal() const { return streams_.Read("terminal"); }
  std::string TerminalError() const { return streams_.Read("terminal-error"); }

  testing::StandardStreams streams_;
  std::optional<Launcher> launcher_;
};

TEST_F(LauncherTest, StandardStreamsGoToTheLogAndUserTextToTheTerminal) {
  const Launcher& launcher = Make();
  LogLine("record");
  ::write(STDERR_FILENO, "error stream\n", 13);
  launcher.PrintText("plain");
  launcher.PrintBoldText("heading");
  launcher.PrintError("failure");
  Finish();

  EXPECT_EQ(Terminal(), "plain\n\033[1mheading\033[0m\n");
  EXPECT_EQ(TerminalError(), "\033[0;31mfailure\033[0m\n");
  const std::string log = Log();
  for (const char* line : {"}: record\n", "error stream\n", "}: plain\n", "}: heading\n", "}: failure\n"}) {
    EXPECT_TRUE(Contains(log, line)) << line;
  }
  EXPECT_FALSE(Contains(log, "\033"));
}

TEST_F(LauncherTest, LogIsAppendedToAndCreatedPrivate) {
  std::ofstream(streams_.Path("velt_launcher.log").string()) << "earlier\n";
  Make();
  LogLine("later");
  Finish();
  EXPECT_EQ(Log().rfind("earlier\n", 0), 0u);
  EXPECT_TRUE(Contains(Log(), "}: later\n"));

  boost::filesystem::remove(streams_.Path("velt_launcher.log"));
  const mode_t mask = ::umask(0);
  testing::StandardStreams again;
  { const Launcher created(again.Path("velt_launcher.log")); }
  again.Restore();
  ::umask(mask);
  struct stat status {};
  ASSERT_EQ(::stat(again.Path("velt_launcher.log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LauncherTest, ProgramsStartedGetTheLogButNotTheTerminal) {
  const Launcher& launcher = Make();
  const int terminal = launcher.terminalOutput->handle();
  EXPECT_NE(::fcntl(terminal, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_NE(::fcntl(launcher.terminalError->handle(), F_GETFD) & FD_CLOEXEC, 0);
  const std::string probe =
      "echo child output; test -e /proc/self/fd/" + std::to_string(terminal) + " && echo inherited";
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", probe.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Finish();

  EXPECT_EQ(Log(), "child output\n");
  EXPECT_EQ(Terminal(), "");
}

TEST_F(LauncherTest, MissingLogDirectoryThrowsAndLeavesStandardOutputAlone) {
  const Path log = streams_.Path("missing/velt_launcher.log");
  try {
    Launcher launcher(log);
    ADD_FAILURE() << "no exception";
  } catch (const boost::system::system_error& error) {
    LogLine(error.what());
  }
  Finish();
  EXPECT_TRUE(Contains(Terminal(), "}: Can not open " + log.string() + ": No such file or directory\n"))
      << Terminal();
  EXPECT_FALSE(boost::filesystem::exists(log.parent_path()));
}

TEST_F(LauncherTest, WriteToAClosedTerminalStreamThrows) {
  Launcher& launcher = Make();
  launcher.terminalOutput.close();
  EXPECT_THROW(launcher.PrintText("gone"), std::ios_base::failure);
  launcher.PrintError("still there");
  Finish();
  EXPECT_EQ(TerminalError(), "\033[0;31mstill there\033[0m\n");
}

TEST(SetCloseOnExec, KeepsOtherFlagsAndRejectsABadDescriptor) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  SetCloseOnExec(pipe[0]);
  EXPECT_EQ(::fcntl(pipe[0], F_GETFD), FD_CLOEXEC);
  ::close(pipe[0]);
  ::close(pipe[1]);
  try {
    SetCloseOnExec(pipe[0]);
    ADD_FAILURE() << "no exception";
  } catch (const boost::system::system_error& error) {
    EXPECT_STREQ(error.what(), "fcntl syscall failed: Bad file descriptor");
  }
}

// Runs InitLocalization with LANG as given (unset for nullopt) and returns the log.
class InitLocalizationTest : public LauncherTest {
 protected:
  std::string Run(const std::optional<std::string>& lang) {
    const Path root = streams_.Path("package");
    boost::filesystem::create_directories(root / "opt/quillmark/velt/shared/loc");
    std::ofstream((root / "opt/quillmark/velt/shared/loc/ru.loc").string())
        << R"({"RequestTimeout": "vremya"})";
    if (lang)
      ::setenv("LANG", lang->c_str(), 1);
    else
      ::unsetenv("LANG");
    Make().InitLocalization(PatchPaths("velt", root));
    Finish();
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
    return Log();
  }
};

TEST_F(InitLocalizationTest, WithoutLangUsesTheDefaultLocale) {
  const std::string log = Run(std::nullopt);
  EXPECT_FALSE(Contains(log, "Env LANG"));
  EXPECT_TRUE(Contains(log, "}: Setting 'en_US.UTF-8' localization ...\n")) << log;
}

TEST_F(InitLocalizationTest, UnknownLocaleIsLoggedAndNothingLoaded) {
  const std::string log = Run("xx_YY.UTF-8");
  EXPECT_TRUE(Contains(log, "}: Env LANG: xx_YY.UTF-8\n")) << log;
  EXPECT_TRUE(Contains(log, "}: Can't set locale 'xx_YY.UTF-8'. Reason: 0x8000004b (Unspecified error)\n"))
      << log;
  EXPECT_FALSE(Contains(log, "Loc directory"));
}

TEST_F(InitLocalizationTest, KnownLocaleLoadsThePackageTranslations) {
  const std::string log = Run("ru_RU.utf8");
  const std::string directory = (streams_.Path("package") / "opt/quillmark/velt/shared/loc/").string();
  EXPECT_TRUE(Contains(log, "}: Loc directory: \"" + directory + "\"\n")) << log;
  EXPECT_TRUE(Contains(log, "}: Localization 'ru_RU.utf8' has been set\n")) << log;
}

TEST_F(InitLocalizationTest, LocaleWithoutLanguageFailsTheLocalizationOnly) {
  const std::string log = Run("C");
  EXPECT_TRUE(Contains(log, "}: Loc directory: ")) << log;
  EXPECT_TRUE(Contains(log, "}: Can't set localization 'C'. Reason: 0x80000046 (Invalid argument)\n")) << log;
}

}  // namespace
}  // namespace vesk::supervisor
