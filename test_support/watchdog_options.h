// The options with which the launcher runs the watchdog server under default settings, in order, as
// the launcher's, the watchdog server's and the whole-program tests all expect them.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The words of tests/e2e/watchdog_options.txt: from "--trace-level 0" to the memory limits, without
// the program, the "-d -e" and the starter that follow them. Throws std::runtime_error when the file
// cannot be read.
std::vector<std::string> DefaultWatchdogOptions();

}  // namespace test_support
