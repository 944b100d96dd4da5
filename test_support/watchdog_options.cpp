// Reads the launcher's default watchdog options from the one file that the whole-program tests read too.
#include "test_support/watchdog_options.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

std::vector<std::string> DefaultWatchdogOptions() {
  std::ifstream in(VELT_WATCHDOG_OPTIONS_FILE);
  if (!in) throw std::runtime_error("cannot read " VELT_WATCHDOG_OPTIONS_FILE);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

}  // namespace test_support
