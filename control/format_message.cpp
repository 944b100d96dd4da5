// Result codes as text for the messages of velt-control.
#include "control/format_message.h"
#include "vesk_common/messages/message_ids.h"

#include <sstream>

namespace vesk {

namespace {

const std::string& HexFailureMarker() {
  static const std::string marker = "09e9f25f-5162-469d-af78-9cdac3fdec39";
  return marker;
}

}  // namespace

std::string ResultCodeHexText(result_t code) {
  try {
    std::ostringstream stream;
    // The mask covers the whole base field, so the default decimal flag is cleared instead of
    // staying set beside hex.
    stream.setf(std::ios_base::hex | std::ios_base::showbase,
                std::ios_base::basefield | std::ios_base::showbase);
    // A negative int prints in hex as its unsigned bit pattern, so 0x80010100 gives "0x80010100";
    // showbase adds no prefix to zero.
    stream << static_cast<int>(code);
    return stream.str();
  } catch (...) {
    return HexFailureMarker();
  }
}

std::string ResultCodeText(result_t code) {
  return FormatMessage(msg::UnknownError1, 0, ResultCodeHexText(code));
}

}  // namespace vesk
