// The root locator's tracer: writes each record as one line (behind the expanded line prefix) into
// trace files "<directory>/<prefix><n>.log", moving on to the next file at the size limit and keeping
// at most the configured number of files. With tracing off it refuses every level.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "quon/app_core/records.h"
#include "quon/base/interfaces.h"
#include "quon/object/object.h"

namespace app_core::platform {

struct TraceFileOptions {
  bool enabled = false;
  std::uint32_t level = 0;  // records of this level and below are written
  std::string directory;
  std::string filePrefix;
  std::string lineFormat;
  std::uint64_t maxFileSize = 0;   // 0: no limit
  std::uint32_t maxFileCount = 0;  // 0: no limit
};

// Tracing stays off when the parameters hold no trace-file entry or it is not enabled.
TraceFileOptions MakeTraceFileOptions(const loader::ApplicationParameters& parameters);

class FileTracer final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::ITracer> {
 public:
  explicit FileTracer(TraceFileOptions options);
  ~FileTracer() override;

  result_t ReserveRecord(std::uint32_t level, quon::TraceRecordHolder* holder, std::size_t size) override;
  result_t SubmitRecord(char* buffer, std::size_t length) override;

  bool Accepts(std::uint32_t level) const;
  // The file the next line goes to.
  std::string CurrentFilePath() const;

 private:
  bool OpenCurrentFile();
  void MoveToNextFile();
  void WriteLine(const std::string& line);

  const TraceFileOptions options_;
  mutable std::mutex mutex_;
  int fd_ = -1;
  std::uint64_t fileIndex_ = 0;
  std::uint64_t fileSize_ = 0;
};

}  // namespace app_core::platform
