// A private directory per test, removed with everything in it afterwards, and the text form of times.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace service::store::testing {

// The text form of a time in events and backup records: local "%Y-%m-%d %H:%M:%S".
inline std::string LocalTime(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm local{};
  ::localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

class StoreDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velt-store-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }
  std::string DatabasePath() const { return PathOf("velt-starter.db"); }

  std::string directory_;
};

}  // namespace service::store::testing
