// UTF-8 decoding, strict and replacing, and back.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "quon/encoding/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quon::types::string16_t decoded;
  if (quon::DecodeUtf8ToUtf16(reinterpret_cast<const char*>(data), size, decoded) == 0)
    (void)quon::ConvertUtf16ToUtf8Replacing(decoded);
  try {
    (void)quon::ConvertUtf16ToUtf8(quon::ConvertUtf8ToUtf16(fuzz::Text(data, size)));
  } catch (const std::exception&) {
  }
  // The same bytes read as UTF-16 units.
  (void)quon::ConvertUtf16ToUtf8Replacing(reinterpret_cast<const char16_t*>(data), size / 2);
  return 0;
}
