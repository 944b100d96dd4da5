// Inputs of the fuzz targets.
#include "fuzz/fuzz_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fuzz {

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Empty lines inside the input stay as empty words, and only the one empty word left after the
// last separator is dropped: "a\n\nb\n" gives "a", "", "b". Empty input gives no words.
std::vector<std::string> Words(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n' || c == '\0')
      words.emplace_back();
    else
      words.back() += c;
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

const std::string& WorkDirectory() {
  static const std::string directory = [] {
    std::string pattern = "/tmp/velt-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no work directory");
    return pattern;
  }();
  // Registered after directory is constructed, so at exit the handler runs before that string is
  // destroyed and can still call WorkDirectory().
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(WorkDirectory(), ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return directory;
}

const std::string& InputFile(const std::uint8_t* data, std::size_t size) {
  static const std::string path = WorkDirectory() + "/input";
  // O_TRUNC keeps the tail of a longer earlier input out of this one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("no input file");
  for (std::size_t written = 0; written < size;) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return path;
}

}  // namespace fuzz
