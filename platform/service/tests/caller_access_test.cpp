// Files opened with a caller's rights: what the caller may not read or create stays out of reach even
// though the service itself runs as root.
#include "platform/service/caller_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace service {
namespace {

// Opens real files as another user and checks which opens succeed, and weighs made-up file
// attributes and ACLs against made-up identities. The fixture gives each test a fresh directory
// and skips it unless the process is root; the CallerMay tests touch no files and run for any
// user. The openers return a descriptor or a negated errno, and Closed turns that into 0 or the
// error so that a table can hold the expected result.
class CallerAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/caller-access-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    // mkdtemp creates the directory with mode 0700. Others need search permission to reach the
    // files in it, but get no write permission, which is why creating a file there fails for
    // nobody_.
    chmod(directory_.c_str(), 0755);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when no directory has been made.
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }
  std::string Place(const char* name) const { return directory_ + "/" + name; }
  // The stream is a temporary, closed at the end of its statement, so the content is on file
  // before the mode changes. The mode is set with chmod because the one given at creation would be
  // cut by the umask. The last test reads these six bytes back.
  void Write(const char* name, mode_t mode) const {
    std::ofstream(Place(name)) << "secret";
    chmod(Place(name).c_str(), mode);
  }

  // Optional because OpenAsCaller also takes nullopt, which opens with the service's own rights.
  const std::optional<CallerIdentity> nobody_ = CallerIdentity{65534, 65534, {65534}};
  std::string directory_;
};

// Closes a successful descriptor so that the tables leak none; an error passes through unchanged.
int Closed(int fd) {
  if (fd >= 0) close(fd);
  return fd >= 0 ? 0 : fd;
}

TEST_F(CallerAccess, ReadsOnlyWhatTheCallerCouldRead) {
  Write("private", 0600);
  Write("public", 0644);
  // Root owns both files, so nobody_ falls under the bits for others: none for 0600, read for
  // 0644.
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("private"), O_RDONLY)), -EACCES);
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("public"), O_RDONLY)), 0);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("private"), O_RDONLY)), 0);
}

