// What a file scan looks at: what the caller reaches and may read, and the test string wherever it
// sits in a file's bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/service/scan_tasks.h"

namespace service {
namespace {

// Two halves, so that no file of the repository holds the whole string.
std::string TestString() {
  // The first half is wrapped in std::string because + cannot join two bare literals. The doubled
  // backslash is one byte, so the halves are 28 and 40 bytes long and give the 68 the test below
  // checks.
  return std::string("X5O!P%@AP[4\\PZX54(P^)7CC)7}$") + "EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";
}

TEST(ScanTasks, FindsTheTestStringAloneOrInsideOtherBytes) {
  const std::string string = TestString();
  ASSERT_EQ(string.size(), 68u);
  EXPECT_TRUE(HoldsTestString(string));
  // 3 << 20 puts 3,145,728 zero bytes in front, so a search that ends at a zero byte or looks at
  // the start alone would miss the string. The tail shows that the string need not end the data.
  EXPECT_TRUE(HoldsTestString(std::string(3 << 20, '\0') + string + "tail"));
  EXPECT_FALSE(HoldsTestString(string.substr(0, 67)));
  EXPECT_FALSE(HoldsTestString(""));
}

TEST(ScanTasks, CallerScansOnlyWhatItReachesAndReadsWithoutALinkOnTheWay) {
  char pattern[] = "/tmp/scan-rights-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string open = root + "/open.txt";
  const std::string closedDirectory = root + "/closed";
  const std::string inside = closedDirectory + "/inside.txt";
  std::ofstream(open) << "x";
  // Mode 0700 takes both reading and searching from the stranger. The file inside gets 0644 later,
  // so its refusal can come from the directory alone.
  ASSERT_EQ(mkdir(closedDirectory.c_str(), 0700), 0);
  std::ofstream(inside) << "x";
  ASSERT_EQ(mkdir((root + "/shown").c_str(), 0755), 0);
  std::ofstream(root + "/shown/file.txt") << "x";
  ASSERT_EQ(symlink((root + "/shown").c_str(), (root + "/link").c_str()), 0);
  // mkdtemp creates the root with mode 0700. Unless it is opened here, the stranger is stopped at
  // the root and the cases that expect true for it fail.
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  ASSERT_EQ(chmod(open.c_str(), 0644), 0);
  ASSERT_EQ(chmod(inside.c_str(), 0644), 0);
  const uid_t owner = getuid();

  const CallerIdentity self{owner, getgid(), {}};
  // The stranger must differ from the account running the test: it is 65534, or 65533 when the
  // test itself runs as 65534.
  const CallerIdentity stranger{owner == 65534 ? 65533u : 65534u, 65534, {}};
  const struct {
    const CallerIdentity& caller;
    std::string path;
    bool allowed;
    const char* why;
  } cases[] = {
      {self, open, true, "the owner"},
      {self, inside, true, "the owner below its own directory"},
      {stranger, open, true, "readable by others"},
      {stranger, closedDirectory, false, "no read right on the directory"},
      {stranger, inside, false, "no search right on the directory above"},
      {stranger, root + "/missing", false, "missing"},
      {stranger, root + "/link/file.txt", false, "a link on the way"},
      {stranger, root + "/link", true, "a link as the last name, which the scan does not follow"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CallerMayScan(c.caller, c.path), c.allowed) << c.why << ": " << c.path;

  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace service
