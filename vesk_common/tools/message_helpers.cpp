#include "vesk_common/tools/message_helpers.h"

namespace vesk {

namespace {

// Catalogue numbers of the four blob states.
constexpr Msg mdrBlobInfoNoLicense = 212;
constexpr Msg mdrBlobInfoValid = 753;
constexpr Msg mdrBlobInfoExpired = 704;
constexpr Msg mdrBlobInfoCorrupted = 617;

}  // namespace

quon::types::string16_t GuidToString(const quon::guid_t& guid) {
  static constexpr char digits[] = "0123456789abcdef";
  quon::types::string16_t text;
  for (std::size_t i = 0; i < guid.bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back(u'-');
    text.push_back(static_cast<char16_t>(digits[guid.bytes[i] >> 4]));
    text.push_back(static_cast<char16_t>(digits[guid.bytes[i] & 0x0f]));
  }
  return text;
}

TrMessage MdrBlobStatusMessage(std::uint32_t state) {
  switch (state) {
    case 0:
      return TrMessage(mdrBlobInfoNoLicense);
    case 1:
      return TrMessage(mdrBlobInfoValid);
    case 2:
      return TrMessage(mdrBlobInfoExpired);
    case 3:
      return TrMessage(mdrBlobInfoCorrupted);
    default:
      return TrMessage();
  }
}

}  // namespace vesk
