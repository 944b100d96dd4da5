// velt-sandbox: runs a command as root in private mount, PID and network namespaces, with empty
// product trees and stand-ins of the system tools, so whole-program tests never reach the host.
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sandbox/init.h"
#include "tests/sandbox/layout.h"
#include "tests/sandbox/mounts.h"
#include "tests/sandbox/options.h"

namespace fs = std::filesystem;

namespace {

// CTest reports a test that exits with this code as skipped.
constexpr int kSkipped = 77;
constexpr int kUsageError = 64;
constexpr int kSetupFailed = 70;

const char* const kInitFlag = "--as-init";

// Variables passed through from the caller; everything else is dropped.
const char* const kKeptVariables[] = {"LANG",
                                      "LC_ALL",
                                      "TERM",
                                      "TZ",
                                      "ASAN_OPTIONS",
                                      "UBSAN_OPTIONS",
                                      "CTEST_OUTPUT_ON_FAILURE",
                                      "VELT_UPDATE_GOLDEN"};

// CI sets VELT_REQUIRE_SANDBOX=1 so that a test it could not run fails instead of passing as skipped.
bool SandboxRequired() {
  const char* required = std::getenv("VELT_REQUIRE_SANDBOX");
  return required != nullptr && std::string_view(required) == "1";
}

// VELT_UPDATE_GOLDEN=1 asks the tests to rewrite their golden files, which lie in the read-only source tree.
bool UpdatingGoldenFiles() {
  const char* update = std::getenv("VELT_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

int Skip(const std::string& reason) {
  if (SandboxRequired()) {
    std::fprintf(stderr, "velt-sandbox: cannot make the sandbox: %s\n", reason.c_str());
    return kSetupFailed;
  }
  std::printf("velt-sandbox: SKIPPED: %s\n", reason.c_str());
  std::fflush(stdout);
  return kSkipped;
}

std::string FindOnHostPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const fs::path candidate = fs::path(dirs.substr(0, colon)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
  }
  return {};
}

// velt-control unloads the application-core library before it exits; the leak checker's walk of the
// thread-local blocks of an unloaded library crashes, so it scans no thread-local storage inside. The
// caller's own options come first and may add to these.
std::string LeakCheckerOptions() {
  std::string options = "LSAN_OPTIONS=";
  if (const char* caller = std::getenv("LSAN_OPTIONS"); caller && *caller)
    options += std::string(caller) + ":";
  return options + "use_tls=0:print_suppressions=0";
}

std::vector<std::string> CommandEnvironment(const sandbox::Options& options) {
  std::vector<std::string> environment = {std::string("PATH=") + sandbox::kSandboxPath, "HOME=/root",
                                          std::string("SANDBOX=") + sandbox::kSandboxDir,
                                          LeakCheckerOptions()};
  for (const char* name : kKeptVariables)
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  environment.insert(environment.end(), options.environment.begin(), options.environment.end());
  return environment;
}

void PrepareFileSystem(const sandbox::Options& options, const std::string& cmake) {
  sandbox::MakeMountsPrivate();
  sandbox::MakeHostReadOnly();
  sandbox::MountProc();
  sandbox::MountTmpfsKeeping("/tmp", options.keep);
  sandbox::MountTmpfs("/dev/shm");
  const std::string scratch = std::string(sandbox::kSandboxDir) + "/scratch";
  // The account files and the rest of the host's configuration: what the product or a test changes
  // there (a role grant through gpasswd) stays inside, whichever gpasswd runs.
  sandbox::MountPrivateCopy("/etc", scratch);
  sandbox::MountPrivateTrees(sandbox::ProductTrees(), scratch);
  for (const std::string& dir : options.writable) sandbox::BindWritable(dir);
  if (UpdatingGoldenFiles())
    for (const std::string& dir : options.golden)
      if (fs::is_directory(dir)) sandbox::BindWritable(dir);
  // cmake --install records what it installed in the build tree.
  for (const std::string& dir : options.installs) sandbox::BindWritable(dir);
  sandbox::InstallToolStandIns(options.toolProgram);
  sandbox::LinkUtilities();
  sandbox::WriteScenario(options.scenarios);
  sandbox::CopyIntoSandbox(options.copies);
  sandbox::InstallBuildTrees(cmake, options.installs);
  fs::create_directories(sandbox::kWorkDir);
}

// Runs in the first process of the new PID namespace; on success it becomes the init copy.
int SetUpAndExecInit(const sandbox::Options& options, const std::string& cmake) {
  try {
    PrepareFileSystem(options, cmake);
    sandbox::BringUpLoopback();
    const std::string init = sandbox::PlaceInit(options.init);
    std::vector<std::string> environment = CommandEnvironment(options);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(init.c_str()), const_cast<char*>(kInitFlag)};
    for (const std::string& word : options.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    if (chdir(sandbox::kWorkDir) != 0) throw std::runtime_error("chdir " + std::string(sandbox::kWorkDir));
    execve(init.c_str(), argv.data(), envp.data());
    std::fprintf(stderr, "velt-sandbox: cannot run %s: %s\n", init.c_str(), std::strerror(errno));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velt-sandbox: setting up failed: %s\n", error.what());
  }
  return kSetupFailed;
}

volatile sig_atomic_t childPid = 0;

// The namespace ends with its process 1, which follows its parent; killing the child is the clean-up.
void KillChild(int) {
  if (childPid > 0) kill(childPid, SIGKILL);
}

int WaitForChild(pid_t child) {
  childPid = child;
  struct sigaction action {};
  action.sa_handler = KillChild;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      std::perror("velt-sandbox: waitpid");
      return kSetupFailed;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs in a child of the caller, so the caller never joins the new PID namespace: a process whose
// namespace has lost its process 1 cannot fork any more, not even the sanitizers' helper threads.
[[noreturn]] void RunKeeper(const sandbox::Options& options, const std::string& cmake) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (unshare(CLONE_NEWNS | CLONE_NEWPID | CLONE_NEWNET) != 0)
    _exit(Skip(std::string("cannot create namespaces: ") + std::strerror(errno)));
  const pid_t child = fork();
  if (child < 0) {
    std::perror("velt-sandbox: fork");
    _exit(kSetupFailed);
  }
  if (child == 0) {
    // A runner killed from outside (a CTest timeout) takes the whole namespace with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    _exit(SetUpAndExecInit(options, cmake));
  }
  _exit(WaitForChild(child));
}

int RunSandbox(const sandbox::Options& options) {
  if (geteuid() != 0) return Skip("whole-program tests need root (CI runs them as root)");
  std::string cmake;
  if (!options.installs.empty() && (cmake = FindOnHostPath("cmake")).empty()) {
    std::fprintf(stderr, "velt-sandbox: cmake not found for --install\n");
    return kUsageError;
  }
  std::fflush(nullptr);
  const pid_t keeper = fork();
  if (keeper < 0) {
    std::perror("velt-sandbox: fork");
    return kSetupFailed;
  }
  if (keeper == 0) RunKeeper(options, cmake);
  return WaitForChild(keeper);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == kInitFlag) {
    if (argc < 3) return kUsageError;
    return sandbox::RunAsInit(argv + 2);
  }
  try {
    return RunSandbox(sandbox::ParseOptions(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velt-sandbox: %s\n%s", error.what(), sandbox::kUsage);
    return kUsageError;
  }
}
