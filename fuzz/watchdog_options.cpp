// The watchdog server's command line, one word per line of the input, and its durations.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "platform/watchdog/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)watchdog::ParseOptions(fuzz::Words(data, size));
  } catch (const std::exception&) {
  }
  try {
    (void)watchdog::ParseDuration(fuzz::Text(data, size));
  } catch (const std::exception&) {
  }
  return 0;
}
