// velt-starter's scenario file.
#include <exception>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "platform/service/scenario.h"

// Feeds the input to the scenario parser as a stream; a standard exception is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(fuzz::Text(data, size));
  try {
    (void)service::ParseScenario(input);
  } catch (const std::exception&) {
  }
  return 0;
}
