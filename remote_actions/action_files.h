// Files and event text that many actions share: reading a whole file, writing the file of an output
// option, and writing one event as key=value lines.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "quon/base/allocator.h"
#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

using FileBytes = quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator>;

// What ReadFileBytes reports for a file that cannot be opened or read.
inline constexpr result_t kFileReadFailed = quon::MakeResult(0xA04C001B);

// The whole file, bytes unchanged, for paths of any length. A file that cannot be opened or read to its
// end, or that ends before the size it had when it was opened (or no path), leaves `out` as it was.
// Never throws.
result_t ReadFileBytes(const char* path, FileBytes& out) noexcept;

// The file of an output option, replaced whole by what its stream took once Commit is called; until
// then, and after any failure, the file holds what it held (tools::FileReplacement). A path that takes
// no output file throws InvalidPathException "Invalid path to file: '<path>'"; a failed write, at once
// or at Commit, "Cannot write to file: <path>".
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::ostream& Stream();
  void Commit();

 private:
  class Buffer;
  std::string path_;
  std::unique_ptr<Buffer> buffer_;
  std::ostream stream_{nullptr};
};

// `text` as the whole content of the file, through OutputFile.
void WriteOutputFile(const std::string& path, const std::string& text);

// The event as key=value lines, the last one ended too. Nothing is flushed.
std::ostream& EventToStream(std::ostream& stream, const Event& event);

}  // namespace vesk::remote_actions
