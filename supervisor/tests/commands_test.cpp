// Running programs without a shell, the search path lookups, and the shared text and file helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>

#include "quon/exceptions/exceptions.h"
#include "supervisor/commands.h"
#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;

// Captures the log (descriptors 1 and 2) into a file and keeps PATH as it was.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    streams_.Redirect(STDOUT_FILENO, "log");
    streams_.Redirect(STDERR_FILENO, "log");
  }
  void TearDown() override {
    streams_.Restore();
    // Failure messages went to the captured log too.
    if (HasFailure()) std::cout << LogText();
    if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
  }

  std::string LogText() const { return streams_.Read("log"); }
  Path Dir() const { return streams_.Path(""); }

  Path WriteFile(const std::string& name, const std::string& text, mode_t mode) const {
    const Path file = streams_.Path(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file.string()) << text;
    chmod(file.c_str(), mode);
    return file;
  }

  testing::StandardStreams streams_;

 private:
  std::optional<std::string> savedPath_;
};

TEST_F(CommandsTest, MissingProgramIsLoggedAndGivesCodeOne) {
  setenv("PATH", Dir().c_str(), 1);
  const CmdResult result = RunCommand(nullptr, "no-such-tool", "-x");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.command, "no-such-tool -x");
  EXPECT_NE(LogText().find("}: Running no-such-tool -x ...\n"), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("Cmd: no-such-tool -x failed. Reason: No such file or directory\n"),
            std::string::npos);
  try {
    result.Check();
    FAIL() << "Check did not throw";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Cmd: no-such-tool -x failed with exit code 1");
  }
}

TEST_F(CommandsTest, ExitStatusBecomesTheCodeWithoutAFailureLine) {
  for (const int status : {0, 1, 3, 255}) {
    const CmdResult result = RunCommand(nullptr, "/bin/sh", "-c", "exit " + std::to_string(status));
    EXPECT_EQ(result.code, status);
  }
  EXPECT_EQ(LogText().find("failed"), std::string::npos) << LogText();
  EXPECT_NO_THROW((CmdResult{0, "x"}.Check()));
}

TEST_F(CommandsTest, ProgramKilledBySignalGivesCodeOne) {
  const CmdResult result = RunCommand(nullptr, "/bin/sh", "-c", "kill -9 $$");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(LogText().find("Cmd: /bin/sh -c kill -9 $$ failed by signal 9\n"), std::string::npos)
      << LogText();
}

TEST_F(CommandsTest, OutputStreamReceivesStdoutAndStderrInPipeOrder) {
  std::ostringstream output;
  const std::string large(5000, 'x');
  const CmdResult result = RunCommand(&output, "/bin/sh", "-c",
                                      "echo one; echo two >&2; printf %s " + large + "; echo; echo three");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(output.str(), "one\ntwo\n" + large + "\nthree\n");
  EXPECT_EQ(LogText().find("\none\n"), std::string::npos);
}

TEST_F(CommandsTest, WithoutOutputStreamTheProgramWritesToTheLog) {
  RunCommand(nullptr, "/bin/sh", "-c", "echo to-out; echo to-err >&2");
  EXPECT_NE(LogText().find("to-out\nto-err\n"), std::string::npos) << LogText();
}

TEST_F(CommandsTest, ArgumentsArePassedUnchangedAndJoinedUnquoted) {
  std::ostringstream output;
  const Path program("/bin/echo");
  const std::string spaced = "a b";
  const CmdResult result = RunCommand(&output, program, "-npv", spaced, std::string_view("c"), "$HOME;*");
  EXPECT_EQ(result.command, "/bin/echo -npv a b c $HOME;*");
  EXPECT_EQ(output.str(), "-npv a b c $HOME;*\n");
}

