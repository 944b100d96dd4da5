// The golden-file comparison: equal text passes, a difference or a missing file fails, and the update
// mode writes the file instead of comparing.
#include "test_support/golden.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Gives each test its own temporary directory and clears VELT_UPDATE_GOLDEN before and after it,
// so a value inherited from the caller cannot turn the comparisons into writes.
class GoldenTest : public ::testing::Test {
 protected:
  GoldenTest() {
    // mkdtemp replaces the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/golden_test.XXXXXX";
    directory_ = ::mkdtemp(pattern);
    ::unsetenv("VELT_UPDATE_GOLDEN");
  }
  ~GoldenTest() override {
    ::unsetenv("VELT_UPDATE_GOLDEN");
    std::filesystem::remove_all(directory_);
  }

  std::string Path(const char* name) const { return directory_ + "/" + name; }

  void Write(const char* name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // ExpectGolden opens the file.
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  std::string Read(const char* name) const {
    std::ifstream file(Path(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string directory_;
};

TEST_F(GoldenTest, ComparesByteForByte) {
  Write("listing.txt", "a\nb\n");
  test_support::ExpectGolden(Path("listing.txt"), "a\nb\n");
  // Only the final newline is missing. The macro swallows the expected failure and itself fails if
  // there is none or its message lacks this text.
  EXPECT_NONFATAL_FAILURE(test_support::ExpectGolden(Path("listing.txt"), "a\nb"),
                          "differs from the golden file");
}

TEST_F(GoldenTest, AMissingFileFailsEvenForEmptyOutput) {
  // Read as an empty string, an absent file would equal this output, so the failed open itself has
  // to be reported.
  EXPECT_NONFATAL_FAILURE(test_support::ExpectGolden(Path("absent.txt"), ""), "missing golden file");
}

TEST_F(GoldenTest, UpdateModeWritesTheActualText) {
  Write("listing.txt", "old\n");
  ::setenv("VELT_UPDATE_GOLDEN", "1", 1);
  test_support::ExpectGolden(Path("listing.txt"), "new\n");
  test_support::ExpectGolden(Path("created.txt"), "made\n");
  EXPECT_EQ(Read("listing.txt"), "new\n");
  EXPECT_EQ(Read("created.txt"), "made\n");
  // Any other value compares.
  ::setenv("VELT_UPDATE_GOLDEN", "yes", 1);
  EXPECT_NONFATAL_FAILURE(test_support::ExpectGolden(Path("listing.txt"), "other\n"), "differs");
}

}  // namespace
