// The folder graph read from small trees written for each case.
#include "tests/structure/folder_graph.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

namespace structure {
namespace {

// Runs the graph code on real files in a temporary directory that is made before each test and
// removed after it. The tests lay out a tree with Write and Folder, or write a list file, and
// compare what the public functions return. Cycles reads the tree anew at each call, so a test can
// add files between two checks. Inside the fixture the Folder method hides the type
// structure::Folder, so results are spelled with std::string.
class FolderGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "folder_graph.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and `pattern` names the
    // real directory afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Write("CMakeLists.txt", "");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before the tree is read.
    std::ofstream(root_ / relative) << text;
  }
  // A folder with a CMakeLists.txt and one header including the given headers.
  void Folder(const std::string& folder, const std::vector<std::string>& includes) {
    Write(folder + "/CMakeLists.txt", "");
    std::string text = "#pragma once\n";
    for (const std::string& header : includes) text += "#include \"" + header + "\"\n";
    Write(folder + "/" + fs::path(folder).filename().string() + ".h", text);
  }
  std::vector<std::vector<std::string>> Cycles(const Exceptions& exceptions = {}) {
    return FindCycles(ReadFolderGraph(root_), exceptions);
  }

  fs::path root_;
};

TEST_F(FolderGraphTest, ParentAndSubFolderIncludingEachOtherAreACycle) {
  Folder("a", {"a/b/b.h"});
  Folder("a/b", {"a/a.h"});
  EXPECT_EQ(Cycles(), (std::vector<std::vector<std::string>>{{"a", "a/b", "a"}}));
}

TEST_F(FolderGraphTest, ReportsTheShortestCycleOfAGroup) {
  Folder("a", {"b/b.h"});
  Folder("b", {"c/c.h", "a/a.h"});
  Folder("c", {"a/a.h"});
  // The ring a, b, c, a exists as well, but b leads straight back to a, which is shorter.
  EXPECT_EQ(Cycles(), (std::vector<std::vector<std::string>>{{"a", "b", "a"}}));
}

TEST_F(FolderGraphTest, OneWayDependenciesAndExceptionsAreNoCycle) {
  Folder("a", {"b/b.h"});
  Folder("b", {"c/c.h"});
  Folder("c", {"a/a.h"});
  EXPECT_EQ(Cycles(), (std::vector<std::vector<std::string>>{{"a", "b", "c", "a"}}));
  // Leaving out the single edge c -> a is enough to open the ring.
  EXPECT_TRUE(Cycles({{"c", "a"}}).empty());
}

TEST_F(FolderGraphTest, PlainSubDirectoriesBelongToTheirFolderAndTestsAreFoldersOfTheirOwn) {
  Folder("a", {});
  Folder("b", {});
  Write("a/tests/a_test.cpp", "#include \"b/b.h\"\n");
  Write("b/detail/x.h", "  #  include \"a/a.h\"  // spaced\n");
  EXPECT_EQ(OwningFolder(root_, "a/tests/a_test.cpp"), "a/tests");
  EXPECT_EQ(OwningFolder(root_, "b/detail/x.h"), "b");
  EXPECT_EQ(OwningFolder(root_, "top.h"), ".");
  // b's code uses a, a's tests use b: no cycle.
  EXPECT_TRUE(Cycles().empty());
  // A test fixture that b's code includes closes one.
  Write("a/tests/fixture.h", "#include \"b/b.h\"\n");
  Write("b/uses_fixture.h", "#include \"a/tests/fixture.h\"\n");
  // The cycle starts at a/tests because that name sorts before b.
  EXPECT_EQ(Cycles(), (std::vector<std::vector<std::string>>{{"a/tests", "b", "a/tests"}}));
}

TEST_F(FolderGraphTest, IgnoresSystemRelativeAndUnknownIncludesAndBuildTrees) {
  // b.h exists only as b/b.h, so it is not found from the root. If it, or the angle-bracket
  // include below, counted as b/b.h, a -> b would close a cycle with b -> a.
  Folder("a", {"b.h", "missing/x.h"});
  Write("a/more.h", "#include <b/b.h>\n");
  Folder("b", {"a/a.h"});
  Write("build/CMakeCache.txt", "");
  Write("build/gen.h", "#include \"b/b.h\"\n#include \"a/a.h\"\n");
  Write(".hidden/CMakeLists.txt", "");
  Write(".hidden/h.h", "#include \"b/b.h\"\n");
  EXPECT_TRUE(Cycles().empty());
  EXPECT_EQ(ReadFolderGraph(root_).count("build"), 0u);
}

TEST_F(FolderGraphTest, ExceptionsFileTakesFromToLines) {
  Write("exceptions.txt", "# comment\n\ncontrol/parser control  # why\n");
  EXPECT_EQ(ReadExceptions(root_ / "exceptions.txt"), (Exceptions{{"control/parser", "control"}}));
  Write("bad.txt", "control/parser\n");
  EXPECT_THROW(ReadExceptions(root_ / "bad.txt"), std::runtime_error);
  // A list file that cannot be opened is an error, not an empty list.
  EXPECT_THROW(ReadExceptions(root_ / "none.txt"), std::runtime_error);
}

TEST_F(FolderGraphTest, LayerOrderLetsAFolderIncludeOnlyWhatItsLayerLists) {
  const Layers layers = {
      {"low", {}}, {"high", {"low"}}, {"support", {}}, {"tools", {"*"}}, {kTestsLayer, {"support"}}};
  Folder("low", {});
  Folder("low/part", {"high/high.h"});  // upwards
  Folder("high", {"low/low.h", "low/part/part.h"});
  Folder("high/sub", {"high/high.h"});  // inside its own top-level folder
  Folder("support", {});
  Folder("tools", {"high/high.h", "support/support.h"});
  Folder("stray", {"low/low.h"});  // in no layer
  // low is allowed by the entry of high and support by the tests entry, so this file adds no
  // violation.
  Write("high/tests/high_test.cpp", "#include \"support/support.h\"\n#include \"low/low.h\"\n");
  // The tests entry allows the first include; the second is reported because neither low nor the
  // tests entry lists high.
  Write("low/tests/low_test.cpp", "#include \"support/support.h\"\n#include \"high/high.h\"\n");
  std::vector<std::string> found;
  for (const LayerViolation& violation : FindLayerViolations(ReadFolderGraph(root_), layers))
    found.push_back(violation.from + " -> " + violation.to + " at " + violation.site.file + ":" +
                    std::to_string(violation.site.line));
  // The order follows the sorted keys of the graph. tools is absent because of its "*", and
  // high/sub because both ends lie under high.
  EXPECT_EQ(found, (std::vector<std::string>{"low/part -> high at low/part/part.h:2",
                                             "low/tests -> high at low/tests/low_test.cpp:2",
                                             "stray -> low at stray/stray.h:2"}));
}

TEST_F(FolderGraphTest, LayersFileTakesFolderAndAllowedFolders) {
  Write("layers.txt", "# comment\n\nquon:\ncontrol: quon vesk_common  # why\n*/tests: test_support\n");
  // quon keeps an entry with an empty set, and the trailing comment does not end up among the
  // allowed folders.
  EXPECT_EQ(ReadLayers(root_ / "layers.txt"),
            (Layers{{"quon", {}}, {"control", {"quon", "vesk_common"}}, {"*/tests", {"test_support"}}}));
  Write("bad.txt", "control quon\n");
  EXPECT_THROW(ReadLayers(root_ / "bad.txt"), std::runtime_error);
  EXPECT_THROW(ReadLayers(root_ / "none.txt"), std::runtime_error);
}

}  // namespace
}  // namespace structure
