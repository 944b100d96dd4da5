// Records of the launcher log: their prefix, banners and the rendering of formatted arguments.
#include "supervisor/log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <boost/format.hpp>
#include <boost/program_options/options_description.hpp>

#include "quon/base/result.h"
#include "supervisor/product_paths.h"
#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

// The records written by `write`, read back from descriptor 1.
template <typename Write>
std::string Captured(Write write) {
  testing::StandardStreams streams;
  streams.Redirect(STDOUT_FILENO, "log");
  write();
  streams.Restore();
  return streams.Read("log");
}

std::string Prefix(pid_t pid) {
  return R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d launcher \{pid:)" + std::to_string(pid) + R"(\}: )";
}

TEST(LogLine, WritesUtcTimeProcessIdAndText) {
  const std::string log = Captured([] { LogLine(std::string("Mode: Install")); });
  EXPECT_TRUE(std::regex_match(log, std::regex(Prefix(::getpid()) + "Mode: Install\n"))) << log;
}

TEST(LogLine, TextWithNewlineIsOneRecordPrefixedOnce) {
  const std::string log = Captured([] { LogLine("first\nsecond"); });
  EXPECT_TRUE(std::regex_match(log, std::regex(Prefix(::getpid()) + "first\nsecond\n"))) << log;
}

TEST(LogLine, EmptyRecordAndOptionsDescription) {
  boost::program_options::options_description options("Options");
  options.add_options()("help,h", "Produce help message");
  const std::string log = Captured([&] {
    LogLine();
    LogLine(options);
  });
  EXPECT_TRUE(std::regex_match(log, std::regex(Prefix(::getpid()) + "\n" + Prefix(::getpid()) +
                                               R"(Options:\n  -h \[ --help \] +Produce help message\n\n)")))
      << log;
}

TEST(LogLine, ForkedChildLogsItsOwnProcessId) {
  pid_t child = 0;
  const std::string log = Captured([&] {
    child = ::fork();
    if (child == 0) {
      LogLine("child");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
  });
  EXPECT_TRUE(std::regex_match(log, std::regex(Prefix(child) + "child\n"))) << log;
}

TEST(LogBanner, CentresTextBetweenRunsOfFill) {
  const std::string text78(78, 'x');
  const struct {
    std::string text;
    char fill;
    std::string expected;
  } cases[] = {
      {"exit(0)", '<', std::string(35, '<') + " exit(0) " + std::string(35, '<')},
      {"exit(10)", '<', std::string(35, '<') + " exit(10) " + std::string(35, '<')},
      {"--start", '=', std::string(35, '=') + " --start " + std::string(35, '=')},
      {std::string(76, 'x'), '=', "= " + std::string(76, 'x') + " ="},
      {text78, '=', " " + text78 + " "},
      {text78 + "yy", '=', " " + text78 + "yy "},
      {"", '=', std::string(39, '=') + "  " + std::string(39, '=')},
  };
  for (const auto& c : cases) {
    const std::string log = Captured([&] { LogBanner(c.text, c.fill); });
    EXPECT_EQ(log.substr(log.find("}: ") + 3), c.expected + "\n") << c.text;
  }
}

TEST(Format, RendersArgumentsByKind) {
  const struct {
    std::string actual;
    std::string expected;
  } cases[] = {
      {Format("%1% = %2%", std::string("General.Key"), std::string_view("value")), "General.Key = value"},
      {Format("%1%|%2%|%3%", 42, -7, 4294967295u), "42|-7|4294967295"},
      {Format("Is running: %1% %2%", true, false), "Is running: 1 0"},
      {Format("%1%", Path("/var/opt/quillmark/velt/common")), "\"/var/opt/quillmark/velt/common\""},
      {Format("%1%", Path("/tmp/a\"b&c")), "\"/tmp/a&\"b&&c\""},
      {Format("%1%", ResultCode{quon::sOk}), "0x00000000 (No error)"},
      {Format("Reason: %1%", ResultCode{static_cast<result_t>(0x8000004bu)}),
       "Reason: 0x8000004b (Unspecified error)"},
      {Format("%1%", ResultCode{0x00000abc}), "0x00000abc (Unknown result code)"},
      {Format("%2% %1%", "b", "a"), "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, ArgumentsThatDoNotFitTheFormatThrow) {
  EXPECT_ANY_THROW(Format("%1% %2%", 1));
  EXPECT_ANY_THROW(Format("%1%", 1, 2));
  EXPECT_ANY_THROW(Format("%2%", std::string("a")));
  EXPECT_ANY_THROW(Format("100%", 1));
  EXPECT_ANY_THROW(Format("%1%"));
}

// Texts and numbers are filled without a formatting stream; every format must still come out as
// boost::format makes it.
TEST(Format, PlainArgumentsComeOutAsBoostFormatRendersThem) {
  const auto boostFormat = [](const std::string& format, const auto&... args) {
    boost::format formatter(format);
    static_cast<void>((formatter % ... % args));
    return formatter.str();
  };
  const std::string text = "tex%1%t";
  const std::string_view view = "view";
  const char* pointer = "pointer";
  for (const std::string format :
       {"%1%-%2%-%3%-%4%", "%4%%3%%2%%1%", "100%% %1%%% %2% %3% %4% %%", "%1% %1% %4%", "%1$s %2% %3% %4%",
        "%|1$| %2% %3% %4%", "%4% %3$s %2% %1%"}) {
    EXPECT_EQ(Format(format, text, view, pointer, "literal"),
              boostFormat(format, text, view, pointer, "literal"))
        << format;
  }
  for (const std::string format : {"%1%|%2%|%3%|%4%|%5%|%6%|%7%", "%7% %6% %5% %4% %3% %2% %1%"}) {
    EXPECT_EQ(Format(format, 0, -2147483647 - 1, 4294967295u, -9223372036854775807LL - 1,
                     18446744073709551615ULL, true, static_cast<short>(-5)),
              boostFormat(format, 0, -2147483647 - 1, 4294967295u, -9223372036854775807LL - 1,
                          18446744073709551615ULL, true, static_cast<short>(-5)))
        << format;
  }
  EXPECT_EQ(Format("no directive"), boostFormat("no directive"));
  EXPECT_EQ(Format("%10% %1%", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10),
            boostFormat("%10% %1%", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(Format("[%1%]", 'x'), boostFormat("[%1%]", 'x'));
  EXPECT_EQ(Format("[%1%]", static_cast<const char*>(nullptr)),
            boostFormat("[%1%]", static_cast<const char*>(nullptr)));
}

TEST(UtcTimeText, WritesTheCalendarReadingOfTheCLibrary) {
  for (const std::time_t time :
       {std::time_t{0}, std::time_t{-1}, std::time_t{68169599}, std::time_t{951782400},
        std::time_t{1798502400}, std::time_t{4107542399}, std::time_t{253402300799},
        std::time_t{253402300800}, std::time_t{-62135596800}, std::time(nullptr)}) {
    char expected[100] = {};
    std::tm utc{};
    ASSERT_NE(gmtime_r(&time, &utc), nullptr);
    std::strftime(expected, sizeof(expected), "%F %T", &utc);
    EXPECT_EQ(detail::UtcTimeText(time), expected) << time;
  }
}

}  // namespace
}  // namespace vesk::supervisor
