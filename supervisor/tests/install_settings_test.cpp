// Tests of the configuration carry-over of the install command: the tree helpers, the merge rules of
// the product ini and application settings, the path conversion of renaming upgrades, file dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "supervisor/install_command.h"
#include "supervisor/tests/ini_trees.h"

namespace vesk::supervisor {
namespace {

using boost::property_tree::ptree;

using ini_trees::Ini;
using ini_trees::IniText;

ptree Xml(const std::string& text) {
  std::istringstream stream(text);
  ptree tree;
  boost::property_tree::read_xml(stream, tree, boost::property_tree::xml_parser::trim_whitespace);
  return tree;
}

// Runs `action` and returns what it logged, one entry per line without the record prefix.
template <typename Action>
std::vector<std::string> Logged(Action action) {
  testing::internal::CaptureStdout();
  action();
  std::istringstream output(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(output, line);) {
    const auto prefixEnd = line.find("}: ");
    lines.push_back(prefixEnd == std::string::npos ? line : line.substr(prefixEnd + 3));
  }
  return lines;
}

TEST(ForEachLeafTest, VisitsSiblingsFromLastToFirstWithDottedPaths) {
  const ptree tree = Ini("top=0\n[A]\nx=1\ny=2\n[B]\nz=3\n");
  std::vector<std::string> visited;
  ForEachLeaf(tree, [&](const std::string& keyPath, const std::string& value) {
    visited.push_back(keyPath + "=" + value);
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"B.z=3", "A.y=2", "A.x=1", "top=0"}));
}

TEST(ForEachLeafTest, NodeWithTextAndAttributesIsNotALeaf) {
  const ptree tree = Xml("<root><item name=\"n\">text</item></root>");
  std::vector<std::string> visited;
  ForEachLeaf(tree, [&](const std::string& keyPath, const std::string&) { visited.push_back(keyPath); });
  EXPECT_EQ(visited, (std::vector<std::string>{"root.item.<xmlattr>.name"}));
}

TEST(TreeValueTest, PutCreatesMissingNodesAtTheEndAndReplacesExistingValues) {
  ptree tree = Ini("[General]\nA=1\n");
  PutTreeValue(tree, "General.A", "2");
  PutTreeValue(tree, "General.B", "3");
  PutTreeValue(tree, "Network.Port", "80");
  EXPECT_EQ(IniText(tree), "[General]\nA=2\nB=3\n[Network]\nPort=80\n");

  ASSERT_TRUE(FindTreeValue(tree, "Network.Port"));
  EXPECT_EQ(FindTreeValue(tree, "Network.Port")->get().data(), "80");
  EXPECT_FALSE(FindTreeValue(tree, "Network.Host"));
  EXPECT_FALSE(FindTreeValue(tree, "Other.Port"));
}

TEST(MergeConfigDefaultsTest, AddsMissingKeysLastFirstAfterTheInstalledOnes) {
  ptree settings = Ini("[General]\nOld=1\n");
  const ptree defaults = Ini("[General]\nOld=9\nA=a\nB=b\n");
  bool changed = false;
  const auto log = Logged([&] { changed = MergeConfigDefaults(defaults, settings); });
  EXPECT_TRUE(changed);
  EXPECT_EQ(IniText(settings), "[General]\nOld=1\nB=b\nA=a\n");
  EXPECT_EQ(log, (std::vector<std::string>{"Property General.B=b added", "Property General.A=a added"}));
}

TEST(MergeConfigDefaultsTest, ReplacesOnlyThePackageType) {
  ptree settings = Ini("[General]\nPackageType=rpm\nLevel=3\n");
  const ptree defaults = Ini("[General]\nPackageType=deb\nLevel=1\n");
  const auto log = Logged([&] { EXPECT_TRUE(MergeConfigDefaults(defaults, settings)); });
  EXPECT_EQ(IniText(settings), "[General]\nPackageType=deb\nLevel=3\n");
  EXPECT_EQ(log, (std::vector<std::string>{"Property General.PackageType=deb changed. Previous value: rpm"}));
}

TEST(MergeConfigDefaultsTest, EqualTreesChangeNothing) {
  ptree settings = Ini("[General]\nPackageType=deb\nLevel=3\n");
  const auto log =
      Logged([&] { EXPECT_FALSE(MergeConfigDefaults(Ini("[General]\nPackageType=deb\n"), settings)); });
  EXPECT_TRUE(log.empty());
}

TEST(MergeConfigDefaultsTest, LogsCredentialsMaskedAndKeepsThemInTheTree) {
  ptree settings;
  const auto log =
      Logged([&] { MergeConfigDefaults(Ini("[Network]\nProxy=admin:secret@proxy:3128\n"), settings); });
  EXPECT_EQ(log, (std::vector<std::string>{"Property Network.Proxy=admin:***@proxy:3128 added"}));
  EXPECT_EQ(settings.get<std::string>("Network.Proxy"), "admin:secret@proxy:3128");
}

TEST(MergeAppSettingsTest, PreviousValuesWinAndOnlyOldKeysAreAdded) {
  const ptree previous = Xml("<s><a>old</a><b>same</b><only-old>1</only-old></s>");
  ptree current = Xml("<s><a>new</a><b>same</b><only-new>2</only-new></s>");
  const auto log = Logged([&] { EXPECT_TRUE(MergeAppSettings(previous, current, nullptr)); });
  EXPECT_EQ(current.get<std::string>("s.a"), "old");
  EXPECT_EQ(current.get<std::string>("s.only-old"), "1");
  EXPECT_EQ(current.get<std::string>("s.only-new"), "2");
  EXPECT_EQ(log, (std::vector<std::string>{"Property s.only-old=1 added",
                                           "Property s.a=old changed. Previous value: new"}));
}

TEST(MergeAppSettingsTest, EqualSettingsChangeNothing) {
  const ptree previous = Xml("<s><a p=\"1\">x</a></s>");
  ptree current = Xml("<s><a p=\"1\">y</a></s>");
  const auto log = Logged([&] { EXPECT_FALSE(MergeAppSettings(previous, current, nullptr)); });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(current.get<std::string>("s.a"), "y");  // text beside attributes is not carried over
}

TEST(MergeAppSettingsTest, ConvertedValueIsTheOneSetAndCompared) {
  const ptree previous = Xml("<s><log>/var/log/quillmark/zorv/zorv.log</log></s>");
  ptree current = Xml("<s><log>/var/log/quillmark/velt/velt.log</log></s>");
  const auto convert = [](const std::string& value) -> std::optional<std::string> {
    return ConvertProductPath({ProductPaths("zorv").LogDir()}, "zorv", "velt", value);
  };
  const auto log = Logged([&] { EXPECT_FALSE(MergeAppSettings(previous, current, convert)); });
  EXPECT_EQ(log, (std::vector<std::string>{
                     "Path replaced: /var/log/quillmark/zorv/zorv.log -> /var/log/quillmark/velt/velt.log"}));
}

TEST(ConvertProductPathTest, ConvertsOnlyValuesBelowAPrefix) {
  const ProductPaths zorv("zorv");
  const std::vector<Path> prefixes{zorv.DataDir(), zorv.LogDir(), zorv.InstallDir()};
  struct Case {
    std::string value;
    std::optional<std::string> expected;
  } cases[] = {
      {"/var/log/quillmark/zorv/zorv_wdserver.log", "/var/log/quillmark/velt/velt_wdserver.log"},
      {"/opt/quillmark/zorv/lib64/", "/opt/quillmark/velt/lib64/"},
      {"/var/opt/quillmark/zorv2/zorv.db", std::nullopt},
      {"/var/opt/quillmark/zorv", std::nullopt},
      {"/home/zorv/file", std::nullopt},
      {"zorv", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::string> converted;
    Logged([&] { converted = ConvertProductPath(prefixes, "zorv", "velt", c.value); });
    EXPECT_EQ(converted, c.expected) << c.value;
  }
}

TEST(ConvertExportedSettingsTest, RewritesValuesInPlaceAndKeepsOtherLines) {
  const auto convert = [](const std::string& value) -> std::optional<std::string> {
    if (value == "/opt/quillmark/zorv/x") return std::string("/opt/quillmark/velt/x");
    return std::nullopt;
  };
  const std::vector<std::string> lines{"[Section]", "Path=/opt/quillmark/zorv/x", "Other=zorv",
                                       "a=b=c",     "=/opt/quillmark/zorv/x",     ""};
  EXPECT_EQ(ConvertExportedSettings(lines, convert),
            (std::vector<std::string>{"[Section]", "Path=/opt/quillmark/velt/x", "Other=zorv", "a=b=c",
                                      "=/opt/quillmark/zorv/x", ""}));
}

class LogFileContentTest : public testing::Test {
 protected:
  void SetUp() override {
    directory = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(directory);
  }
  void TearDown() override { boost::filesystem::remove_all(directory); }

  Path directory;
};

TEST_F(LogFileContentTest, LogsEveryLineMaskedBetweenBanners) {
  const Path file = directory / "exported_settings.ini";
  std::ofstream(file.string()) << "Proxy=user:pw@host:8080\nLevel=2\n";
  const auto log = Logged([&] { LogFileContent(file); });
  ASSERT_EQ(log.size(), 4u);
  EXPECT_NE(log[0].find("= Begin content of \"" + file.string() + "\" ="), std::string::npos) << log[0];
  EXPECT_EQ(log[1], "Proxy=user:***@host:8080");
  EXPECT_EQ(log[2], "Level=2");
  EXPECT_NE(log[3].find("= End content of \"" + file.string() + "\" ="), std::string::npos) << log[3];
}

TEST_F(LogFileContentTest, SettingsLinesOfAFileThatCannotBeReadAreAnError) {
  const Path file = directory / "exported_settings.ini";
  std::ofstream(file.string()) << "a=1\n\nb=2";
  EXPECT_EQ(ReadSettingsLines(file), (std::vector<std::string>{"a=1", "", "b=2"}));
  EXPECT_THROW(ReadSettingsLines(directory / "absent"), std::ios_base::failure);
  // A directory opens but cannot be read.
  EXPECT_THROW(ReadSettingsLines(directory), std::ios_base::failure);
}

TEST_F(LogFileContentTest, MissingFileGivesTheBannersAlone) {
  const auto log = Logged([&] { LogFileContent(directory / "absent"); });
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("Begin content of"), std::string::npos);
  EXPECT_NE(log[1].find("End content of"), std::string::npos);
}

}  // namespace
}  // namespace vesk::supervisor
