/*
 * Checks a test's output against a stored file, or rewrites that file when the environment asks
 * for it; every problem is a nonfatal failure, so the calling test runs on.
 */
#include "test_support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace test_support {

namespace {

bool UpdateRequested() {
  const char* value = std::getenv("VELT_UPDATE_GOLDEN");
  return value && std::strcmp(value, "1") == 0;
}

}  // namespace

void ExpectGolden(const std::string& path, const std::string& actual) {
  if (UpdateRequested()) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << actual;
    // Flushing here brings out write errors that the destructor would swallow; a failed open ends
    // here too.
    if (!file.flush()) ADD_FAILURE() << "cannot write the golden file " << path;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "missing golden file " << path << " (VELT_UPDATE_GOLDEN=1 writes it)";
    return;
  }
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "differs from the golden file " << path;
}

}  // namespace test_support
