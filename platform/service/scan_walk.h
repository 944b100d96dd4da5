// How a scan reaches what it reads: by directory descriptors from "/" down, never through a symbolic
// link, deciding the caller's rights from the status of what was opened rather than from a name that
// may name something else by the time it is opened.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/remoting/socket.h"
#include "platform/service/caller_access.h"

namespace service {

enum class Found {
  File,       // a regular file, open for reading
  Directory,  // open for reading its entries and opening them
  Link,       // a symbolic link, not followed
  Other,      // a device, pipe or socket: never opened for reading
  Denied,     // the caller may not read it or search a directory on its way
  Failed,     // gone, or the system refused it
};

struct Opened {
  Found found = Found::Failed;
  remoting::UniqueFd fd;
  struct stat status {};
};

// `name` in `directory`, opened without following a link; a file the caller may read or a directory it
// may read and search comes back open, anything else as what it is.
Opened OpenEntry(int directory, const char* name, const CallerIdentity& caller);

// The directory that holds the last component of the absolute `path`, reached through directories the
// caller may search, none of them a link (Denied, Link or Failed otherwise), with that component's name
// ("." when `path` is "/").
struct Parent {
  Found found = Found::Failed;
  remoting::UniqueFd directory;
  std::string name;
};
Parent OpenParent(const std::string& path, const CallerIdentity& caller);

// The entries of `directory` but "." and "..", sorted; false when they cannot be read.
bool EntryNames(int directory, std::vector<std::string>* names);

// Whether the open object lies on /proc or /sys, which scans never enter.
bool OnVirtualFileSystem(int fd);

// Up to `limit` first bytes of the open file; false on a read error.
bool ReadHead(int fd, std::size_t limit, std::string* data);

// Whether `caller` may remove `name` from `directory` (write and search rights there, and in a sticky
// directory ownership of the file or the directory), and `name` still is the file of `file`.
bool CallerMayRemove(int directory, const char* name, const struct stat& file, const CallerIdentity& caller);

}  // namespace service
