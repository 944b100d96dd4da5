// The scan's descriptor walk. Every object is first opened as a path descriptor (O_PATH), which reads
// nothing and has no side effect even on a device; only what the caller may read is then opened for
// reading, through the descriptor itself, so that what is read is what was checked.
#include "platform/service/scan_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace service {
namespace {

// With O_PATH, O_NOFOLLOW does not fail on a symbolic link as the last name but opens the link
// itself, so the fstat that follows can report it as a link.
constexpr int kPathFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

Found KindOf(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return Found::File;
  if (S_ISDIR(status.st_mode)) return Found::Directory;
  if (S_ISLNK(status.st_mode)) return Found::Link;
  return Found::Other;
}

// The object of a path descriptor opened for reading: the very object, whatever its name names now.
int Reopen(int pathFd, Found kind) {
  // Needs /proc mounted; without it the open fails and OpenEntry answers Failed.
  const std::string self = "/proc/self/fd/" + std::to_string(pathFd);
  // O_NOFOLLOW must stay out of these flags: the /proc entry is itself a link, and the open has to
  // go through it to reach the object.
  const int flags =
      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (kind == Found::Directory ? O_DIRECTORY : 0);
  return ::open(self.c_str(), flags);
}

}  // namespace

// Works in two steps: a path descriptor to learn the kind and check the caller's rights, then a
// reading descriptor made from it. A caller sees an open `fd` only with File or Directory.
Opened OpenEntry(int directory, const char* name, const CallerIdentity& caller) {
  Opened opened;
  remoting::UniqueFd path(::openat(directory, name, kPathFlags));
  if (!path || ::fstat(path.Get(), &opened.status) != 0) return opened;
  opened.found = KindOf(opened.status);
  // Links and other kinds go back with `status` filled in but no descriptor.
  if (opened.found != Found::File && opened.found != Found::Directory) return opened;
  // A directory needs both rights, since listing it takes read and opening its entries takes
  // search; one with read permission alone comes back Denied.
  const int needed = opened.found == Found::Directory ? R_OK | X_OK : R_OK;
  if (!CallerMayUse(caller, path.Get(), opened.status, needed)) {
    opened.found = Found::Denied;
    return opened;
  }
  // This open runs with the process's own rights, so it has to come after the check of the
  // caller's. It can still fail for a file the caller may read.
  opened.fd = remoting::UniqueFd(Reopen(path.Get(), opened.found));
  if (!opened.fd) opened.found = Found::Failed;
  return opened;
}

// For "/var//log/a.txt" the loop steps through "var" and "log" and stops with the name "a.txt",
// which it does not open. Repeated and trailing slashes are skipped, so "/var/log/" gives the
// directory of "/var" and the name "log". A relative or empty path stays Failed.
Parent OpenParent(const std::string& path, const CallerIdentity& caller) {
  Parent parent;
  if (path.empty() || path.front() != '/') return parent;
  parent.directory = remoting::UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  std::size_t start = path.find_first_not_of('/');
  while (parent.directory && start != std::string::npos) {
    // Without a further slash find gives npos, which min turns into the end of the path.
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string name = path.substr(start, end - start);
    const std::size_t next = path.find_first_not_of('/', end);
    if (next == std::string::npos) {
      parent.name = name;
      break;
    }
    // The search right on the current directory is checked before the next component is looked up
    // in it, so a caller learns nothing about names below a directory closed to it.
    struct stat status {};
    if (::fstat(parent.directory.Get(), &status) != 0) return parent;
    if (!CallerMayUse(caller, parent.directory.Get(), status, X_OK)) {
      parent.found = Found::Denied;
      return parent;
    }
    remoting::UniqueFd below(::openat(parent.directory.Get(), name.c_str(), kPathFlags));
    if (!below || ::fstat(below.Get(), &status) != 0) return parent;
    if (!S_ISDIR(status.st_mode)) {
      parent.found = S_ISLNK(status.st_mode) ? Found::Link : Found::Failed;
      return parent;
    }
    parent.directory = std::move(below);
    start = next;
  }
  if (!parent.directory) return parent;
  if (parent.name.empty()) parent.name = ".";
  struct stat status {};
  if (::fstat(parent.directory.Get(), &status) != 0) return parent;
  // The loop leaves before checking the directory that holds the last name, so its search right is
  // checked here.
  parent.found =
      CallerMayUse(caller, parent.directory.Get(), status, X_OK) ? Found::Directory : Found::Denied;
  return parent;
}

bool EntryNames(int directory, std::vector<std::string>* names) {
  // A fresh open of "." rather than a dup: a dup would share its read position with `directory`,
  // and a path descriptor could not be read at all. Once fdopendir succeeds, closedir closes this
  // descriptor and the caller's stays open.
  const int own = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return false;
  DIR* stream = ::fdopendir(own);
  if (stream == nullptr) {
    ::close(own);
    return false;
  }
  names->clear();
  // readdir returns null both at the end and on an error, and only errno tells them apart, so it
  // must be zero before the loop.
  errno = 0;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  const bool complete = errno == 0;
  ::closedir(stream);
  std::sort(names->begin(), names->end());
  return complete;
}

bool OnVirtualFileSystem(int fd) {
  struct statfs system {};
  if (::fstatfs(fd, &system) != 0) return false;
  return system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC;
}

// With a limit of 100000 the first read asks for 65536 bytes and, if it gets them, the second for
// 34464. Short reads just go round again, and a file shorter than the limit is a success.
bool ReadHead(int fd, std::size_t limit, std::string* data) {
  data->clear();
  char buffer[65536];
  while (data->size() < limit) {
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit - data->size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    data->append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool CallerMayRemove(int directory, const char* name, const struct stat& file, const CallerIdentity& caller) {
  struct stat place {};
  struct stat now {};
  if (::fstat(directory, &place) != 0 || ::fstatat(directory, name, &now, AT_SYMLINK_NOFOLLOW) != 0)
    return false;
  // Device and inode together identify a file, so a name that was replaced after the file was
  // opened is refused.
  if (now.st_dev != file.st_dev || now.st_ino != file.st_ino) return false;
  if (!CallerMayUse(caller, directory, place, W_OK | X_OK)) return false;
  const bool sticky = (place.st_mode & S_ISVTX) != 0;
  return !sticky || caller.uid == 0 || caller.uid == file.st_uid || caller.uid == place.st_uid;
}

}  // namespace service
