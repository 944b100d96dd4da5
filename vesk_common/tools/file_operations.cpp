// Whole-file reading and replacement, file status, path texts and the long-path placeholder.
#include "vesk_common/tools/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "vesk_common/tools/long_path_calls.h"

namespace vesk::tools {

namespace {

// Reads and writes whole files by descriptor, turning errno into result codes. A replacement runs
// through Begin, Write and Commit in that order: Begin resolves the directory and opens a
// temporary or the device itself, Write fills it, and Commit renames the temporary into place.
// These steps share the resolved directory, the temporary's name and the descriptor; a failure in
// one of them goes through Fail, which cleans up, so that a later Write or Commit answers EBADF.
// The remaining functions fill status records, classify modes and formats, and cut or test path
// texts without touching the disk.
const string8_t kLongPathMarker("<PATH IS TOO LONG>");
// Must spell the same text as the 8-bit marker, so that a marked path is still recognised in its
// UTF-16 form.
const string16_t kLongPathMarker16(u"<PATH IS TOO LONG>");

class DescriptorCloser {
 public:
  explicit DescriptorCloser(int fd) noexcept : fd_(fd) {}
  ~DescriptorCloser() {
    // close may set errno itself; restoring it keeps the error of the call that came before.
    const int saved = errno;
    close(fd_);
    errno = saved;
  }
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int fd_;
};

// The vector's size on entry is the number of bytes wanted. Short reads are continued, and an
// early end of file shrinks the vector to what arrived: 100 wanted and 60 present leaves 60. After
// a failure the size is unchanged and the tail was not read, so the contents count only with sOk.
result_t ReadInto(int fd, ByteVector& contents) {
  std::size_t got = 0;
  while (got < contents.size()) {
    const ssize_t n = read(fd, contents.data() + got, contents.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      contents.resize(got);
      break;
    } else if (errno != EINTR && errno != EAGAIN) {
      return quon::ErrnoToResultCode(errno);
    }
  }
  return quon::sOk;
}

// Links followed before giving up. The loop in ResolveTarget makes one more lookup than this: a
// file behind 40 links is found, while a 41st link ends in ELOOP.
constexpr int kMostLinks = 40;

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives an empty text, meaning the
// current directory.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The link's target as a path: relative ones are taken from the link's own directory.
std::string FollowedPath(const std::string& link, const std::string& target) {
  // front() needs a target that is not empty; ResolveTarget rejects a link of length zero before
  // it calls this.
  if (target.front() == '/') return target;
  const std::string parent = ParentOf(link);
  return parent.empty() ? target : parent + "/" + target;
}

// A hidden sibling of `name`, distinct for each process and attempt.
std::string FreshTemporaryName(const std::string& name, int attempt) {
  const std::size_t slash = name.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  // For "report.txt", process 42 and attempt 0 this gives ".report.txt.42.0".
  return name.substr(0, base) + "." + name.substr(base) + "." + std::to_string(getpid()) + "." +
         std::to_string(attempt);
}

// Leaves fileSystemType as it was, since stat does not carry it; GetFileStatusWithFileSystem fills
// it in.
void CopyStatus(const struct stat& info, FileStatus& status) noexcept {
  status.device = info.st_dev;
  status.inode = info.st_ino;
  status.linkCount = info.st_nlink;
  status.mode = info.st_mode;
  status.modificationSeconds = info.st_mtim.tv_sec;
  status.modificationNanoseconds = info.st_mtim.tv_nsec;
  status.changeSeconds = info.st_ctim.tv_sec;
  status.changeNanoseconds = info.st_ctim.tv_nsec;
  status.size = info.st_size;
  status.owner = info.st_uid;
}

}  // namespace

result_t ReadWholeFile(const string8_t& path, std::string& text) noexcept {
  const int fd = OpenPath(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return quon::ErrnoToResultCode(errno);
  DescriptorCloser closer(fd);
  try {
    struct stat opened {};
    if (fstat(fd, &opened) != 0) return quon::ErrnoToResultCode(errno);
    std::string read;
    // The size is a hint for the allocation and a lower bound checked at the end. Reading goes on
    // to the end of the file, so one that reports size 0 but has content is still read whole.
    read.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[65536];
    for (;;) {
      // The local string named read hides the system call, hence the leading colons.
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return quon::ErrnoToResultCode(errno);
      if (got == 0) break;
      read.append(buffer, static_cast<std::size_t>(got));
    }
    // A file of 100 bytes that yields 60 fails, and one that has grown to 140 passes. Other kinds
    // of file are exempt, as their st_size does not tell how much can be read.
    if (S_ISREG(opened.st_mode) && read.size() < static_cast<std::uint64_t>(opened.st_size))
      return quon::errMediaError;
    // The caller's text changes here and nowhere earlier, which keeps it intact on failure.
    text.swap(read);
    return quon::sOk;
  } catch (const std::exception&) {
    return quon::errOutOfMemory;
  }
}

bool CanOpenForReading(const string8_t& path) noexcept {
  const int fd = OpenPath(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

result_t ReadFileContents(const string8_t& path, ByteVector& contents, std::uint64_t size) {
  const int fd = OpenPath(path, O_RDONLY);
  if (fd < 0) return quon::ErrnoToResultCode(errno);
  DescriptorCloser closer(fd);
  // The length is taken once, so bytes added to the file after this point are not read.
  if (size == kWholeFile) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return quon::ErrnoToResultCode(errno);
    size = static_cast<std::uint64_t>(info.st_size);
  }
  contents.resize(static_cast<std::size_t>(size));
  return ReadInto(fd, contents);
}

result_t WriteAll(int descriptor, const ByteVector& bytes) noexcept {
  return WriteAll(descriptor, bytes.data(), bytes.size());
}

result_t WriteAll(int descriptor, const void* bytes, std::size_t size) noexcept {
  const auto* data = static_cast<const char*>(bytes);
  std::size_t written = 0;
  // write may accept only part of the bytes, so the loop goes on from where it stopped. A size of
  // zero succeeds without a call.
  while (written < size) {
    const ssize_t n = write(descriptor, data + written, size - written);
    if (n >= 0)
      written += static_cast<std::size_t>(n);
    else if (errno != EINTR && errno != EAGAIN)
      return quon::ErrnoToResultCode(errno);
  }
  return quon::sOk;
}

result_t WriteFileContents(const string8_t& path, const ByteVector& bytes) {
  FileReplacement replacement;
  // The mode 0444 does not hinder the writing: permissions are checked when a file is opened, and
  // the descriptor that creates it may write. If a step fails, the following ones are skipped and
  // the first error is returned.
  result_t result = replacement.Begin(path, 0444, ".tmp", FileReplacement::Target::Entry);
  if (QUON_SUCCEEDED(result)) result = replacement.Write(bytes.data(), bytes.size());
  if (QUON_SUCCEEDED(result)) result = replacement.Commit();
  return result;
}

FileReplacement::~FileReplacement() { Discard(); }

result_t FileReplacement::Begin(const string8_t& path, mode_t mode, const char* suffix,
                                Target target) noexcept {
  // Must come before ResolveTarget: a temporary left from an earlier Begin is removed through the
  // directory that target_ still holds, and resolving replaces it.
  Discard();
  const bool output = target == Target::CallersOutput;
  struct stat existing {};
  bool exists = false;
  result_t result = ResolveTarget(path, output, existing, exists);
  if (QUON_FAILED(result)) return Fail(Stage::Opening, result);
  if (exists && S_ISDIR(existing.st_mode)) return Fail(Stage::Opening, quon::errAlreadyExists);
  // Renaming needs write permission on the directory and not on the file, so without this test a
  // file the caller may not write would be replaced.
  if (exists && output && faccessat(target_.Directory(), target_.Name(), W_OK, 0) != 0)
    return Fail(Stage::Opening, quon::ErrnoToResultCode(errno));
  // A link gets this far when the entry itself is the target, and the rename then replaces the
  // link, not the file it names.
  if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) return OpenInPlace();
  result = CreateTemporary(mode, suffix);
  // With no file there yet, failing to create the temporary means the path takes no output, so the
  // stage is Opening; with an existing file it counts as a failed write.
  if (QUON_FAILED(result)) return Fail(exists ? Stage::Writing : Stage::Opening, result);
  if (exists && output) result = TakeOverAttributes(existing);
  return QUON_FAILED(result) ? Fail(Stage::Writing, result) : quon::sOk;
}

result_t FileReplacement::Write(const void* bytes, std::size_t size) noexcept {
  if (descriptor_ < 0) return Fail(Stage::Writing, quon::ErrnoToResultCode(EBADF));
  const result_t result = WriteAll(descriptor_, bytes, size);
  return QUON_FAILED(result) ? Fail(Stage::Writing, result) : quon::sOk;
}

result_t FileReplacement::Commit() noexcept {
  if (descriptor_ < 0) return Fail(Stage::Writing, quon::ErrnoToResultCode(EBADF));
  // The data has to be on disk before the rename, or a crash could leave the final name on a file
  // with missing content. Output written in place is left out, since devices and fifos may not
  // support fsync.
  if (!inPlace_ && fsync(descriptor_) != 0) return Fail(Stage::Writing, quon::ErrnoToResultCode(errno));
  const int closed = close(descriptor_);
  // Cleared before the result is looked at, so that Discard does not close the same number again,
  // which might by then belong to another file.
  descriptor_ = -1;
  if (closed != 0) return Fail(Stage::Writing, quon::ErrnoToResultCode(errno));
  if (inPlace_) return quon::sOk;
  // Both names are in the same directory, so the rename replaces the entry in one step and readers
  // see either the old file or the new one.
  if (renameat(target_.Directory(), temporary_.c_str(), target_.Directory(), target_.Name()) != 0)
    return Fail(Stage::Writing, quon::ErrnoToResultCode(errno));
  // The name no longer stands for a temporary; clearing it keeps Discard from trying to unlink it.
  temporary_.clear();
  return quon::sOk;
}

result_t FileReplacement::ResolveTarget(const string8_t& path, bool followLinks, struct stat& existing,
                                        bool& exists) noexcept {
  try {
    std::string current(path.view());
    for (int hop = 0; hop <= kMostLinks && !current.empty(); ++hop) {
      // The resolver lets go of the previous path before name_ changes. name_ is a member, so the
      // text given to Resolve lives on after this call along with target_.
      target_.Release();
      name_ = current;
      const result_t resolved = target_.Resolve(name_.c_str(), name_.size());
      if (QUON_FAILED(resolved)) return resolved;
      // A missing entry is a success with `exists` false: the file will be created. That also
      // holds at the end of a followed link, where the file is created at the place the link
      // names.
      if (fstatat(target_.Directory(), target_.Name(), &existing, AT_SYMLINK_NOFOLLOW) != 0) {
        exists = false;
        return errno == ENOENT ? quon::sOk : quon::ErrnoToResultCode(errno);
      }
      exists = true;
      if (!S_ISLNK(existing.st_mode) || !followLinks) return quon::sOk;
      char link[4096];
      const ssize_t length = readlinkat(target_.Directory(), target_.Name(), link, sizeof link);
      if (length < 0) return quon::ErrnoToResultCode(errno);
      // readlinkat cuts a long target without an error, so a completely filled buffer may hold
      // only part of it and is refused.
      if (length == 0 || static_cast<std::size_t>(length) == sizeof link)
        return quon::ErrnoToResultCode(ENAMETOOLONG);
      current = FollowedPath(current, std::string(link, static_cast<std::size_t>(length)));
    }
    // An empty path never enters the loop and gives ENOENT; otherwise the links went past the
    // limit.
    return quon::ErrnoToResultCode(current.empty() ? ENOENT : ELOOP);
  } catch (const std::bad_alloc&) {
    return quon::errOutOfMemory;
  }
}

result_t FileReplacement::CreateTemporary(mode_t mode, const char* suffix) noexcept {
  try {
    const std::string name(target_.Name());
    for (int attempt = 0; attempt < 100; ++attempt) {
      temporary_ = suffix != nullptr ? name + suffix : FreshTemporaryName(name, attempt);
      // A fixed suffix allows one name only, so a leftover temporary is truncated and reused. A
      // fresh name must not exist yet, and a clash moves on to the next attempt number.
      const int exclusive = suffix != nullptr ? O_TRUNC : O_EXCL;
      descriptor_ = openat(target_.Directory(), temporary_.c_str(),
                           O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | exclusive, mode);
      if (descriptor_ >= 0) return quon::sOk;
      const int error = errno;
      // Discard unlinks whatever temporary_ names. After a failed open that file, if there is one,
      // was not made here and must stay.
      temporary_.clear();
      if (suffix != nullptr || error != EEXIST) return quon::ErrnoToResultCode(error);
    }
    return quon::ErrnoToResultCode(EEXIST);
  } catch (const std::bad_alloc&) {
    temporary_.clear();
    return quon::errOutOfMemory;
  }
}

result_t FileReplacement::OpenInPlace() noexcept {
  // Opened without O_CREAT or O_TRUNC because the entry exists and is no regular file. temporary_
  // stays empty, so Discard removes nothing.
  descriptor_ = openat(target_.Directory(), target_.Name(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor_ < 0) return Fail(Stage::Opening, quon::ErrnoToResultCode(errno));
  inPlace_ = true;
  return quon::sOk;
}

result_t FileReplacement::TakeOverAttributes(const struct stat& existing) noexcept {
  // The mask drops the file type and keeps the permission and special bits. Unlike the mode given
  // to openat, this one is not reduced by the creation mask.
  if (fchmod(descriptor_, existing.st_mode & 07777) != 0) return quon::ErrnoToResultCode(errno);
  struct stat own {};
  if (fstat(descriptor_, &own) != 0) return quon::ErrnoToResultCode(errno);
  if (own.st_uid == existing.st_uid && own.st_gid == existing.st_gid) return quon::sOk;
  return fchown(descriptor_, existing.st_uid, existing.st_gid) == 0 ? quon::sOk
                                                                    : quon::ErrnoToResultCode(errno);
}

// Returns the result it was given, so a failing step can clean up and return in one statement. The
// code is worked out before Discard runs, so errno changes made there do not alter it.
result_t FileReplacement::Fail(Stage stage, result_t result) noexcept {
  stage_ = stage;
  Discard();
  return result;
}

// Can be called again at any time, as each part is reset once it is dealt with. The unlink needs
// target_ to still hold the directory in which the temporary was made.
void FileReplacement::Discard() noexcept {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) unlinkat(target_.Directory(), temporary_.c_str(), 0);
  temporary_.clear();
  inPlace_ = false;
}

result_t GetFileStatus(int descriptor, FileStatus& status) noexcept {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return quon::ErrnoToResultCode(errno);
  CopyStatus(info, status);
  return quon::sOk;
}

result_t GetFileStatusWithFileSystem(int descriptor, FileStatus& status) noexcept {
  const result_t result = GetFileStatus(descriptor, status);
  if (quon::Failed(result)) return result;
  struct statfs info {};
  // If this fails, the other fields of `status` have already been filled.
  if (fstatfs(descriptor, &info) != 0) return quon::ErrnoToResultCode(errno);
  status.fileSystemType = static_cast<std::int64_t>(info.f_type);
  return quon::sOk;
}

int GetFileKind(std::uint32_t mode) noexcept {
  // The mask removes the permission bits before comparing: 040755 becomes 040000, a directory, and
  // gives 1.
  switch (mode & S_IFMT) {
    case S_IFDIR:
      return 1;
    case S_IFCHR:
      return 2;
    case S_IFBLK:
      return 3;
    case S_IFIFO:
      return 4;
    case S_IFLNK:
      return 5;
    case S_IFSOCK:
      return 6;
    default:
      return 0;
  }
}

// Whole identifiers are compared, not ranges or single bits, so a new format stays Unknown until
// it is listed here.
vesk::types::FileType::Type GetAppFileType(const std::uint32_t& format) noexcept {
  switch (format) {
    case 0x00529c9a:
    case 0x58b0b24c:
    case 0x8940e804:
      return vesk::types::FileType::Script;
    case 0xb731e6b2:
    case 0xd716cc51:
    case 0xea0395b2:
      return vesk::types::FileType::Executable;
    default:
      return vesk::types::FileType::Unknown;
  }
}

// Cuts at the last slash without tidying the path: "/a/b" gives "/a", "/a" gives "/", and "/a/"
// gives "/a". The root and a bare name have no parent and give an empty text.
string8_t GetParentPath(const string8_t& path) {
  const std::string_view text = path.view();
  if (text == "/") return {};
  const std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return string8_t("/");
  return string8_t(text.data(), slash);
}

string8_t GetLastPathComponent(const string8_t& path) {
  const std::string_view text = path.view();
  const std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return path;
  // A path that ends in a slash gives an empty text, as nothing follows the slash.
  return string8_t(text.data() + slash + 1, text.size() - slash - 1);
}

bool IsInsideDirectory(const string8_t& directory, const string8_t& path) {
  if (path.empty()) return false;
  std::string prefix(directory.view());
  // The closing slash makes the match end at a component: "/a/b" contains "/a/b/c" but not
  // "/a/bc". The root already ends in one and is left alone.
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  // The second test matters when the directory is written with a closing slash, as "/" is: the
  // path would then match its own prefix.
  return path.view().starts_with(prefix) && path.view() != directory.view();
}

string8_t MakeLongPathText(std::uint64_t device, std::uint64_t inode) {
  string8_t text(kLongPathMarker);
  const std::string tail = " (device: " + std::to_string(device) + ", inode: " + std::to_string(inode) + ")";
  text.append(tail.data(), tail.size());
  return text;
}

bool IsLongPathText(const string8_t& text) noexcept {
  // Testing the beginning is enough, since the device and inode numbers after the marker differ
  // from file to file.
  return text.view().starts_with(kLongPathMarker.view());
}

bool IsLongPathText(const string16_t& text) noexcept {
  return text.view().starts_with(kLongPathMarker16.view());
}

const string8_t& LongPathMarker() noexcept { return kLongPathMarker; }
const string16_t& LongPathMarker16() noexcept { return kLongPathMarker16; }

}  // namespace vesk::tools
