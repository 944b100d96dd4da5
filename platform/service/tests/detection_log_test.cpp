// The detection log keeps the newest detections, oldest first, up to its capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/service/detection_log.h"

namespace service {
namespace {

std::vector<std::string> Paths(const DetectionLog& log) {
  std::vector<std::string> paths;
  for (const Detection& detection : log.List()) paths.push_back(detection.path);
  return paths;
}

TEST(DetectionLog, KeepsTheNewestUpToItsCapacity) {
  DetectionLog log(2);
  EXPECT_TRUE(log.List().empty());
  for (const char* path : {"/a", "/b", "/c"}) {
    Detection detection;
    detection.path = path;
    log.Add(detection);
  }
  EXPECT_EQ(Paths(log), (std::vector<std::string>{"/b", "/c"}));
}

}  // namespace
}  // namespace service