TEST_F(CommandsTest, BareNameIsFoundOnTheSearchPath) {
  WriteFile("plain/tool", "#!/bin/sh\necho plain\n", 0644);
  WriteFile("exec/tool", "#!/bin/sh\necho found\n", 0755);
  setenv("PATH", ((Dir() / "plain").string() + ":" + (Dir() / "exec").string()).c_str(), 1);
  std::ostringstream output;
  EXPECT_EQ(RunCommand(&output, "tool").code, 0);
  EXPECT_EQ(output.str(), "found\n");
}

TEST_F(CommandsTest, ResolvePathTakesTheFirstExecutableRegularFile) {
  WriteFile("usr/sbin/groupadd", "", 0755);
  WriteFile("local/groupadd", "", 0644);
  fs::create_directories(Dir() / "dir/groupadd");
  const std::string path =
      (Dir() / "local").string() + ":" + (Dir() / "dir").string() + ":" + (Dir() / "usr/sbin").string();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(ResolvePath("groupadd"), Dir() / "usr/sbin/groupadd");

  unsetenv("PATH");
  setenv("Path", (Dir() / "usr/sbin").c_str(), 1);
  EXPECT_EQ(ResolvePath("groupadd"), Dir() / "usr/sbin/groupadd");
  unsetenv("Path");
  try {
    ResolvePath("groupadd");
    FAIL() << "ResolvePath did not throw";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "groupadd not found");
  }
}

// A program in the working directory is never found through an empty PATH element, in any position.
TEST_F(CommandsTest, EmptySearchPathElementsAreSkipped) {
  WriteFile("work/groupadd", "#!/bin/sh\necho from the working directory\n", 0755);
  WriteFile("sbin/tool", "#!/bin/sh\necho found\n", 0755);
  const Path savedDirectory = fs::current_path();
  fs::current_path(Dir() / "work");
  const std::string sbin = (Dir() / "sbin").string();
  for (const std::string& path : {":" + sbin, sbin + ":", sbin + "::" + sbin, std::string()}) {
    SCOPED_TRACE("PATH=" + path);
    setenv("PATH", path.c_str(), 1);
    EXPECT_THROW(ResolvePath("groupadd"), std::runtime_error);
    std::ostringstream output;
    EXPECT_EQ(RunCommand(&output, "groupadd").code, 1);
    EXPECT_EQ(output.str(), "");
    if (!path.empty()) {
      EXPECT_EQ(ResolvePath("tool"), Dir() / "sbin/tool");
    }
  }
  fs::current_path(savedDirectory);
}

TEST_F(CommandsTest, SystemdIsRecognisedByTheInitExecutable) {
  fs::create_symlink("/usr/lib/systemd/systemd", Dir() / "systemd");
  fs::create_symlink("/sbin/init", Dir() / "init");
  EXPECT_TRUE(detail::IsSystemdLink(Dir() / "systemd"));
  EXPECT_FALSE(detail::IsSystemdLink(Dir() / "init"));
  EXPECT_THROW(detail::IsSystemdLink(Dir() / "missing"), fs::filesystem_error);
}

std::string TextOf(void (*thrower)()) {
  try {
    thrower();
  } catch (...) {
    return CurrentExceptionText();
  }
  return {};
}

TEST(CurrentExceptionTextTest, RendersEachKindOfException) {
  const std::string check = TextOf([] { CmdResult{2, "cp a b"}.Check(); });
  EXPECT_NE(check.find("commands.cpp"), std::string::npos) << check;
  EXPECT_NE(check.find("void vesk::supervisor::CmdResult::Check() const"), std::string::npos) << check;
  EXPECT_NE(check.find("std::runtime_error"), std::string::npos) << check;
  EXPECT_NE(check.find("Cmd: cp a b failed with exit code 2"), std::string::npos) << check;

  const std::string plain = TextOf([] { throw std::logic_error("plain failure"); });
  EXPECT_NE(plain.find("plain failure"), std::string::npos) << plain;

  const std::string expected =
      TextOf([] { throw quon::ResultCodeException("r.cpp", 4, quon::eFail, u"Gone"); });
  EXPECT_NE(expected.find("Gone"), std::string::npos) << expected;
  EXPECT_EQ(expected.find("r.cpp(4)"), std::string::npos) << "framework text is its description, not boost's";

  EXPECT_EQ(TextOf([] { throw 42; }), "Unknown exception");
  EXPECT_EQ(CurrentExceptionText(nullptr), "Unknown exception");
}

