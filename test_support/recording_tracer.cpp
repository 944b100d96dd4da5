// Recording tracer: buffers come from the C heap and grow keeping their bytes, as the real tracer's do.
#include "test_support/recording_tracer.h"

#include <cstdlib>

#include "quon/result/codes.h"

namespace test_support {

namespace {
constexpr std::uint32_t kGrowLevel = 1000;
constexpr quon::result_t kRefused = quon::errTraceLevelProhibited;
}  // namespace

std::uint32_t RecordingTracer::AddRef() { return static_cast<std::uint32_t>(++references_); }

std::uint32_t RecordingTracer::Release() { return static_cast<std::uint32_t>(--references_); }

quon::result_t RecordingTracer::QueryInterface(quon::iid_t iid, void** object) {
  if (iid != 0 && iid != quon::ITracer::IID) {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  AddRef();
  *object = static_cast<quon::ITracer*>(this);
  return quon::sOk;
}

quon::result_t RecordingTracer::ReserveRecord(std::uint32_t level, quon::TraceRecordHolder* holder,
                                              std::size_t size) {
  std::lock_guard lock(mutex_);
  // Noted before the decision, so refused requests appear in Reservations too.
  reservations_.push_back({level, size});
  // Level 1000 means growth only when the holder already has a buffer; with a null buffer it is
  // checked against maxLevel_ like any other level.
  bool growing = level == kGrowLevel && holder->buffer != nullptr;
  // Growth ignores maxLevel_: after AcceptUpTo(3) a record opened at level 3 can still grow at
  // 1000 unless RefuseGrowth is set.
  if (growing ? refuseGrowth_ : level > maxLevel_) return kRefused;
  char* buffer = static_cast<char*>(std::realloc(growing ? holder->buffer : nullptr, size));
  // When memory runs out, realloc leaves the old block allocated and holder->buffer still points
  // to it.
  if (!buffer) return quon::errOutOfMemory;
  holder->buffer = buffer;
  return quon::sOk;
}

quon::result_t RecordingTracer::SubmitRecord(char* buffer, std::size_t length) {
  std::lock_guard lock(mutex_);
  // Copied by length, so zero bytes inside survive; the buffer is then freed here and the caller
  // must not touch it again.
  records_.emplace_back(buffer, length);
  std::free(buffer);
  return quon::sOk;
}

std::vector<std::string> RecordingTracer::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<RecordingTracer::Reservation> RecordingTracer::Reservations() const {
  std::lock_guard lock(mutex_);
  return reservations_;
}

std::string RecordingTracer::Joined() const {
  std::string all;
  // Records() takes the lock and returns a copy, so Joined must not hold mutex_ itself.
  for (const auto& record : Records()) all += record + "\n";
  return all;
}

}  // namespace test_support
