// The watchdog server's pid file.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "platform/watchdog/pid_file.h"

// Writes the input to disk, then opens and reads it as a pid file; standard exceptions from either
// are accepted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputFile(data, size);
  try {
    watchdog::LockedPidFile file(path, false);
    (void)file.Read();
  } catch (const std::exception&) {
  }
  return 0;
}
