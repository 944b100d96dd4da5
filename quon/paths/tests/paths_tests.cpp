// Tests of the UTF-16 path texts: current directory, absolute and normal forms, joining.
#include "quon/paths/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/paths/tests/temp_tree.h"
#include "quon/result/codes.h"

namespace {

using quon::types::string16_t;

std::string Text(const string16_t& path) { return std::string(path.data(), path.data() + path.size()); }
string16_t Path(const std::string& text) { return string16_t(std::u16string(text.begin(), text.end())); }

struct Case {
  const char* input;
  const char* expected;
};

TEST(NormalizePath, ResolvesComponentsLexically) {
  const std::vector<Case> cases = {
      {"/", "/"},
      {"//", "/"},
      {"/.", "/"},
      {"/..", "/"},
      {"/a/..", "/"},
      {"/a//b/", "/a/b"},
      {"/a/./b/../c", "/a/c"},
      {"/../a", "/a"},
      {"/a/../../b/./", "/b"},
      {"/a/...", "/a/..."},
      {"/.a", "/.a"},
      {"/a./b", "/a./b"},
      {"/..x/x../.x.", "/..x/x../.x."},
      {"/a\\..\\b", "/a\\..\\b"},
      {"a/..", "."},
      {".", "."},
      {"./", "."},
      {"../b", "../b"},
      {"a/../../b", "../b"},
      {"../../", "../.."},
      {"./../x/../..", "../.."},
      {"a//./b/", "a/b"},
      {"a/b/../../../..", "../.."},
  };
  for (const Case& c : cases) {
    string16_t path = Path(c.input);
    quon::NormalizePath(path);
    EXPECT_EQ(Text(path), c.expected) << c.input;
    EXPECT_EQ(path.data()[path.size()], u'\0') << c.input;
  }
}

TEST(NormalizePath, KeepsBlockAndCapacity) {
  string16_t path = Path("/first/second/../third/./fourth//");
  const char16_t* block = path.data();
  const auto capacity = path.capacity();
  quon::NormalizePath(path);
  EXPECT_EQ(Text(path), "/first/third/fourth");
  EXPECT_EQ(path.data(), block);
  EXPECT_EQ(path.capacity(), capacity);
}

class CurrentDirectoryTest : public paths_test::TempDirTest {
 protected:
  void Enter(const std::string& name) {
    ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(name.c_str()), 0);
  }
};

TEST_F(CurrentDirectoryTest, MakesRelativePathsAbsolute) {
  Enter("home");
  Enter("user");
  const std::string base = Root() + "/home/user";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a", base + "/a"},
      {"./a", base + "/a"},
      {"a/", base + "/a"},
      {"a/b/..", base + "/a"},
      {".", base},
      {"..", Root() + "/home"},
      {"..a", base + "/..a"},
      {"../../../../../../../../../../../../x", "/x"},
      {"/a/./b", "/a/b"},
  };
  for (const auto& [input, expected] : cases) {
    string16_t path = Path(input);
    ASSERT_EQ(quon::MakeAbsolutePath(path), quon::sOk) << input;
    EXPECT_EQ(Text(path), expected) << input;
  }
}

TEST_F(CurrentDirectoryTest, RootDirectoryGetsNoSecondSeparator) {
  ASSERT_EQ(::chdir("/"), 0);
  for (const Case& c : {Case{"a", "/a"}, Case{"..", "/"}, Case{"a/../../b", "/b"}}) {
    string16_t path = Path(c.input);
    ASSERT_EQ(quon::MakeAbsolutePath(path), quon::sOk);
    EXPECT_EQ(Text(path), c.expected) << c.input;
  }
}

TEST_F(CurrentDirectoryTest, EmptyPathIsRefusedUnchanged) {
  string16_t path;
  EXPECT_EQ(quon::MakeAbsolutePath(path), quon::errInvalidPathName);
  EXPECT_TRUE(path.empty());
}

TEST_F(CurrentDirectoryTest, DecodesNonAsciiDirectoryAndReplacesDestination) {
  // The test process keeps the C locale: decoding must not depend on it.
  Enter("caf\xC3\xA9");
  string16_t directory = Path("previous contents that are longer than the result may be");
  ASSERT_EQ(quon::GetCurrentDirectory(directory), quon::sOk);
  const std::u16string expected = std::u16string(Root().begin(), Root().end()) + u"/caf\u00E9";
  EXPECT_EQ(std::u16string(directory.data(), directory.size()), expected);
}

TEST_F(CurrentDirectoryTest, OverlongDirectoryNameIsRefusedNotResolved) {
  // Decoded laxly, "\xC0\xAE\xC0\xAE" would read as ".." and silently climb out of this directory.
  Enter("\xC0\xAE\xC0\xAE");
  string16_t directory = Path("kept");
  EXPECT_EQ(quon::GetCurrentDirectory(directory), quon::errInvalidArgument);
  EXPECT_EQ(Text(directory), "kept");

  string16_t path = Path("a");
  EXPECT_EQ(quon::MakeAbsolutePath(path), quon::errInvalidArgument);
  EXPECT_EQ(Text(path), "a");

  string16_t absolute = Path("/x/../y");
  EXPECT_EQ(quon::MakeAbsolutePath(absolute), quon::sOk);
  EXPECT_EQ(Text(absolute), "/y");
}

TEST_F(CurrentDirectoryTest, DirectoryBeyondBufferReportsRangeError) {
  const std::string name(100, 'd');
  for (int level = 0; level < 41; ++level) Enter(name);
  string16_t directory = Path("kept");
  const quon::result_t rangeError = quon::MakeResult(0x80060000 | ERANGE);
  EXPECT_EQ(quon::GetCurrentDirectory(directory), rangeError);
  EXPECT_EQ(Text(directory), "kept");

  string16_t path = Path("a");
  EXPECT_EQ(quon::MakeAbsolutePath(path), rangeError);
  EXPECT_EQ(Text(path), "a");
}

TEST(JoinPath, InsertsOneSeparatorWhenNeeded) {
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"a", "b", "a/b"},   {"a/", "b", "a/b"},   {"", "b", "b"}, {"a", "", "a"},
      {"a", "/b", "a//b"}, {"x//", "y", "x//y"}, {"", "", ""},   {"/", "b", "/b"},
  };
  for (const auto& [first, second, expected] : cases)
    EXPECT_EQ(Text(quon::JoinPath(Path(first), Path(second))), expected) << first << " + " << second;
}

TEST(JoinPath, ReservesOnceForBothParts) {
  const string16_t joined = quon::JoinPath(Path("/opt/product"), Path("lib/libcore.so"));
  EXPECT_EQ(Text(joined), "/opt/product/lib/libcore.so");
  EXPECT_EQ(joined.capacity(), 12u + 14u + 1u);
}

}  // namespace
