// The launcher's package manifest and its version numbers.
#include <exception>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "supervisor/patch_manifest.h"

// Uses the input twice: as a stream for the description reader, outside the try block, and then
// whole as version numbers, where a standard exception means rejected input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::istringstream input(text);
  vesk::supervisor::PatchManifest manifest;
  (void)vesk::supervisor::ReadPatchDescription(input, manifest);
  try {
    (void)vesk::supervisor::ParseVersionNumbers(text);
  } catch (const std::exception&) {
  }
  return 0;
}
