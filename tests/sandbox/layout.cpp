// Fills the sandbox's own directory and places files and builds into the product trees.
#include "tests/sandbox/layout.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace sandbox {
namespace {

const char* const kStandInNames[] = {"systemctl", "service", "chkconfig", "iptables", "ip6tables",
                                     "dpkg",      "rpm",     "groupadd",  "groupdel", "gpasswd"};

// What shell test scripts need; none of these names is a stand-in.
const char* const kUtilityNames[] = {
    "sh",    "bash",  "cat",    "cp",    "mv",       "rm",       "ln",     "ls",      "mkdir",
    "rmdir", "touch", "chmod",  "chown", "readlink", "realpath", "stat",   "test",    "true",
    "false", "echo",  "printf", "sleep", "kill",     "env",      "grep",   "sed",     "awk",
    "cut",   "tr",    "wc",     "head",  "tail",     "sort",     "uniq",   "diff",    "cmp",
    "find",  "xargs", "id",     "date",  "basename", "dirname",  "mktemp", "timeout", "od",
    "tee",   "seq",   "expr",   "ps",    "pgrep",    "pkill",    "flock",  "uname",   "setpriv"};

// Searched in this order; the first directory with an executable of the name wins.
const char* const kHostBinDirs[] = {"/usr/bin", "/bin", "/usr/sbin", "/sbin"};

void CopyFile(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
  // Set explicitly, so that a target that already existed also ends up with the source's mode.
  fs::permissions(to, fs::status(from).permissions());
}

void AppendFile(std::ofstream& out, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read scenario " + file);
  // The added newline keeps the last line of one scenario from running into the first line of the
  // next when a file does not end in one.
  out << in.rdbuf() << '\n';
}

int RunAndWait(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow from the strings in arguments, which must stay unchanged until execv has
  // run.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child == 0) {
    // execv does not search PATH, so the first argument must be the path of the program.
    execv(argv[0], argv.data());
    // _exit leaves out the exit handlers and the stdio buffers inherited from the parent, which
    // would otherwise be written twice.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  // A child killed by signal 9 gives 128 + 9 = 137, so InstallBuildTrees sees a killed cmake as a
  // failure too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

std::vector<std::string> ProductTrees() {
  std::vector<std::string> trees = {"/opt",
                                    "/var/opt",
                                    "/var/log",
                                    "/run",
                                    "/etc/init.d",
                                    "/lib/modules",
                                    "/lib/systemd/system",
                                    "/usr/lib/systemd/system",
                                    "/etc/systemd/system"};
  // Usually a link to /run; a real directory needs its own tmpfs.
  if (!fs::is_symlink("/var/run")) trees.push_back("/var/run");
  return trees;
}

void InstallToolStandIns(const std::string& program) {
  // Also creates kSandboxDir as the parent. The journal below and the file of WriteScenario need
  // it, because an ofstream makes no directories, so this runs before WriteScenario.
  fs::create_directories(kToolsDir);
  std::ofstream(fs::path(kSandboxDir) / "journal");
  if (program.empty()) return;
  const fs::path copy = fs::path(kToolsDir) / "tool_standin";
  CopyFile(program, copy);
  // The relative target resolves in the link's own directory, kToolsDir. A name that already
  // exists makes create_symlink throw, so this works once per fresh directory.
  for (const char* name : kStandInNames) fs::create_symlink("tool_standin", fs::path(kToolsDir) / name);
}

void LinkUtilities() {
  fs::create_directories(kUtilitiesDir);
  for (const char* name : kUtilityNames) {
    for (const char* dir : kHostBinDirs) {
      const fs::path host = fs::path(dir) / name;
      // A utility found in none of the directories is left out without an error, and a test that
      // calls it finds no such command.
      if (access(host.c_str(), X_OK) == 0) {
        fs::create_symlink(host, fs::path(kUtilitiesDir) / name);
        // Needed because /bin is often a link to /usr/bin: the second match would try to create
        // the same link again and throw.
        break;
      }
    }
  }
}

void WriteScenario(const std::vector<std::string>& files) {
  std::ofstream out(fs::path(kSandboxDir) / "scenario", std::ios::binary);
  for (const std::string& file : files) AppendFile(out, file);
  // The stream keeps its error state, so a failed open above is reported here. With no files the
  // scenario is left empty.
  if (!out) throw std::runtime_error("cannot write the scenario");
}

void CopyIntoSandbox(const std::vector<std::pair<std::string, std::string>>& copies) {
  // Copies run in order, so of two with the same target the later one stays.
  for (const auto& [from, to] : copies) CopyFile(from, to);
}

void InstallBuildTrees(const std::string& cmake, const std::vector<std::string>& buildDirs) {
  for (const std::string& dir : buildDirs) {
    // cmake must be a full path; it may be empty only when buildDirs is, since the loop then runs
    // nothing. The first failing tree stops the rest.
    if (RunAndWait({cmake, "--install", dir}) != 0)
      throw std::runtime_error("cmake --install " + dir + " failed");
  }
}

std::string PlaceInit(InitSystem init) {
  // Systemd gives /tmp/sandbox/init/lib/systemd/systemd, any other value
  // /tmp/sandbox/init/sbin/init.
  const fs::path copy =
      fs::path(kSandboxDir) / "init" / (init == InitSystem::Systemd ? "lib/systemd/systemd" : "sbin/init");
  // The link leads to the running program, so process 1 is this same binary, started again with
  // the flag that main checks first.
  CopyFile("/proc/self/exe", copy);
  // Replaces the mode CopyFile took over with 0755, so a runner built as 0700 can still be read
  // and executed by other accounts inside.
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  return copy.string();
}

}  // namespace sandbox
