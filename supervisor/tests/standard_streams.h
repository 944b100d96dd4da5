// Points the process's descriptors 1 and 2 at files of a temporary directory for one test and puts the
// originals back afterwards, so that log records and launcher redirections can be read as files.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <boost/filesystem.hpp>

namespace vesk::supervisor::testing {

class StandardStreams {
 public:
  StandardStreams()
      : directory_(boost::filesystem::temp_directory_path() /
                   boost::filesystem::unique_path("launcher-%%%%%%%%")) {
    boost::filesystem::create_directories(directory_);
    savedOutput_ = ::dup(STDOUT_FILENO);
    savedError_ = ::dup(STDERR_FILENO);
  }

  ~StandardStreams() {
    Restore();
    boost::system::error_code ignored;
    boost::filesystem::remove_all(directory_, ignored);
  }

  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Descriptor `descriptor` writes to `name` in the temporary directory from now on.
  void Redirect(int descriptor, const std::string& name) {
    const int file = ::open(Path(name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::dup2(file, descriptor);
    ::close(file);
  }

  // The originals back; safe to call more than once.
  void Restore() {
    if (savedOutput_ == -1) return;
    ::dup2(savedOutput_, STDOUT_FILENO);
    ::dup2(savedError_, STDERR_FILENO);
    ::close(savedOutput_);
    ::close(savedError_);
    savedOutput_ = savedError_ = -1;
  }

  boost::filesystem::path Path(const std::string& name) const { return directory_ / name; }

  std::string Read(const std::string& name) const {
    std::ifstream file(Path(name).string());
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

 private:
  boost::filesystem::path directory_;
  int savedOutput_ = -1;
  int savedError_ = -1;
};

}  // namespace vesk::supervisor::testing
