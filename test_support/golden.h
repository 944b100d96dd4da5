// Expected outputs kept in files beside the tests ("golden files").
#pragma once

#include <string>

namespace test_support {

// Compares `actual` with the file at `path`, byte for byte. A missing file is a failure. With the
// environment variable VELT_UPDATE_GOLDEN=1 the file is written with `actual` instead, so that a
// changed output is reviewed in the diff of the golden file.
void ExpectGolden(const std::string& path, const std::string& actual);

}  // namespace test_support
