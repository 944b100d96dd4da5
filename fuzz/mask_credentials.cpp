// Credentials masked in a traced command line or settings line.
#include "vesk_common/settings/mask_credentials.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)vesk::tools::MaskCredentials(fuzz::Text(data, size));
  return 0;
}
