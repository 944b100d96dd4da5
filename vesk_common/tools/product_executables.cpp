// The fixed program paths live in one function-local static, built on first use and shared by all threads.
#include "vesk_common/tools/product_executables.h"

#include <sys/stat.h>

#include "vesk_common/tools/long_path_calls.h"

namespace vesk::tools {

namespace {

using quon::types::string8_t;

// In the order the groups are tested.
struct ExecutablePaths {
  string8_t service{"/opt/quillmark/velt/libexec/velt"};
  string8_t control{"/opt/quillmark/velt/bin/velt-control"};
  string8_t gui{"/opt/quillmark/velt/libexec/velt-gui"};
  string8_t endpointAgent{"/opt/quillmark/wendra/sbin/nivo"};
  string8_t varnel{"/opt/quillmark/velt/bin/varnel"};
  string8_t categoriesChecker{"/opt/quillmark/velt/bin/categories_checker"};
  string8_t interpretersTest{"/opt/quillmark/velt/bin/ac_interpreters_test_urs"};
  string8_t managementAgent64{"/opt/quillmark/torbind64/sbin/torbind"};
  string8_t managementAgent{"/opt/quillmark/torbind/sbin/torbind"};
};

const ExecutablePaths& Paths() {
  static const ExecutablePaths paths;
  return paths;
}

}  // namespace

bool IsSameFile(const string8_t& path, const string8_t& otherPath) {
  struct stat status {};
  if (StatPath(path, status) != 0) return false;
  struct stat otherStatus {};
  if (StatPath(otherPath, otherStatus) != 0) return false;
  return status.st_dev == otherStatus.st_dev && status.st_ino == otherStatus.st_ino;
}

namespace detail {

bool IsSameFileAsAny(const string8_t& path, std::initializer_list<const string8_t*> candidates) {
  for (const string8_t* candidate : candidates) {
    if (IsSameFile(path, *candidate)) return true;
  }
  return false;
}

}  // namespace detail

bool IsServiceExecutable(const string8_t& path) { return IsSameFile(path, Paths().service); }

bool IsControlExecutable(const string8_t& path) { return IsSameFile(path, Paths().control); }

bool IsGuiExecutable(const string8_t& path) { return IsSameFile(path, Paths().gui); }

bool IsEndpointAgentExecutable(const string8_t& path) { return IsSameFile(path, Paths().endpointAgent); }

bool IsProductToolExecutable(const string8_t& path) {
  const ExecutablePaths& paths = Paths();
  return detail::IsSameFileAsAny(path, {&paths.varnel, &paths.categoriesChecker, &paths.interpretersTest});
}

bool IsManagementAgentExecutable(const string8_t& path) {
  const ExecutablePaths& paths = Paths();
  return detail::IsSameFileAsAny(path, {&paths.managementAgent64, &paths.managementAgent});
}

bool IsProductExecutable(const string8_t& path) {
  return IsServiceExecutable(path) || IsControlExecutable(path) || IsGuiExecutable(path) ||
         IsEndpointAgentExecutable(path) || IsProductToolExecutable(path) ||
         IsManagementAgentExecutable(path);
}

}  // namespace vesk::tools
