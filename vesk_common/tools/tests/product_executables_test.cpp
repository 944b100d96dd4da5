// File identity of executable paths in a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vesk_common/tools/product_executables.h"
#include "vesk_common/tools/tests/scratch_directory.h"

namespace vesk::tools {
namespace {

namespace fs = std::filesystem;
using quon::types::string8_t;

class ProductExecutablesTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(root_ / "program") << "binary"; }

  string8_t Path(const char* name) const { return string8_t((root_ / name).string()); }

  testing::ScratchDirectory scratch_{"executables"};
  const fs::path& root_ = scratch_.Root();
};

TEST_F(ProductExecutablesTest, LinksAndOtherSpellingsNameTheSameFile) {
  fs::create_symlink(root_ / "program", root_ / "link");
  fs::create_directory(root_ / "sub");
  fs::create_hard_link(root_ / "program", root_ / "hard");
  EXPECT_TRUE(IsSameFile(Path("program"), Path("link")));
  EXPECT_TRUE(IsSameFile(Path("link"), Path("sub/../program")));
  EXPECT_TRUE(IsSameFile(Path("hard"), Path("program")));
}

TEST_F(ProductExecutablesTest, CopiesAndMissingFilesAreNotTheSame) {
  fs::copy_file(root_ / "program", root_ / "copy");
  fs::create_symlink(root_ / "missing", root_ / "dangling");
  EXPECT_FALSE(IsSameFile(Path("program"), Path("copy")));
  EXPECT_FALSE(IsSameFile(Path("missing"), Path("missing")));
  EXPECT_FALSE(IsSameFile(Path("dangling"), Path("dangling")));
  EXPECT_FALSE(IsSameFile(Path("program/x"), Path("program")));
}

TEST_F(ProductExecutablesTest, CandidatesAreTriedUntilOneMatches) {
  fs::create_symlink(root_ / "program", root_ / "link");
  const string8_t missing = Path("not-installed");
  const string8_t present = Path("program");
  EXPECT_TRUE(detail::IsSameFileAsAny(Path("link"), {&missing, &present}));
  EXPECT_FALSE(detail::IsSameFileAsAny(Path("link"), {&missing}));
  EXPECT_FALSE(detail::IsSameFileAsAny(Path("link"), {}));
}

TEST_F(ProductExecutablesTest, UnrelatedFileIsNoProductProgram) {
  EXPECT_FALSE(IsProductExecutable(Path("program")));
  // The text of a fixed path is not enough when no such file exists here.
  if (!fs::exists("/opt/quillmark/velt/libexec/velt-gui")) {
    EXPECT_FALSE(IsGuiExecutable(string8_t("/opt/quillmark/velt/libexec/velt-gui")));
  }
}

}  // namespace
}  // namespace vesk::tools
