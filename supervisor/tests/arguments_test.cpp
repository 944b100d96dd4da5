// The launcher's command line: commands asked for, option values, HVN choice, help text and parse errors.
#include "supervisor/arguments.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/any.hpp>
#include <boost/program_options/errors.hpp>

#include "test_support/golden.h"

namespace vesk::supervisor {
namespace {

std::vector<std::string> Line(std::vector<std::string> words) {
  words.insert(words.begin(), "/opt/quillmark/velt/bin/launcher");
  return words;
}

TEST(Arguments, OnlyTheProgramNameMeansStart) {
  const Arguments arguments(Line({}));
  EXPECT_EQ(arguments.GetCommandLine(), "--start");
  EXPECT_FALSE(arguments.IsHelp() || arguments.IsStatus() || arguments.IsStop() || arguments.IsUninstall());
  EXPECT_FALSE(arguments.GetInstall());
  EXPECT_FALSE(arguments.GetHvn());
}

TEST(Arguments, CommandOptionsAndPrefixes) {
  const struct {
    std::vector<std::string> words;
    bool help, status, stop, uninstall;
  } cases[] = {
      {{"-h"}, true, false, false, false},
      {{"--help"}, true, false, false, false},
      {{"--status", "--stop"}, false, true, true, false},
      {{"--stop", "--status", "--uninstall", "--start"}, false, true, true, true},
      {{"--hvn-off", "-h"}, true, false, false, false},
      {{"--stat"}, false, true, false, false},
      {{"--stop"}, false, false, true, false},
      {{"--uninstall"}, false, false, false, true},
      {{"--start"}, false, false, false, false},
      {{"stray"}, false, false, false, false},
  };
  for (const auto& c : cases) {
    const Arguments arguments(Line(c.words));
    EXPECT_EQ(arguments.IsHelp(), c.help) << c.words[0];
    EXPECT_EQ(arguments.IsStatus(), c.status) << c.words[0];
    EXPECT_EQ(arguments.IsStop(), c.stop) << c.words[0];
    EXPECT_EQ(arguments.IsUninstall(), c.uninstall) << c.words[0];
  }
}

TEST(Arguments, CommandLineIsTheWordsAfterTheProgramName) {
  EXPECT_EQ(Arguments(Line({"stray"})).GetCommandLine(), "stray");
  EXPECT_EQ(Arguments(Line({"--install", "pkg", "--package-type=deb"})).GetCommandLine(),
            "--install pkg --package-type=deb");
}

TEST(Arguments, InstallValueAndPackageType) {
  const Arguments separate(Line({"--install", "20310507", "--package-type", "rpm"}));
  EXPECT_EQ(separate.GetInstall(), "20310507");
  EXPECT_EQ(separate.GetPackageType(), "rpm");

  const Arguments joined(Line({"--install=a b", "--package-type=deb"}));
  EXPECT_EQ(joined.GetInstall(), "a b");
  EXPECT_EQ(joined.GetPackageType(), "deb");
}

TEST(Arguments, PackageTypeNotGivenThrowsBadAnyCast) {
  EXPECT_THROW(Arguments(Line({"--install", "x"})).GetPackageType(), boost::bad_any_cast);
}

TEST(Arguments, HvnSwitches) {
  const struct {
    std::vector<std::string> words;
    std::optional<bool> hvn;
  } cases[] = {
      {{"--hvn-on"}, true},
      {{"--hvn-off"}, false},
      {{"--start"}, std::nullopt},
      {{"--hvn-on", "--hvn-off"}, true},
      {{"--hvn-off", "--hvn-on"}, true},
      {{"--status", "--hvn-off"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Arguments(Line(c.words)).GetHvn(), c.hvn) << c.words.size();
}

TEST(Arguments, ParseErrorsThrow) {
  const std::vector<std::string> cases[] = {
      {"--foo"},                             // unknown
      {"--st"},                              // start, stop, status
      {"--sta"},                             // start, status
      {"--hvn"},                             // both switches
      {"--install"},                         // no value
      {"--package-type"},                    // no value
      {"--stop=now"},                        // value for a flag
      {"--hvn-on=1"},                        // value for a switch
      {"--stop", "--stop"},                  // twice
      {"-h", "--help"},                      // twice, by both names
      {"--hvn-on", "--status", "--hvn-on"},  // twice
      {"--install", "a", "--install", "b"},  // twice
  };
  for (const auto& words : cases) {
    EXPECT_THROW(Arguments{Line(words)}, boost::program_options::error) << words[0];
  }
}

TEST(Arguments, HelpListsOptionsInDeclarationOrder) {
  const std::string golden =
      std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/')) + "/launcher_help.txt";
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--he"}, {"--status"}, {"--install", "x"}}) {
    std::ostringstream help;
    help << Arguments(Line(words)).GetOptions();
    test_support::ExpectGolden(golden, help.str());
  }
}

// A program name that looks like an option is parsed as one.
TEST(Arguments, ProgramNameIsParsedToo) {
  EXPECT_TRUE(Arguments({"--status", "--stop"}).IsStatus());
  EXPECT_THROW(Arguments({"--stop", "--stop"}), boost::program_options::error);
  EXPECT_THROW(Arguments(Line({"--status"})).GetPackageType(), boost::bad_any_cast);
}

}  // namespace
}  // namespace vesk::supervisor
