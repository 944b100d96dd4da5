// Credentials masked in a traced command line or settings line.
#include "fuzz/fuzz_input.h"
#include "vesk_common/settings/mask_credentials.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)vesk::tools::MaskCredentials(fuzz::Text(data, size));
    return 0;
}
