// Mount operations that give the sandbox its private view of the host's file system.
#include "tests/sandbox/mounts.h"

#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace sandbox {
namespace {

// Wraps mount(2) and builds up the view inside a mount namespace: propagation is cut, host mounts
// turn read-only, then tmpfs, overlay and bind mounts open chosen places for writing. Failed
// mounts end in an exception that carries errno. The order of calls matters, because IsPrivate
// takes write access as the sign of a sandbox directory, which holds only once MakeHostReadOnly
// has run. Trees about to be covered are reached afterwards through an O_PATH descriptor and
// /proc/self/fd, so /proc must be mounted at that time.
[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

void Mount(const char* source, const std::string& target, const char* type, unsigned long flags,
           const std::string& data = {}) {
  if (mount(source, target.c_str(), type, flags, data.empty() ? nullptr : data.c_str()) != 0)
    ThrowErrno("mount " + std::string(type ? type : "") + " on " + target);
}

// Mount points in /proc/self/mountinfo escape blanks and a few other bytes as \ooo.
std::string UnescapeMountPoint(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Three digits must follow the backslash: "\040" is read in base 8 as 32, a blank, and the
    // digits are skipped.
    if (text[i] == '\\' && i + 3 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> ListMountPoints() {
  std::ifstream info("/proc/self/mountinfo");
  if (!info) ThrowErrno("open /proc/self/mountinfo");
  std::vector<std::string> points;
  std::string line;
  while (std::getline(info, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (fields >> id >> parent >> device >> root >> point) points.push_back(UnescapeMountPoint(point));
  }
  // Mounts stacked on one directory repeat its path, and one entry is enough for the callers.
  // Sorting also puts a parent such as /run before /run/lock.
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

// The slash check keeps siblings apart: /process starts with /proc but is not below it, while
// /proc/sys is. `base` is expected without a trailing slash.
bool IsUnder(const std::string& path, const std::string& base) {
  return path == base ||
         (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/');
}

// A bind remount must repeat the locked flags of the mount, or the kernel refuses it.
unsigned long KeptFlags(const std::string& point) {
  struct statvfs status {};
  if (statvfs(point.c_str(), &status) != 0) ThrowErrno("statvfs " + point);
  // Turns the ST_ flags of statvfs into the MS_ flags of mount. ST_RDONLY is not carried over, so
  // the callers decide on read-only themselves.
  unsigned long flags = 0;
  if (status.f_flag & ST_NOSUID) flags |= MS_NOSUID;
  if (status.f_flag & ST_NODEV) flags |= MS_NODEV;
  if (status.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
  if (status.f_flag & ST_NOATIME) flags |= MS_NOATIME;
  if (status.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
  if (status.f_flag & ST_RELATIME) flags |= MS_RELATIME;
  return flags;
}

// The search starts at the parent: for /srv/a/b with only /srv present it returns /srv, with
// symbolic links resolved.
fs::path NearestExistingAncestor(const fs::path& path) {
  fs::path ancestor = path.parent_path();
  while (!fs::exists(ancestor)) ancestor = ancestor.parent_path();
  return fs::canonical(ancestor);
}

// Writes to `dir` go to a layer in the sandbox's scratch directory; the host's tree stays as it was.
void Overlay(const fs::path& dir, const fs::path& scratch, const std::string& layerName) {
  if (dir == "/") throw std::runtime_error("refusing to overlay /");
  const fs::path layer = scratch / layerName;
  // overlayfs needs both directories to exist before the mount and to lie on one file system.
  fs::create_directories(layer / "upper");
  fs::create_directories(layer / "work");
  Mount("overlay", dir.string(), "overlay", 0,
        "lowerdir=" + dir.string() + ",upperdir=" + (layer / "upper").string() +
            ",workdir=" + (layer / "work").string());
}

// Every host mount is read-only by now, so a writable directory is one of the sandbox's own.
bool IsPrivate(const fs::path& dir) { return access(dir.c_str(), W_OK) == 0; }

std::vector<std::string> MountPointsBelow(const std::string& dir) {
  std::vector<std::string> below;
  for (const std::string& point : ListMountPoints())
    if (point != dir && IsUnder(point, dir)) below.push_back(point);
  return below;
}

// A file mounted below `dir` (as containers mount /etc/hosts) is hidden by the overlay: its content
// is copied into the overlay's layer, so the private copy is whole and writable.
void CopyCoveredMounts(const std::string& dir, int covered, const std::vector<std::string>& points) {
  for (const std::string& point : points) {
    const fs::path source =
        "/proc/self/fd/" + std::to_string(covered) + "/" + fs::path(point).lexically_relative(dir).string();
    // Only regular files are copied; a directory mounted below `dir` is passed over. Overwriting
    // is needed because the overlay already shows the lower file that served as the mount point.
    if (fs::is_regular_file(source)) fs::copy_file(source, point, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

void MakeMountsPrivate() { Mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE); }

void MakeHostReadOnly() {
  for (const std::string& point : ListMountPoints()) {
    if (IsUnder(point, "/proc") || IsUnder(point, "/dev")) continue;
    // MS_REMOUNT with MS_BIND changes the flags of this one mount, not of the file system behind
    // it, so each mount point needs its own call.
    Mount(nullptr, point, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | KeptFlags(point));
  }
}

void MountProc() { Mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC); }

void MountTmpfs(const std::string& path) { Mount("tmpfs", path, "tmpfs", MS_NOSUID, "mode=0755"); }

void MountTmpfsKeeping(const std::string& path, const std::vector<std::string>& keep) {
  std::vector<fs::path> below;
  for (const std::string& dir : keep) {
    // weakly_canonical also accepts a path whose last parts do not exist. Directories outside
    // `path` need no bind, since the tmpfs does not cover them; `path` itself is dropped because
    // binding it back would hide the new tmpfs.
    const fs::path target = fs::weakly_canonical(dir);
    if (IsUnder(target.string(), path) && target != fs::path(path)) below.push_back(target);
  }
  // The covered tree stays reachable through a descriptor opened before the tmpfs goes over it.
  const int covered = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (covered < 0) ThrowErrno("open " + path);
  // From here on, names below `path` lead into the empty tmpfs. For /tmp and a kept /tmp/src, the
  // source is src below the descriptor and the target is a newly created /tmp/src.
  MountTmpfs(path);
  for (const fs::path& target : below) {
    const std::string source =
        "/proc/self/fd/" + std::to_string(covered) + "/" + target.lexically_relative(path).string();
    fs::create_directories(target);
    Mount(source.c_str(), target.string(), nullptr, MS_BIND | MS_REC);
    // Making a bind mount ignores the read-only flag, so it takes this second, remounting call.
    Mount(nullptr, target.string(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | KeptFlags(target.string()));
  }
  close(covered);
}

void MountPrivateCopy(const std::string& dir, const std::string& scratchDir) {
  const std::vector<std::string> below = MountPointsBelow(dir);
  // Opened before the overlay covers `dir`; a lookup by name afterwards would find the overlay and
  // not the files mounted below.
  const int covered = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (covered < 0) ThrowErrno("open " + dir);
  try {
    Overlay(dir, scratchDir, "copy" + fs::path(dir).filename().string());
    CopyCoveredMounts(dir, covered, below);
  } catch (...) {
    close(covered);
    throw;
  }
  close(covered);
}

void MountPrivateTrees(const std::vector<std::string>& paths, const std::string& scratchDir) {
  // Overlays first: an overlay mounted later would hide a tmpfs already mounted below it.
  int overlays = 0;
  for (const std::string& path : paths) {
    // Existence is tested anew for each path. For /srv/a and /srv/b with only a read-only /srv
    // present, the first puts an overlay on /srv; the second finds /srv writable and just creates
    // its directory.
    if (fs::exists(path)) continue;
    const fs::path ancestor = NearestExistingAncestor(path);
    if (!IsPrivate(ancestor)) Overlay(ancestor, scratchDir, "overlay" + std::to_string(overlays++));
    fs::create_directories(path);
  }
  std::vector<std::string> targets;
  // Resolved only now, because canonical fails on a missing path. Two names of one directory
  // collapse into one tmpfs.
  for (const std::string& path : paths) targets.push_back(fs::canonical(path).string());
  std::sort(targets.begin(), targets.end());
  targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  for (const std::string& target : targets) MountTmpfs(target);
}

void BindWritable(const std::string& path) {
  const std::string target = fs::canonical(path).string();
  // Binding the directory onto itself gives it a mount of its own, whose flags can change without
  // touching the mount around it.
  Mount(target.c_str(), target, nullptr, MS_BIND | MS_REC);
  Mount(nullptr, target, nullptr, MS_REMOUNT | MS_BIND | (KeptFlags(target) & ~MS_RDONLY));
}

void BringUpLoopback() {
  const int socketFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0) ThrowErrno("socket");
  struct ifreq request {};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // The current flags are read first, so that IFF_UP is added to them and does not replace them.
  const bool up = ioctl(socketFd, SIOCGIFFLAGS, &request) == 0 &&
                  (request.ifr_flags |= IFF_UP, ioctl(socketFd, SIOCSIFFLAGS, &request) == 0);
  // close may overwrite errno, so the value is kept for the exception.
  const int error = errno;
  close(socketFd);
  if (!up) {
    errno = error;
    ThrowErrno("bring up lo");
  }
}

}  // namespace sandbox
