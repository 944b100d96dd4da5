// Ini-style writing of settings property trees and removal of unique_id entries.
#include "vesk_common/settings/settings_tree_ini.h"

#include <gtest/gtest.h>

#include <set>

#include "vesk_common/settings/settings_ini_reader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using boost::property_tree::ptree;

// Builds property trees by hand and compares the ini text written for them with one expected
// string per case. Written() collects that text in memory, and the last tests go through a real
// file instead. A tree keeps the order in which entries were added, but the writer moves root
// values above the sections, so the expected text often differs from the order of the put calls.
// One test also reads the text back with ReadIniImpl, and another runs RemoveUniqueIds before
// writing.
std::string Written(const ptree& tree) {
  std::ostringstream out;
  vesk::tools::WriteSettingsTreeIni(out, tree);
  return out.str();
}

TEST(SettingsTreeIni, WritesRootLeavesThenSectionsAndHidesUniqueId) {
  ptree tree;
  tree.put("K", "1");
  tree.put("unique_id", "7");
  // The value 2 of Action is written as a name, while the 1 of K stays a number.
  tree.put("Action", "2");
  tree.put("Schedule.Time", "10");
  EXPECT_EQ(Written(tree), "K=1\nAction=Recommended\n[Schedule]\nTime=10\n");
}

TEST(SettingsTreeIni, WrittenTextReadsBackToTheSameKeys) {
  ptree tree;
  tree.put("Schedule.Time", "10");
  tree.put("Level", "3");
  // put splits its path at the dots, so this creates ScanScope, item_0000 and Path as three nested
  // nodes.
  tree.put("ScanScope.item_0000.Path", "/home");
  tree.put("ScanScope.item_0000.AreaMask.item_0000", "*");
  tree.put("ScanScope.item_0000.Use", "1");
  tree.put("ExcludeMasks.item_0000", "*.tmp");
  tree.put("Last", "x");
  const std::string text = Written(tree);
  // Last was added at the end but must precede [Schedule]; below the final header it would read
  // back as ScanScope.item_0000.Last. ExcludeMasks and AreaMask become dotted keys instead of
  // sections, and ScanScope gets no header of its own.
  EXPECT_EQ(text,
            "Level=3\nExcludeMasks.item_0000=*.tmp\nLast=x\n[Schedule]\nTime=10\n"
            "[ScanScope.item_0000]\nPath=/home\nAreaMask.item_0000=*\nUse=1\n");
  std::istringstream in(text);
  vesk::settings::SettingsChangeList list;
  vesk::tools::ReadIniImpl(nullptr, in, std::string(), list);
  // A set compares only which keys exist, since the writer has reordered them.
  std::set<std::string> keys;
  for (const auto& item : list.Items) keys.insert(std::string(item.Key.data(), item.Key.size()));
  EXPECT_EQ(keys, (std::set<std::string>{"Level", "ExcludeMasks.item_0000", "Last", "Schedule.Time",
                                         "ScanScope.item_0000.Path", "ScanScope.item_0000.Use",
                                         "ScanScope.item_0000.AreaMask.item_0000"}));
}

TEST(SettingsTreeIni, HeaderlessAndInlineSectionsGetNoHeader) {
  ptree tree;
  ptree item;
  item.put("Path", "/home");
  item.put("AreaMask.item_0000", "*");
  tree.add_child("ScanScope.item_0000", item);
  tree.put("ExcludeMasks.item_0000", "*.tmp");
  tree.put("ExcludeMasks.item_0001", "*.log");
  EXPECT_EQ(Written(tree),
            "ExcludeMasks.item_0000=*.tmp\nExcludeMasks.item_0001=*.log\n"
            "[ScanScope.item_0000]\nPath=/home\nAreaMask.item_0000=*\n");
}

TEST(SettingsTreeIni, LeafAfterInlineSectionKeepsNoPrefix) {
  ptree tree;
  tree.put("AreaMask.item_0000", "*");
  // The AreaMask prefix must end with its last item, otherwise this line would come out as
  // AreaMask.After.
  tree.put("After", "x");
  EXPECT_EQ(Written(tree), "AreaMask.item_0000=*\nAfter=x\n");
}

TEST(SettingsTreeIni, ReplacesOnlyFirstColonOfHeader) {
  ptree tree;
  ptree inner;
  inner.put("v", "1");
  // push_back stores the key as it is, so the whole of a:b:c names a single node. Only its first
  // colon turns into a dot.
  tree.push_back({"a:b:c", inner});
  EXPECT_EQ(Written(tree), "[a.b:c]\nv=1\n");
  EXPECT_EQ(Written(ptree()), "");
}

TEST(SettingsTreeIni, RemoveUniqueIdsAtEveryDepthKeepsOrder) {
  ptree tree;
  tree.put("unique_id", "1");
  tree.put("A", "a");
  tree.put("L.item_0000.unique_id", "2");
  tree.put("L.item_0000.X", "x");
  tree.put("L.item_0001.Y", "y");
  // Here unique_id is a node with a child, and the whole subtree goes, deep included.
  tree.put("N.unique_id.deep", "3");
  tree.put("N.Z", "z");
  vesk::tools::RemoveUniqueIds(tree);
  // L holds no values itself but still gets a header, unlike ScanScope in the tests above.
  EXPECT_EQ(Written(tree), "A=a\n[L]\n[L.item_0000]\nX=x\n[L.item_0001]\nY=y\n[N]\nZ=z\n");
}

TEST(SettingsTreeIni, FileInMissingDirectoryThrowsAndCreatesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / "settings_tree_ini_missing_dir";
  // Clears what an earlier run may have left, so the directory is surely missing; a path that does
  // not exist is no error here.
  std::filesystem::remove_all(dir);
  ptree tree;
  tree.put("K", "1");
  EXPECT_THROW(vesk::tools::WriteSettingsTreeIniFile((dir / "out.ini").string(), tree),
               std::ios_base::failure);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(SettingsTreeIni, FileHoldsTheText) {
  const auto path = std::filesystem::temp_directory_path() / "settings_tree_ini_test.ini";
  ptree tree;
  tree.put("S.K", "1");
  vesk::tools::WriteSettingsTreeIniFile(path.string(), tree);
  // The file is read straight after the call, so the writer must have flushed everything before it
  // returned.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[S]\nK=1\n");
  std::filesystem::remove(path);
}

}  // namespace
