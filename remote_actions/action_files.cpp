// Whole-file reading, output files of --file options, and the event text of waiting actions.
#include "remote_actions/action_files.h"

#include <exception>
#include <utility>

#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/event_text.h"
#include "vesk_common/tools/file_operations.h"
#include "vesk_common/tools/long_path_calls.h"

namespace vesk::remote_actions {

result_t ReadFileBytes(const char* path, FileBytes& out) noexcept {
  if (path == nullptr) return kFileReadFailed;
  try {
    std::string text;
    if (QUON_FAILED(tools::ReadWholeFile(quon::types::string8_t(path), text))) return kFileReadFailed;
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.data());
    FileBytes bytes;
    bytes.insert(bytes.end(), first, first + text.size());
    out = std::move(bytes);
    return quon::sOk;
  } catch (const std::exception&) {
    return kFileReadFailed;
  }
}

// Hands what the stream takes to the replacement in blocks; the first failure ends the stream.
class OutputFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(const std::string& path) {
    opened_ = file_.Begin(quon::types::string8_t(path.data(), path.size()), 0666, nullptr,
                          tools::FileReplacement::Target::CallersOutput);
    setp(block_, block_ + sizeof block_);
  }
  bool Opened() const { return QUON_SUCCEEDED(opened_); }
  // An existing file that cannot be replaced is a failed write; any other refusal, a bad path.
  bool RefusedPath() const { return file_.FailedAt() == tools::FileReplacement::Stage::Opening; }
  // Everything written reached the temporary, which then took the file's place.
  bool Commit() { return sync() == 0 && QUON_SUCCEEDED(file_.Commit()); }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  int sync() override {
    if (failed_) return -1;
    failed_ = QUON_FAILED(file_.Write(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(block_, block_ + sizeof block_);
    return failed_ ? -1 : 0;
  }

 private:
  tools::FileReplacement file_;
  result_t opened_ = quon::sOk;
  bool failed_ = false;
  char block_[65536];
};

OutputFile::OutputFile(const std::string& path) : path_(path), buffer_(std::make_unique<Buffer>(path)) {
  if (!buffer_->Opened())
    throw InvalidPathException(buffer_->RefusedPath() ? FormatMessage(msg::InvalidPath1, 0, path)
                                                      : FormatMessage(msg::CannotWriteToFile, 0, path));
  stream_.rdbuf(buffer_.get());
}

OutputFile::~OutputFile() = default;

std::ostream& OutputFile::Stream() { return stream_; }

void OutputFile::Commit() {
  if (!stream_.good() || !buffer_->Commit())
    throw InvalidPathException(FormatMessage(msg::CannotWriteToFile, 0, path_));
}

void WriteOutputFile(const std::string& path, const std::string& text) {
  OutputFile file(path);
  file.Stream() << text;
  file.Commit();
}

std::ostream& EventToStream(std::ostream& stream, const Event& event) {
  tools::FormatEvent(event, tools::kEventKeyValueLines, stream);
  return stream;
}

}  // namespace vesk::remote_actions
