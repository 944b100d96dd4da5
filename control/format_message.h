// Catalogue messages filled with positional arguments, and result codes written as text for error
// messages. Neither ever throws: an error report must not itself fail.
#pragma once

#include <string>

#include "localization/message_format.h"
#include "quon/base/result.h"

namespace vesk {

// FormatMessage(id, count, args...) is the formatting core's, declared in namespace vesk.

// "0x" and the code's bit pattern in lower-case hexadecimal, "0" for success; a marker text when the
// conversion fails.
std::string ResultCodeHexText(result_t code);

// "Unknown Error(<hex code>)" in the current language.
std::string ResultCodeText(result_t code);

}  // namespace vesk
