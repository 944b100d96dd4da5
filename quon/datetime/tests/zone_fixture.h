// Runs a test under a fixed time zone and the C.UTF-8 locale, and restores both afterwards.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <optional>
#include <string>

#include "quon/strings/string.h"

namespace quon::datetime::testing {

constexpr const char* kUtcZone = "UTC0";
constexpr const char* kCentralEuropeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kThreeHoursEastZone = "<+03>-3";

class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = std::getenv("TZ")) savedZone_ = zone;
    savedLocale_ = std::locale();
    std::locale::global(std::locale("C.UTF-8"));
    UseZone(kUtcZone);
  }

  void TearDown() override {
    if (savedZone_)
      setenv("TZ", savedZone_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    std::locale::global(savedLocale_);
  }

  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> savedZone_;
  std::locale savedLocale_;
};

// A calendar date and time of day with the other fields zero.
inline struct tm Calendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  struct tm time {};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

// The texts under test are ASCII, so each unit stands for one character.
inline std::string Narrow(const types::string16_t& text) {
  std::string narrow;
  for (char16_t unit : text) narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
  return narrow;
}

}  // namespace quon::datetime::testing
