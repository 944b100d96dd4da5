// What the service's scans detected while it runs, kept for its threats provider.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace service {

// One object a scan found and what was done to it.
struct Detection {
  std::string path;
  std::string detectName;
  std::uint32_t detectType = 0;  // vesk::types::DetectType
  std::string taskName;
  std::string action;  // "Disinfect", "Remove" or "Skip"
  std::string state;   // "Removed", or "Active" while the object is still there
  std::int64_t seconds = 0;
};

// Shared by the scan tasks that add to it and the provider that reads it; oldest first. Any caller
// who may scan adds to it, so it keeps only the newest `capacity` detections.
class DetectionLog {
 public:
  static constexpr std::size_t kCapacity = 1000;

  explicit DetectionLog(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  void Add(Detection detection);
  std::vector<Detection> List() const;

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<Detection> detections_;
};

}  // namespace service
