// Whole-file reading and replacement, file status, path texts and the long-path placeholder.
#include "vesk_common/tools/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "quon/result/codes.h"
#include "quon/result/result_codes.h"

namespace {

using vesk::tools::ByteVector;
using vesk::tools::string8_t;

// The size is passed along with the pointer, so the length doesn't depend on a terminating zero.
string8_t S(const std::string& text) { return string8_t(text.data(), text.size()); }
std::string Text(const string8_t& text) { return std::string(text.data(), text.size()); }
ByteVector Bytes(const std::string& text) {
  return ByteVector(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
std::string Text(const ByteVector& bytes) { return std::string(bytes.data(), bytes.data() + bytes.size()); }

// Gives each test its own directory, since gtest builds a new fixture object per test. Cleanup
// goes one level deep and unlinks files and links, so a test that makes a subdirectory has to
// remove it itself, or the final rmdir fails.
class TempDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp needs the six trailing X characters and overwrites
    // them in place, so after the call dir_ holds the name of the directory really created.
    dir_ = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/fileopsXXXXXX";
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
  }
  void TearDown() override {
    // A test that takes away write permission can stop early at a failed ASSERT. Without this
    // chmod an ordinary user could then unlink nothing in the directory.
    chmod(dir_.c_str(), 0700);
    if (DIR* listing = opendir(dir_.c_str())) {
      while (dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.') unlink((dir_ + "/" + entry->d_name).c_str());
      closedir(listing);
    }
    rmdir(dir_.c_str());
  }
  // Joins the names in readdir order, which is unspecified, so an exact comparison works only
  // where a single entry is expected. With one file "settings" the result is "settings;", and a
  // temporary listed beside it would lengthen the text.
  std::string Entries() const {
    std::string names;
    if (DIR* listing = opendir(dir_.c_str())) {
      while (dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.') names += std::string(entry->d_name) + ";";
      closedir(listing);
    }
    return names;
  }
  std::string dir_;
};

TEST_F(TempDirectory, ReadFileContentsHonoursRequestedSize) {
  const string8_t path = S(dir_ + "/data");
  ASSERT_EQ(vesk::tools::WriteFileContents(path, Bytes("0123456789")), quon::sOk);
  ByteVector contents;
  ASSERT_EQ(vesk::tools::ReadFileContents(path, contents, vesk::tools::kWholeFile), quon::sOk);
  EXPECT_EQ(Text(contents), "0123456789");
  // The requested size is an upper bound: asking for 1000 bytes of a ten-byte file succeeds and
  // gives the ten.
  ASSERT_EQ(vesk::tools::ReadFileContents(path, contents, 1000), quon::sOk);
  EXPECT_EQ(Text(contents), "0123456789");
  // The same vector still holds ten bytes from the call before, so getting exactly "0123" also
  // shows that old contents are replaced, not appended to or left behind the new ones.
  ASSERT_EQ(vesk::tools::ReadFileContents(path, contents, 4), quon::sOk);
  EXPECT_EQ(Text(contents), "0123");
  EXPECT_EQ(vesk::tools::ReadFileContents(S(dir_ + "/missing"), contents, 4), quon::errFileNotFound);
}

TEST_F(TempDirectory, WriteFileContentsReplacesWithReadOnlyFileAndLeavesNoTemporary) {
  const std::string path = dir_ + "/settings";
  ASSERT_EQ(vesk::tools::WriteFileContents(S(path), Bytes("old")), quon::sOk);
  // The mask belongs to the whole process, so it is set around this one call and then put back.
  // 022 takes away only write bits for group and others, which leaves an expected mode of 0444
  // untouched whatever mask the tests were started with.
  const mode_t mask = umask(022);
  ASSERT_EQ(vesk::tools::WriteFileContents(S(path), Bytes("new contents")), quon::sOk);
  umask(mask);
  ByteVector contents;
  ASSERT_EQ(vesk::tools::ReadFileContents(S(path), contents, vesk::tools::kWholeFile), quon::sOk);
  EXPECT_EQ(Text(contents), "new contents");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // 07777 drops the file type bits and keeps the permission, set-id and sticky bits. 0444 means
  // that not even the owner has a write bit, so a later replacement cannot rely on opening the old
  // file for writing.
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(Entries(), "settings;");
}

// Root passes permission checks, so as root the write is tried by a child running as an unprivileged user.
result_t WriteAsUnprivileged(const string8_t& path, const ByteVector& bytes) {
  if (geteuid() != 0) return vesk::tools::WriteFileContents(path, bytes);
  const pid_t child = fork();
  // The child reports through its exit code: 0 for the expected refusal, 1 for another result, 2
  // if the ids could not be changed. It leaves with _exit so that it neither returns into the
  // remaining tests nor runs the exit handlers inherited from the parent.
  if (child == 0) {
    // The group has to change first: once the user id is no longer root, the process lacks the
    // privilege to change its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(vesk::tools::WriteFileContents(path, bytes) == quon::errAccessDenied ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Only exit code 0 becomes errAccessDenied. Codes 1 and 2 and death by a signal all become
  // eFail, so as root the caller learns that the write was not refused as expected, but not which
  // result it gave.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? quon::errAccessDenied : quon::eFail;
}

TEST_F(TempDirectory, WriteFileContentsInReadOnlyDirectoryKeepsOldFile) {
  const std::string path = dir_ + "/settings";
  ASSERT_EQ(vesk::tools::WriteFileContents(S(path), Bytes("old")), quon::sOk);
  // 0555 keeps search permission for everyone, so names in the directory still resolve for the
  // unprivileged child and what is refused is creating or replacing an entry. The mode of the file
  // itself plays no part in that.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  EXPECT_EQ(WriteAsUnprivileged(S(path), Bytes("new")), quon::errAccessDenied);
  chmod(dir_.c_str(), 0700);
  ByteVector contents;
  ASSERT_EQ(vesk::tools::ReadFileContents(S(path), contents, vesk::tools::kWholeFile), quon::sOk);
  EXPECT_EQ(Text(contents), "old");
  EXPECT_EQ(Entries(), "settings;");
}

// Covers two points of failure: a parent directory that does not exist, where no temporary can be
// created, and a target that cannot be replaced, where a temporary may already exist and must be
// gone afterwards.
TEST_F(TempDirectory, WriteFileContentsFailuresRemoveTheTemporary) {
  EXPECT_EQ(vesk::tools::WriteFileContents(S(dir_ + "/missing/file"), Bytes("x")), quon::errFileNotFound);
  // A directory in the way cannot be removed, so it still exists when the temporary is to replace it.
  const std::string blocked = dir_ + "/blocked";
  ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
  EXPECT_EQ(vesk::tools::WriteFileContents(S(blocked), Bytes("x")), quon::errAlreadyExists);
  EXPECT_EQ(Entries(), "blocked;");
  // TearDown calls unlink, which does not remove directories, so this one has to go here for the
  // fixture's rmdir to succeed.
  rmdir(blocked.c_str());
}

// With this target Begin writes through a symbolic link and keeps the mode of an existing file, as
// the tests below check. WriteFileContents differs in both: it replaces the link itself and leaves
// a file with mode 0444.
constexpr auto kOutput = vesk::tools::FileReplacement::Target::CallersOutput;

// The replacement of an output file: what the file holds until Commit, and after a failed write.
class FileReplacementTest : public TempDirectory {
 protected:
  // Runs the full sequence Begin, Write, Commit, going on only while each step succeeds, and
  // returns the first failure. The replacement is local, so when Write fails it is destroyed
  // uncommitted.
  result_t Replace(const std::string& path, const std::string& text) {
    vesk::tools::FileReplacement replacement;
    result_t result = replacement.Begin(S(path), 0666, nullptr, kOutput);
    if (QUON_SUCCEEDED(result)) result = replacement.Write(text.data(), text.size());
    if (QUON_SUCCEEDED(result)) result = replacement.Commit();
    return result;
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns a string. After a failed read the failure is recorded and the caller
  // still gets whatever text the vector holds.
  std::string Content(const std::string& path) {
    ByteVector contents;
    EXPECT_EQ(vesk::tools::ReadFileContents(S(path), contents, vesk::tools::kWholeFile), quon::sOk);
    return Text(contents);
  }
};

TEST_F(FileReplacementTest, KeepsTheOldContentUntilCommitAndTheModeAfter) {
  const std::string path = dir_ + "/out";
  ASSERT_EQ(Replace(path, "old"), quon::sOk);
  // 0640 differs from the 0666 given to Begin and from the 0644 that a usual mask of 022 would
  // make of it, so finding 0640 after Commit shows that the mode came from the old file.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  vesk::tools::FileReplacement replacement;
  ASSERT_EQ(replacement.Begin(S(path), 0666, nullptr, kOutput), quon::sOk);
  ASSERT_EQ(replacement.Write("new", 3), quon::sOk);
  // Reads by path while the replacement is still open: the three new bytes have been accepted, yet
  // a reader of the path must not see them before Commit.
  EXPECT_EQ(Content(path), "old");
  ASSERT_EQ(replacement.Commit(), quon::sOk);
  EXPECT_EQ(Content(path), "new");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), "out;");
}

TEST_F(FileReplacementTest, AnUncommittedReplacementLeavesNothingBehind) {
  const std::string path = dir_ + "/out";
  ASSERT_EQ(Replace(path, "old"), quon::sOk);
  {
    // The inner block ends the replacement's life before the checks, so its destructor has to
    // discard the seven written bytes and any temporary.
    vesk::tools::FileReplacement replacement;
    ASSERT_EQ(replacement.Begin(S(path), 0666, nullptr, kOutput), quon::sOk);
    ASSERT_EQ(replacement.Write("partial", 7), quon::sOk);
  }
  EXPECT_EQ(Content(path), "old");
  EXPECT_EQ(Entries(), "out;");
}

TEST_F(FileReplacementTest, AFailedWriteKeepsTheOldContent) {
  const std::string path = dir_ + "/out";
  ASSERT_EQ(Replace(path, "old"), quon::sOk);
  // The size limit and the ignored signal apply to a whole process, so they are set in a child,
  // where they cannot affect later tests.
  const pid_t child = fork();
  if (child == 0) {
    // A file size limit makes the write fail as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    // Two bytes is less than the eleven to be written, so the write cannot complete. The first two
    // may still be accepted, so this also covers a failure after partial output.
    const rlimit limit{2, 2};
    setrlimit(RLIMIT_FSIZE, &limit);
    vesk::tools::FileReplacement replacement;
    const bool refused = replacement.Begin(S(path), 0666, nullptr, kOutput) == quon::sOk &&
                         replacement.Write("much longer", 11) == quon::ErrnoToResultCode(EFBIG) &&
                         replacement.FailedAt() == vesk::tools::FileReplacement::Stage::Writing;
    // _exit runs no destructors. The single entry the parent finds afterwards can therefore not be
    // owed to the destruction of the replacement: the failed Write must itself leave no temporary.
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Content(path), "old");
  EXPECT_EQ(Entries(), "out;");
}

TEST_F(FileReplacementTest, FollowsALinkAndRefusesADirectory) {
  const std::string path = dir_ + "/target";
  ASSERT_EQ(Replace(path, "old"), quon::sOk);
  // The link text is relative and so resolves against the directory that holds the link, not the
  // working directory of the test.
  ASSERT_EQ(symlink("target", (dir_ + "/link").c_str()), 0);
  ASSERT_EQ(Replace(dir_ + "/link", "new"), quon::sOk);
  EXPECT_EQ(Content(path), "new");
  struct stat status {};
  // lstat examines the link itself, where stat would report on its target. Together with the new
  // content of the target this shows that the replacement went through the link and left it in
  // place.
  ASSERT_EQ(lstat((dir_ + "/link").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));

  // One object serves for both attempts, so a failed Begin must leave it fit for another Begin. A
  // directory is refused at the opening stage already, before anything is written.
  vesk::tools::FileReplacement replacement;
  EXPECT_NE(replacement.Begin(S(dir_), 0666, nullptr, kOutput), quon::sOk);
  EXPECT_EQ(replacement.FailedAt(), vesk::tools::FileReplacement::Stage::Opening);
  EXPECT_NE(replacement.Begin(S(dir_ + "/missing/out"), 0666, nullptr, kOutput), quon::sOk);
  EXPECT_EQ(replacement.FailedAt(), vesk::tools::FileReplacement::Stage::Opening);
  unlink((dir_ + "/link").c_str());
}

TEST_F(TempDirectory, WriteFileContentsReplacesALinkItselfNotWhatItNames) {
  const std::string target = dir_ + "/target";
  ASSERT_EQ(vesk::tools::WriteFileContents(S(target), Bytes("kept")), quon::sOk);
  ASSERT_EQ(symlink("target", (dir_ + "/link").c_str()), 0);
  // The opposite of the CallersOutput case: the link gives way to a regular file holding "new",
  // and the file it named keeps its content.
  ASSERT_EQ(vesk::tools::WriteFileContents(S(dir_ + "/link"), Bytes("new")), quon::sOk);
  ByteVector contents;
  ASSERT_EQ(vesk::tools::ReadFileContents(S(target), contents, vesk::tools::kWholeFile), quon::sOk);
  EXPECT_EQ(Text(contents), "kept");
  struct stat status {};
  ASSERT_EQ(lstat((dir_ + "/link").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST_F(TempDirectory, GetFileStatusCopiesFstatAndFileSystemType) {
  const std::string path = dir_ + "/data";
  ASSERT_EQ(vesk::tools::WriteFileContents(S(path), Bytes("12345")), quon::sOk);
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  vesk::tools::FileStatus status;
  // The status is taken from the descriptor and the expected values from the path. Both name the
  // same file here, so the copied fields must agree.
  ASSERT_EQ(vesk::tools::GetFileStatusWithFileSystem(fd, status), quon::sOk);
  close(fd);
  struct stat expected {};
  ASSERT_EQ(stat(path.c_str(), &expected), 0);
  EXPECT_EQ(status.size, 5);
  EXPECT_EQ(status.inode, expected.st_ino);
  EXPECT_EQ(status.device, expected.st_dev);
  EXPECT_EQ(status.mode, expected.st_mode);
  EXPECT_EQ(status.owner, expected.st_uid);
  // The value depends on where the scratch directory is mounted, so the test can only require that
  // it was filled in.
  EXPECT_NE(status.fileSystemType, 0);
  EXPECT_EQ(vesk::tools::GetFileStatus(-1, status), quon::ErrnoToResultCode(EBADF));
}

TEST(FileKinds, FromModeAndApplicationFormat) {
  // The permission bits in the first entry must not affect the kind, and a mode without type bits
  // gives 0, the same as a regular file.
  const std::pair<std::uint32_t, int> modes[] = {{S_IFREG | 0644, 0}, {S_IFDIR, 1}, {S_IFCHR, 2},
                                                 {S_IFBLK, 3},        {S_IFIFO, 4}, {S_IFLNK, 5},
                                                 {S_IFSOCK, 6},       {0, 0}};
  for (const auto& [mode, kind] : modes) EXPECT_EQ(vesk::tools::GetFileKind(mode), kind) << mode;

  using vesk::types::FileType::Type;
  const std::pair<std::uint32_t, Type> formats[] = {{0x00529c9a, Type::Script},
                                                    {0x58b0b24c, Type::Script},
                                                    {0x8940e804, Type::Script},
                                                    {0xb731e6b2, Type::Executable},
                                                    {0xd716cc51, Type::Executable},
                                                    {0xea0395b2, Type::Executable},
                                                    {0, Type::Unknown},
                                                    {0x00529c9b, Type::Unknown}};
  // The last format is one more than the first and must be Unknown, so values are matched exactly
  // and not by range.
  for (const auto& [format, type] : formats) EXPECT_EQ(vesk::tools::GetAppFileType(format), type) << format;
}

TEST(PathTexts, ParentAndLastComponent) {
  // The text is cut at the last slash without tidying: "/a/b/" loses only its final slash, and
  // "/a//b" keeps the first of its two. "/a" is the special case that gives "/" instead of an
  // empty text, while "/" itself has no parent.
  const std::pair<const char*, const char*> parents[] = {{"/a", "/"}, {"a", ""},        {"/a/b/", "/a/b"},
                                                         {"/", ""},   {"/a//b", "/a/"}, {"", ""}};
  for (const auto& [path, parent] : parents)
    EXPECT_EQ(Text(vesk::tools::GetParentPath(S(path))), parent) << path;
  const std::pair<const char*, const char*> lasts[] = {{"/a/b", "b"}, {"b", "b"}, {"/a/", ""}, {"", ""}};
  for (const auto& [path, last] : lasts)
    EXPECT_EQ(Text(vesk::tools::GetLastPathComponent(S(path))), last) << path;
}

TEST(PathTexts, InsideDirectory) {
  struct Case {
    const char* directory;
    const char* path;
    bool inside;
  };
  // The comparison is on text and has to end at a slash, so "/ab" is not inside "/a". A path equal
  // to the directory text is not inside it, with or without a trailing slash, yet "/a/" counts as
  // inside "/a". An empty directory text contains "/x".
  const Case cases[] = {{"/a", "/a/b", true}, {"/a/", "/a/b", true}, {"/a", "/ab", false},
                        {"/a", "/a", false},  {"/a", "/a/", true},   {"/a/", "/a/", false},
                        {"", "/x", true},     {"/a", "", false}};
  for (const Case& c : cases)
    EXPECT_EQ(vesk::tools::IsInsideDirectory(S(c.directory), S(c.path)), c.inside)
        << c.directory << " " << c.path;
}

TEST(PathTexts, LongPathPlaceholder) {
  const string8_t text = vesk::tools::MakeLongPathText(2049, 131074);
  EXPECT_EQ(Text(text), "<PATH IS TOO LONG> (device: 2049, inode: 131074)");
  EXPECT_TRUE(vesk::tools::IsLongPathText(text));
  // A text that breaks off within the fixed opening words is not a placeholder.
  EXPECT_FALSE(vesk::tools::IsLongPathText(S("<PATH IS TOO")));
  EXPECT_TRUE(
      vesk::tools::IsLongPathText(vesk::tools::string16_t(u"<PATH IS TOO LONG> (device: 1, inode: 2)")));
  EXPECT_FALSE(vesk::tools::IsLongPathText(vesk::tools::string16_t(u"/usr/bin")));
}

}  // namespace