TEST_F(CommandsTest, ReadFileTextReadsWholeFilesAndReportsErrno) {
  std::string text = "kept";
  EXPECT_EQ(ReadFileText(Dir() / "missing", text).value(), ENOENT);
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(ReadFileText(WriteFile("empty", "", 0644), text));
  EXPECT_EQ(text, "");
  const std::string binary("a\0b\nc", 5);
  EXPECT_FALSE(ReadFileText(WriteFile("binary", binary, 0644), text));
  EXPECT_EQ(text, binary);
}

TEST(GetProcessExecutableTest, ReadsTheExecutableOfAProcess) {
  Path executable = "stale";
  EXPECT_FALSE(GetProcessExecutable(getpid(), executable));
  EXPECT_EQ(executable, fs::read_symlink("/proc/self/exe"));
  EXPECT_TRUE(GetProcessExecutable(-5, executable));
  EXPECT_TRUE(executable.empty());
}

TEST(IsPathUnderTest, ComparesElementsNotCharacters) {
  struct Case {
    const char* path;
    const char* base;
    bool under;
  };
  const Case cases[] = {
      {"/opt/quillmark/velt/bin/x", "/opt/quillmark/velt/", true},
      {"/opt/quillmark/velt", "/opt/quillmark/velt/", false},
      {"/opt/quillmark/velt2/x", "/opt/quillmark/velt", false},
      {"/opt/quillmark/velt", "/opt/quillmark/velt", true},
      {"/opt/quillmark/velt/x", "/opt/quillmark/velt", true},
      {"/opt", "/opt/quillmark", false},
      {"/opt/x", "", true},
      {"opt/x", "/opt", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPathUnder(c.path, c.base), c.under) << c.path << " under " << c.base;
}

TEST(TextHelpersTest, ReplaceProductNameReplacesNonOverlappingOccurrences) {
  EXPECT_EQ(ReplaceProductName("/var/log/velt/velt_launcher.log", "velt", "zorv"),
            "/var/log/zorv/zorv_launcher.log");
  EXPECT_EQ(ReplaceProductName("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(ReplaceProductName("velt", "velt", "veltvelt"), "veltvelt");
  EXPECT_EQ(ReplaceProductName("text", "", "x"), "text");
  EXPECT_EQ(ReplaceProductName("", "velt", "x"), "");
}

TEST(TextHelpersTest, UnescapeNewlinesReplacesBackslashN) {
  EXPECT_EQ(UnescapeNewlines("a\\nb"), "a\nb");
  EXPECT_EQ(UnescapeNewlines("\\\\n"), "\\\n");
  EXPECT_EQ(UnescapeNewlines("end\\"), "end\\");
  EXPECT_EQ(UnescapeNewlines("\\t\\n"), "\\t\n");
}

TEST(TextHelpersTest, QuoteShellArgumentMakesOneSingleQuotedWord) {
  EXPECT_EQ(QuoteShellArgument(""), "''");
  EXPECT_EQ(QuoteShellArgument("it's"), "'it'\\''s'");
  EXPECT_EQ(QuoteShellArgument("$(rm -rf /)"), "'$(rm -rf /)'");
}

TEST(TextHelpersTest, VersionTextIsMostSignificantFirst) {
  EXPECT_EQ(VersionText(Version{11, 3, 0, 3}), "11.3.0.3");
  EXPECT_LT((Version{11, 3, 0, 3}), (Version{11, 3, 1, 0}));
}

}  // namespace
}  // namespace vesk::supervisor
