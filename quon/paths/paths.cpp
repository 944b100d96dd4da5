// Path texts in UTF-16 and the status of long paths, walked through directory descriptors.
#include "quon/paths/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"

namespace quon {

namespace {

using types::string16_t;

constexpr char16_t kSeparator = u'/';
constexpr std::size_t kWindowBytes = 4096;
constexpr std::size_t kLongestDirectStat = kWindowBytes - 1;

// --- lexical normalisation ---

enum class Component { Skip, Parent, Name };

Component Classify(const char16_t* text, std::size_t length) {
  if (length == 0 || (length == 1 && text[0] == u'.')) return Component::Skip;
  if (length == 2 && text[0] == u'.' && text[1] == u'.') return Component::Parent;
  return Component::Name;
}

// Builds the normal form leftwards at the end of the buffer it reads from. Every byte of output stands
// where input has already been read, because each kept component or separator is paid for by input at
// least as long to its right; unmatched ".." of a relative path are paid for the same way.
class BackwardWriter {
 public:
  BackwardWriter(char16_t* text, std::size_t size) : text_(text), size_(size), write_(size) {}

  bool Empty() const { return write_ == size_; }
  std::size_t Start() const { return write_; }
  std::size_t Length() const { return size_ - write_; }

  void PutComponent(const char16_t* component, std::size_t length) {
    if (!Empty()) text_[--write_] = kSeparator;
    write_ -= length;
    std::memmove(text_ + write_, component, length * sizeof(char16_t));
  }
  void PutSeparator() { text_[--write_] = kSeparator; }
  void PutDot() { text_[--write_] = u'.'; }

 private:
  char16_t* text_;
  std::size_t size_;
  std::size_t write_;
};

// Walks components from the last to the first; returns how many ".." found nothing to remove.
std::size_t KeepComponents(const char16_t* text, std::size_t size, BackwardWriter& out) {
  std::size_t pendingParents = 0;
  std::size_t end = size;
  while (end > 0) {
    std::size_t start = end;
    while (start > 0 && text[start - 1] != kSeparator) --start;
    switch (Classify(text + start, end - start)) {
      case Component::Skip:
        break;
      case Component::Parent:
        ++pendingParents;
        break;
      case Component::Name:
        if (pendingParents > 0)
          --pendingParents;
        else
          out.PutComponent(text + start, end - start);
        break;
    }
    end = start > 0 ? start - 1 : 0;
  }
  return pendingParents;
}

// --- long path status ---

// Holds the directory that the next piece is relative to; AT_FDCWD is never closed.
class DirectoryDescriptor {
 public:
  DirectoryDescriptor() = default;
  DirectoryDescriptor(const DirectoryDescriptor&) = delete;
  DirectoryDescriptor& operator=(const DirectoryDescriptor&) = delete;
  ~DirectoryDescriptor() { Close(); }

  int Get() const { return descriptor_; }
  void Reset(int descriptor) {
    Close();
    descriptor_ = descriptor;
  }

 private:
  void Close() {
    if (descriptor_ != AT_FDCWD) ::close(descriptor_);
    descriptor_ = AT_FDCWD;
  }

  int descriptor_ = AT_FDCWD;
};

result_t StatAt(int directory, const char* name, struct stat& status) {
  if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0) return sOk;
  return ErrnoToResultCode(errno);
}

char* LastSeparator(char* window, std::size_t length) {
  for (std::size_t i = length; i > 0; --i)
    if (window[i - 1] == '/') return window + i - 1;
  return nullptr;
}

// Opens the directory piece that ends at the last "/" of the window and moves `offset` past it.
result_t OpenNextPiece(const char* path, std::size_t& offset, char* window, DirectoryDescriptor& directory) {
  std::memcpy(window, path + offset, kWindowBytes);
  char* separator = LastSeparator(window, kWindowBytes);
  if (!separator) return errFileNotFound;
  *separator = '\0';
  // O_DIRECTORY keeps a FIFO or device among the pieces from blocking or acting on the open.
  const int descriptor = ::openat(directory.Get(), window, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return ErrnoToResultCode(errno);
  directory.Reset(descriptor);
  offset += static_cast<std::size_t>(separator - window) + 1;
  // A rest that began with "/" would be resolved from the root instead of the opened directory.
  while (path[offset] == '/') ++offset;
  return sOk;
}

}  // namespace

result_t GetCurrentDirectory(string16_t& destination) noexcept {
  char buffer[kWindowBytes];
  if (!::getcwd(buffer, sizeof buffer)) return ErrnoToResultCode(errno);
  return DecodeUtf8ToUtf16(buffer, std::strlen(buffer), destination);
}

result_t MakeAbsolutePath(string16_t& path) {
  if (path.empty()) return errInvalidPathName;
  if (path[0] != kSeparator) {
    string16_t directory;
    const result_t result = GetCurrentDirectory(directory);
    if (QUON_FAILED(result)) return result;
    const std::size_t length = directory.size();
    const bool addSeparator = length != 0 && directory[length - 1] != kSeparator;
    path.resize_extra_at(nullptr, length + (addSeparator ? 1 : 0), 0, 0);
    std::memcpy(path.data(), directory.data(), length * sizeof(char16_t));
    if (addSeparator) path[length] = kSeparator;
  }
  NormalizePath(path);
  return sOk;
}

void NormalizePath(string16_t& path) noexcept {
  const std::size_t size = path.size();
  if (size == 0) return;
  char16_t* text = path.data();
  const bool absolute = text[0] == kSeparator;
  BackwardWriter out(text, size);
  std::size_t pendingParents = KeepComponents(text, size, out);
  if (absolute) {
    out.PutSeparator();
  } else {
    for (; pendingParents > 0; --pendingParents) out.PutComponent(u"..", 2);
    if (out.Empty()) out.PutDot();
  }
  const std::size_t length = out.Length();
  std::memmove(text, text + out.Start(), length * sizeof(char16_t));
  path.resize(length);
}

string16_t JoinPath(const string16_t& first, const string16_t& second) {
  string16_t result;
  const std::size_t total = first.size() + second.size() + 1;
  if (total > string16_t::inline_capacity) result.reserve_extra(nullptr, total);
  result.append(first);
  if (second.empty()) return result;
  if (!result.empty() && result[result.size() - 1] != kSeparator) result.push_back(kSeparator);
  result.append(second);
  return result;
}

result_t LStatLongPath(const char* path, struct stat& status) noexcept {
  if (!path) return errInvalidArgument;
  const std::size_t length = std::strlen(path);
  if (length <= kLongestDirectStat) return StatAt(AT_FDCWD, path, status);

  const std::unique_ptr<char[]> window(new (std::nothrow) char[kWindowBytes]);
  if (!window) return errOutOfMemory;
  DirectoryDescriptor directory;
  std::size_t offset = 0;
  while (length - offset >= kWindowBytes) {
    const result_t result = OpenNextPiece(path, offset, window.get(), directory);
    if (QUON_FAILED(result)) return result;
  }
  std::memcpy(window.get(), path + offset, length - offset + 1);
  return StatAt(directory.Get(), window.get(), status);
}

}  // namespace quon
