// Sets the process time zone for one test and puts the previous one back, so local times are fixed.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vesk::supervisor::testing {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* current = std::getenv("TZ")) saved_ = current;
    Set(zone);
  }
  ~ScopedTimeZone() {
    if (saved_) {
      Set(saved_->c_str());
    } else {
      unsetenv("TZ");
      tzset();
    }
  }

  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static void Set(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace vesk::supervisor::testing