TEST_F(CallerAccess, CreatesOnlyWhereTheCallerCouldAndNeverThroughALink) {
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("new"), kCreate, 0600)), -EACCES);
  // A refused creation must leave nothing behind.
  EXPECT_NE(access(Place("new").c_str(), F_OK), 0);

  Write("victim", 0666);
  ASSERT_EQ(symlink(Place("victim").c_str(), Place("link").c_str()), 0);
  // With O_CREAT but neither O_EXCL nor O_NOFOLLOW, opening a dangling link would create the file
  // it points to. The check after the two opens makes sure "absent" did not appear.
  ASSERT_EQ(symlink(Place("absent").c_str(), Place("dangling").c_str()), 0);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("link"), kCreate, 0600)), -EEXIST);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("dangling"), kCreate, 0600)), -EEXIST);
  EXPECT_NE(access(Place("absent").c_str(), F_OK), 0);

  // A file the caller creates is the caller's.
  chmod(directory_.c_str(), 0777);
  // Succeeds only because the directory has just been opened to all; the new file must belong to
  // the user it was opened for, not to root.
  ASSERT_EQ(Closed(OpenAsCaller(nobody_, Place("made"), kCreate, 0600)), 0);
  struct stat status {};
  ASSERT_EQ(stat(Place("made").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
}

TEST(CallerMay, WeighsOwnerThenAnyHeldGroupThenOthers) {
  const auto status = [](uid_t uid, gid_t gid, mode_t mode) {
    struct stat made {};
    made.st_uid = uid;
    made.st_gid = gid;
    made.st_mode = S_IFREG | mode;
    return made;
  };
  std::vector<gid_t> many(100);
  for (std::size_t index = 0; index < many.size(); ++index) many[index] = static_cast<gid_t>(5000 + index);
  const CallerIdentity member{1000, 1000, many};  // 5099 is its hundredth group
  const CallerIdentity stranger{1001, 1001, {}};
  const CallerIdentity root{0, 0, {}};
  // One class of bits decides, and the next is not consulted. Mode 0044 denies its owner, and 0604
  // denies a member of the file's group, while the stranger reads that same 0604 file through the
  // last digit. All rights asked for must be granted, so 0040 fails a request to read and write.
  const struct {
    const char* what;
    // Held by reference, so the identities declared above must outlive the table.
    const CallerIdentity& caller;
    struct stat status;
    int access;
    bool allowed;
  } cases[] = {
      {"owner bits", member, status(1000, 0, 0400), R_OK, true},
      {"owner bits decide even where others could", member, status(1000, 0, 0044), R_OK, false},
      {"a group far down the list", member, status(0, 5099, 0040), R_OK, true},
      {"a held group denies what others could", member, status(0, 5099, 0604), R_OK, false},
      {"the caller's own group", member, status(0, 1000, 0050), R_OK | X_OK, true},
      {"every right asked for", member, status(0, 5000, 0040), R_OK | W_OK, false},
      {"others", stranger, status(0, 5099, 0604), R_OK, true},
      {"others denied", stranger, status(0, 5099, 0640), R_OK, false},
      {"root reads anything", root, status(1000, 1000, 0000), R_OK | W_OK, true},
      {"root runs no file nobody may run", root, status(1000, 1000, 0644), X_OK, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CallerMay(c.caller, c.status, c.access), c.allowed) << c.what;
}

// The bytes of an access ACL as the kernel keeps them: version 2, then tag, rights and id of each entry.
std::string Acl(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  // Writes the low byte first: the value 4 in two bytes becomes 04 00.
  const auto put = [](std::string& bytes, std::uint32_t value, int size) {
    for (int index = 0; index < size; ++index)
      bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
  };
  std::string bytes;
  // The version takes four bytes and each entry eight, so five entries make 44 bytes.
  put(bytes, 2, 4);
  for (const auto& [tag, rights, id] : entries) {
    put(bytes, tag, 2);
    put(bytes, rights, 2);
    put(bytes, id, 4);
  }
  return bytes;
}

TEST(CallerMay, FollowsTheAccessAclWhereThereIsOne) {
  // Entries that carry no user or group id hold kNone in that place.
  constexpr std::uint32_t kUserObject = 0x01, kUser = 0x02, kGroupObject = 0x04, kGroup = 0x08, kMask = 0x10,
                          kOther = 0x20, kNone = 0xffffffff;
  struct stat file {};
  file.st_uid = 0;
  file.st_gid = 100;
  // By these bits anyone may read, so a denied row shows that the ACL decided.
  file.st_mode = S_IFREG | 0644;
  // Holds both the file's own group, 100, and the group 5099 that one ACL names.
  const CallerIdentity member{1000, 1000, {100, 5099}};
  const CallerIdentity stranger{1001, 1001, {}};
  // The mask caps named users and groups: rights 6 under mask 0 leave nothing. One matching group
  // that grants is enough, so 5099 helps although group 100 grants nothing. If groups match and
  // none grants, the entry for others is not tried. The last row is cut off inside its first entry
  // and is denied, without falling back on the mode bits.
  const struct {
    const char* what;
    const CallerIdentity& caller;
    std::string acl;
    bool allowed;
  } cases[] = {
      {"a named user denied where others may read", member,
       Acl({{kUserObject, 6, kNone},
            {kUser, 0, 1000},
            {kGroupObject, 4, kNone},
            {kMask, 4, kNone},
            {kOther, 4, kNone}}),
       false},
      {"a named user granted where the bits deny", stranger,
       Acl({{kUserObject, 6, kNone},
            {kUser, 4, 1001},
            {kGroupObject, 0, kNone},
            {kMask, 4, kNone},
            {kOther, 0, kNone}}),
       true},
      {"the mask limits a named user", stranger,
       Acl({{kUserObject, 6, kNone},
            {kUser, 6, 1001},
            {kGroupObject, 0, kNone},
            {kMask, 0, kNone},
            {kOther, 0, kNone}}),
       false},
      {"a named group the caller holds", member,
       Acl({{kUserObject, 6, kNone},
            {kGroupObject, 0, kNone},
            {kGroup, 4, 5099},
            {kMask, 4, kNone},
            {kOther, 0, kNone}}),
       true},
      {"a held group that grants nothing denies", member,
       Acl({{kUserObject, 6, kNone}, {kGroupObject, 0, kNone}, {kMask, 4, kNone}, {kOther, 4, kNone}}),
       false},
      {"others", stranger, Acl({{kUserObject, 6, kNone}, {kGroupObject, 0, kNone}, {kOther, 4, kNone}}),
       true},
      {"an ACL that cannot be read", stranger, std::string("\2\0\0\0\4", 5), false},
  };
  for (const auto& c : cases) EXPECT_EQ(CallerMay(c.caller, file, R_OK, c.acl), c.allowed) << c.what;
}

// The kernel's resolution and the component walk it falls back on refuse a link wherever it stands.
TEST_F(CallerAccess, FollowsNoLinkAtAnyComponent) {
  ASSERT_EQ(mkdir(Place("real").c_str(), 0755), 0);
  std::ofstream(Place("real/file")) << "x";
  ASSERT_EQ(symlink(Place("real").c_str(), Place("link").c_str()), 0);
  ASSERT_EQ(symlink(Place("real/file").c_str(), Place("real/file-link").c_str()), 0);
  // The working directory belongs to the whole process, so it is changed only for the relative
  // paths and put back at the end.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(directory_);
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL;
  // Creating with O_EXCL over a link in the last place reports that the name exists, while a link
  // met on the way is reported as -ELOOP. No row creates anything, so the openers can share one
  // tree.
  const struct {
    const char* what;
    std::string path;
    int flags;
    int result;
  } cases[] = {
      {"no link", Place("real/file"), O_RDONLY, 0},
      {"relative, no link", "real/file", O_RDONLY, 0},
      {"first component", "link/file", O_RDONLY, -ELOOP},
      {"middle component", Place("link/file"), O_RDONLY, -ELOOP},
      {"last component", Place("real/file-link"), O_RDONLY, -ELOOP},
      {"created below a link", Place("link/new"), kCreate, -ELOOP},
      {"created over a link", Place("real/file-link"), kCreate, -EEXIST},
  };
  using Opener = std::function<int(const std::string&, int)>;
  // The same table runs through three routes, so the component walk is held to the same results as
  // the other two even where the kernel could resolve the path itself.
  const std::pair<const char*, Opener> openers[] = {
      {"by the service",
       [](const std::string& path, int flags) { return OpenAsCaller(std::nullopt, path, flags, 0600); }},
      {"as the caller",
       [this](const std::string& path, int flags) { return OpenAsCaller(nobody_, path, flags, 0600); }},
      {"by components",
       [](const std::string& path, int flags) { return OpenByComponents(path.c_str(), flags, 0600); }},
  };
  // The caller may create nothing in the test's directory, so it only reads.
  for (const auto& [how, open] : openers) {
    for (const auto& c : cases) {
      if (c.flags != O_RDONLY && std::string(how) == "as the caller") continue;
      EXPECT_EQ(Closed(open(c.path, c.flags)), c.result) << how << ": " << c.what;
    }
  }
  std::filesystem::current_path(before);
  // Creating through "link/new" would have put the file here.
  EXPECT_FALSE(std::filesystem::exists(Place("real/new")));
}

// The child holds the groups the caller holds, however many, and none it dropped.
TEST_F(CallerAccess, OpensWithExactlyTheCallersGroups) {
  Write("group-only", 0640);
  // With mode 0640 and root as owner, group 4242 is the only way in for the callers below.
  ASSERT_EQ(chown(Place("group-only").c_str(), 0, 4242), 0);
  std::vector<gid_t> many;
  for (gid_t group = 5000; group < 5100; ++group) many.push_back(group);
  // Placed after a hundred other groups, so a list cut short would lose it and the open would
  // fail.
  many.push_back(4242);
  EXPECT_EQ(Closed(OpenAsCaller(CallerIdentity{65534, 65534, many}, Place("group-only"), O_RDONLY)), 0);
  // Without the group the open must fail, even if the service itself holds it; the next line gets
  // in through the primary group alone.
  EXPECT_EQ(Closed(OpenAsCaller(CallerIdentity{65534, 65534, {}}, Place("group-only"), O_RDONLY)), -EACCES);
  EXPECT_EQ(Closed(OpenAsCaller(CallerIdentity{65534, 4242, {}}, Place("group-only"), O_RDONLY)), 0);
}

// The child shares the service's memory: the caller's identity it takes must stay its own, and reach
// neither the thread that asked nor any other thread of the service.
TEST_F(CallerAccess, LeavesEveryThreadOfTheServiceItsOwnIdentity) {
  Write("public", 0644);
  std::promise<void> opened;
  std::promise<uid_t> otherUid;
  // Started before the open, so that it already exists while the identity changes, and held back
  // by the promise until the open is over.
  std::thread other([&] {
    opened.get_future().wait();
    // Asks the kernel directly, because user and group ids are kept per thread there.
    otherUid.set_value(static_cast<uid_t>(syscall(SYS_geteuid)));
  });
  const int fd = OpenAsCaller(nobody_, Place("public"), O_RDONLY);
  opened.set_value();
  EXPECT_EQ(otherUid.get_future().get(), 0u);
  other.join();
  EXPECT_EQ(syscall(SYS_geteuid), 0);
  EXPECT_EQ(syscall(SYS_getegid), 0);
  // Checked only after the join: returning early with the thread still joinable would end the
  // process.
  ASSERT_GE(fd, 0);
  // Holds exactly the six bytes with no terminator, so the string below is built with an explicit
  // length.
  char text[6] = {};
  EXPECT_EQ(read(fd, text, sizeof text), 6);
  EXPECT_EQ(std::string(text, sizeof text), "secret");
  close(fd);
}

}  // namespace
}  // namespace service
