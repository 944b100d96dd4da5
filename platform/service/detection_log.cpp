// The detections of the service's scans.
#include "platform/service/detection_log.h"

#include <utility>

namespace service {

// Keeps a bounded queue under one mutex: Add drops the oldest detection once full, and List
// returns a copy that later additions don't touch.
void DetectionLog::Add(Detection detection) {
  std::lock_guard lock(mutex_);
  // With no capacity the size check below would pop from an empty deque.
  if (capacity_ == 0) return;
  if (detections_.size() == capacity_) detections_.pop_front();
  detections_.push_back(std::move(detection));
}

std::vector<Detection> DetectionLog::List() const {
  std::lock_guard lock(mutex_);
  return {detections_.begin(), detections_.end()};
}

}  // namespace service
