// The watchdog server's trace file: one timestamped line per event, none at trace level 0.
#pragma once

#include <string>

namespace watchdog {

class Trace {
 public:
  Trace(int level, std::string file) : enabled_(level > 0 && !file.empty()), file_(std::move(file)) {}

  // A trace that cannot be written is dropped: tracing never stops the supervision.
  void Line(const std::string& text) const;

 private:
  bool enabled_;
  std::string file_;
};

}  // namespace watchdog
