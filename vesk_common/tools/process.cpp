// Facts about the running process.
#include "vesk_common/tools/process.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "quon/base/result.h"

namespace vesk::tools {

namespace {

constexpr std::size_t kLocaleNameLimit = 1024;
constexpr std::size_t kLinkBufferSize = 4096;
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// A locale outside the C library's archive ("C.UTF-8" is not in it) is looked for under the name as
// given, one failed open per category, before the normalised name its files have: asking for that
// name first finds them at once. The name as given is tried after it, as before.
bool SwitchLocale(const char* wanted) noexcept {
  try {
    const std::string normalised = NormalisedLocaleName(wanted);
    if (normalised != wanted && std::setlocale(LC_ALL, normalised.c_str()) != nullptr) return true;
  } catch (...) {
  }
  return std::setlocale(LC_ALL, wanted) != nullptr;
}

}  // namespace

std::string NormalisedLocaleName(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  const std::size_t end = std::min(name.find('@', dot), name.size());
  std::string codeset;
  bool digitsOnly = true;
  for (std::size_t index = dot + 1; index < end; ++index) {
    const auto letter = static_cast<unsigned char>(name[index]);
    if (std::isdigit(letter)) {
      codeset += static_cast<char>(letter);
    } else if (std::isalpha(letter)) {
      codeset += static_cast<char>(std::tolower(letter));
      digitsOnly = false;
    }
  }
  if (digitsOnly) codeset.insert(0, "iso");
  return name.substr(0, dot + 1) + codeset + name.substr(end);
}

result_t SetProcessLocale(const char* name) noexcept {
  const char* current = std::setlocale(LC_ALL, nullptr);
  if (current == nullptr || std::strlen(current) >= kLocaleNameLimit) return quon::eFail;
  // setlocale may overwrite the text it returned, so the old name is copied first.
  char previous[kLocaleNameLimit];
  std::strcpy(previous, current);

  const char* wanted = (name == nullptr || *name == '\0') ? "C" : name;
  if (!SwitchLocale(wanted)) return quon::eFail;
  if (setenv("LC_ALL", wanted, 1) != 0) {
    std::setlocale(LC_ALL, previous);
    return quon::eFail;
  }
  return quon::sOk;
}

namespace detail {

quon::types::string8_t ReadLinkTarget(const char* path, std::size_t bufferSize) {
  std::vector<char> buffer(bufferSize, '\0');
  const ssize_t length = readlink(path, buffer.data(), buffer.size());
  if (length < 1 || static_cast<std::size_t>(length) >= buffer.size())
    throw std::runtime_error(std::string("cannot read ") + path);
  return quon::types::string8_t(buffer.data(), static_cast<quon::types::string8_t::size_type>(length));
}

}  // namespace detail

quon::types::string8_t GetSelfExecutablePath() {
  return detail::ReadLinkTarget("/proc/self/exe", kLinkBufferSize);
}

std::string MakePidPrefix(const std::string& text) { return text + "." + std::to_string(getpid()) + "."; }

bool IsRoot() noexcept { return geteuid() == 0; }

std::int64_t GetMonotonicRawNanoseconds() noexcept {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_RAW, &now) != 0) return 0;
  return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

std::int64_t GetMonotonicRawSeconds() noexcept {
  return GetMonotonicRawNanoseconds() / kNanosecondsPerSecond;
}

}  // namespace vesk::tools
