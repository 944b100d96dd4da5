// An ITracer that keeps every submitted record as text, for tests of tracing code.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "quon/base/interfaces.h"

namespace test_support {

class RecordingTracer : public quon::ITracer {
 public:
  struct Reservation {
    std::uint32_t level;
    std::size_t size;
  };

  RecordingTracer() = default;
  RecordingTracer(const RecordingTracer&) = delete;
  RecordingTracer& operator=(const RecordingTracer&) = delete;

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  quon::result_t QueryInterface(quon::iid_t iid, void** object) override;
  quon::result_t ReserveRecord(std::uint32_t level, quon::TraceRecordHolder* holder,
                               std::size_t size) override;
  quon::result_t SubmitRecord(char* buffer, std::size_t length) override;

  // Levels above `level` are refused when a record is opened.
  void AcceptUpTo(std::uint32_t level) { maxLevel_ = level; }
  // Growth requests (level 1000) are refused from now on.
  void RefuseGrowth(bool refuse = true) { refuseGrowth_ = refuse; }

  std::vector<std::string> Records() const;
  std::vector<Reservation> Reservations() const;
  std::string Joined() const;  // all records, one per line
  long References() const { return references_; }

 private:
  std::atomic<long> references_{0};
  std::uint32_t maxLevel_ = 0xffffffff;
  bool refuseGrowth_ = false;
  mutable std::mutex mutex_;
  std::vector<std::string> records_;
  std::vector<Reservation> reservations_;
};

}  // namespace test_support
