// The recording child of the spawning tests: prints its environment, its open descriptors and its
// identity, one item a line, and exits 0.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

int main() {
  for (char** entry = environ; *entry != nullptr; ++entry) std::printf("env %s\n", *entry);
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return 1;
  const int own = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
    std::printf("fd %s\n", entry->d_name);
  }
  closedir(listing);
  std::printf("uid %u %u\ngid %u %u\n", getuid(), geteuid(), getgid(), getegid());
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
  getgroups(static_cast<int>(groups.size()), groups.data());
  std::string line = "groups";
  for (gid_t group : groups) line += " " + std::to_string(group);
  std::printf("%s\n", line.c_str());
  return 0;
}
