// Trace files: record buffers from the C heap, one line per record, size and count limits.
#include "platform/app_core/file_tracer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/app_core/file_system.h"
#include "platform/app_core/trace_line_format.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"

namespace app_core::platform {
namespace {

// Turns trace records into lines of numbered log files. A caller reserves a buffer with
// ReserveRecord, may grow it, and gives it up to SubmitRecord, which builds the line, frees the
// buffer and passes the line to WriteLine. WriteLine holds the mutex while it changes files, opens
// and writes, because the descriptor, index and size must change together. The options are
// constant and are read without the lock.
std::string FilePathFor(const TraceFileOptions& options, std::uint64_t index) {
  std::string path = options.directory;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + options.filePrefix + std::to_string(index) + ".log";
}

}  // namespace

TraceFileOptions MakeTraceFileOptions(const loader::ApplicationParameters& parameters) {
  TraceFileOptions options;
  // The default options have enabled set to false, so this return means no tracing.
  if (!parameters.TraceFile || !parameters.TraceFile->Enabled) return options;
  const loader::TraceFileSettings& settings = *parameters.TraceFile;
  options.enabled = true;
  options.level = settings.Level;
  options.directory = quon::ConvertUtf16ToUtf8(settings.Directory);
  options.filePrefix = quon::ConvertUtf16ToUtf8(settings.FilePrefix);
  options.lineFormat = quon::ToStdString(parameters.TraceLineFormat);
  options.maxFileSize = settings.MaxFileSize;
  options.maxFileCount = settings.MaxFileCount;
  // A prefix naming another directory would write outside the trace directory.
  if (options.filePrefix.find('/') != std::string::npos || options.directory.empty()) options.enabled = false;
  return options;
}

FileTracer::FileTracer(TraceFileOptions options) : options_(std::move(options)) {}

FileTracer::~FileTracer() {
  if (fd_ >= 0) close(fd_);
}

// With a configured level of 5, levels 0 to 5 pass and 6 is refused.
bool FileTracer::Accepts(std::uint32_t level) const { return options_.enabled && level <= options_.level; }

// A growth keeps the record's first bytes (realloc); a refused growth leaves the old buffer in place.
result_t FileTracer::ReserveRecord(std::uint32_t level, quon::TraceRecordHolder* holder, std::size_t size) {
  if (!holder || size == 0) return quon::errInvalidArgument;
  // Growth is tested before the level filter because this value marks a request for more room in a
  // record already admitted, not a level of its own.
  if (level == quon::traceLevelGrow) {
    if (!holder->buffer) return quon::errInvalidArgument;
    void* grown = std::realloc(holder->buffer, size);
    if (!grown) return quon::errOutOfMemory;
    holder->buffer = static_cast<char*>(grown);
    return quon::sOk;
  }
  if (!Accepts(level)) return quon::errTraceLevelProhibited;
  // SubmitRecord releases this with free, so it must come from malloc or realloc and not from new.
  holder->buffer = static_cast<char*>(std::malloc(size));
  return holder->buffer ? quon::sOk : quon::errOutOfMemory;
}

result_t FileTracer::SubmitRecord(char* buffer, std::size_t length) {
  if (!buffer) return quon::errInvalidArgument;
  std::string line;
  // Building the line can throw; catching here lets the buffer be freed on this path too. A
  // non-null buffer belongs to this call whatever the result.
  try {
    AppendTraceLinePrefix(line, options_.lineFormat, CurrentTraceLineContext());
    line.append(buffer, length);
    // The empty test must come first, since back() needs at least one character.
    if (line.empty() || line.back() != '\n') line += '\n';
  } catch (...) {
    std::free(buffer);
    return quon::errOutOfMemory;
  }
  std::free(buffer);
  WriteLine(line);
  return quon::sOk;
}

std::string FileTracer::CurrentFilePath() const {
  std::lock_guard lock(mutex_);
  return FilePathFor(options_, fileIndex_);
}

// The file is created owner-only whatever the umask is, and never through a symbolic link.
bool FileTracer::OpenCurrentFile() {
  // The helpers below take no lock; WriteLine already holds the mutex, which is not recursive.
  if (fd_ >= 0) return true;
  if (!CreateDirectories(options_.directory)) return false;
  const std::string path = FilePathFor(options_, fileIndex_);
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return false;
  struct stat status {};
  // Checking the descriptor and not the path makes the test apply to the very file that was
  // opened.
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  // An existing file is appended to, so its present length counts towards the limit.
  fileSize_ = static_cast<std::uint64_t>(status.st_size);
  return true;
}

void FileTracer::MoveToNextFile() {
  close(fd_);
  fd_ = -1;
  ++fileIndex_;
  // With a count of 3, moving to index 3 removes file 0 and leaves 1 and 2 beside the new one. The
  // comparison also keeps the unsigned subtraction below from wrapping.
  if (options_.maxFileCount != 0 && fileIndex_ >= options_.maxFileCount)
    unlink(FilePathFor(options_, fileIndex_ - options_.maxFileCount).c_str());
}

// A line longer than the size limit still goes whole into a file of its own.
void FileTracer::WriteLine(const std::string& line) {
  std::lock_guard lock(mutex_);
  // With a limit of 1000 and 900 bytes in the file, a line of 100 still fits and one of 101 moves
  // on. An empty file is never left, which lets an overlong line in.
  if (fd_ >= 0 && options_.maxFileSize != 0 && fileSize_ != 0 &&
      fileSize_ + line.size() > options_.maxFileSize)
    MoveToNextFile();
  // The line is dropped when no file can be opened; the descriptor stays negative, so the next
  // line tries again.
  if (!OpenCurrentFile()) return;
  if (WriteAll(fd_, line.data(), line.size())) fileSize_ += line.size();
}

}  // namespace app_core::platform
