// Network addresses, prefixes and address/mask pairs of the firewall and network commands.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "vesk_common/tools/address_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  try {
    (void)vesk::tools::ParseAddress(text);
  } catch (const std::exception&) {
  }
  try {
    (void)vesk::tools::ParseAddressPrefix(text);
  } catch (const std::exception&) {
  }
  try {
    (void)vesk::tools::ParseAddressWithMask(text);
  } catch (const std::exception&) {
  }
  return 0;
}
