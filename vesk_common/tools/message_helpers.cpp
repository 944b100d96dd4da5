#include "vesk_common/tools/message_helpers.h"

#include "vesk_common/messages/message_ids.h"

namespace vesk {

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
      return TrMessage(msg::MdrBlobInfoNoLicense);
    case 1:
      return TrMessage(msg::MdrBlobInfoValid);
    case 2:
      return TrMessage(msg::MdrBlobInfoExpired);
    case 3:
      return TrMessage(msg::MdrBlobInfoCorrupted);
    default:
      return TrMessage();
  }
}

}  // namespace vesk
