// Old log files are chosen by modification time; equal times keep the order of the listing.
#include "vesk_common/tools/log_files.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <vector>

#include "quon/exceptions/boundaries.h"

namespace vesk::tools {

namespace {

namespace fs = std::filesystem;

struct LogFile {
  fs::path path;
  fs::file_time_type modified;
  bool removed = false;
};

// The prefix is a file name, not a pattern: '.' in "velt-control.4242." must not stand for any character.
std::string EscapeForRegex(const std::string& text) {
  static const std::string special = R"(\^$.*+?()[]{}|)";
  std::string escaped;
  escaped.reserve(text.size() * 2);
  for (const char c : text) {
    if (special.find(c) != std::string::npos) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::vector<LogFile> ListLogFiles(const fs::path& directory, const std::regex& pattern) {
  std::vector<LogFile> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    if (!std::regex_match(entry.path().filename().string(), pattern)) continue;
    files.push_back({entry.path(), entry.last_write_time()});
  }
  std::stable_sort(files.begin(), files.end(),
                   [](const LogFile& a, const LogFile& b) { return a.modified < b.modified; });
  return files;
}

void Remove(LogFile& file, std::uint64_t& remaining) {
  fs::remove(file.path);
  file.removed = true;
  --remaining;
}

}  // namespace

result_t RemoveOldLogFiles(const quon::types::string8_t& directory, const std::string& prefix,
                           std::uint64_t keep) {
  try {
    const std::regex pattern("^" + EscapeForRegex(prefix) + "\\.([0-9]+)\\.(.*)\\.log$",
                             std::regex::ECMAScript);
    std::vector<LogFile> files =
        ListLogFiles(fs::path(std::string(directory.data(), directory.size())), pattern);
    if (files.size() <= keep) return quon::sFalse;
    std::uint64_t remaining = files.size() - keep;
    // A clock set back leaves files from the "future" that would otherwise never be the oldest.
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (LogFile& file : files) {
      if (remaining == 0) break;
      if (file.modified > now) Remove(file, remaining);
    }
    for (LogFile& file : files) {
      if (remaining == 0) break;
      if (!file.removed) Remove(file, remaining);
    }
    return quon::sOk;
  } catch (...) {
    return quon::CurrentExceptionToResult();
  }
}

}  // namespace vesk::tools
