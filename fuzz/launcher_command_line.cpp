// The launcher's command line, one word per line of the input.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "supervisor/arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words = fuzz::Words(data, size);
  words.insert(words.begin(), "launcher");
  try {
    const vesk::supervisor::Arguments arguments(words);
  } catch (const std::exception&) {
  }
  return 0;
}
