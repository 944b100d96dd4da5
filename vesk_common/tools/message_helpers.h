// Small builders of user-visible texts: the text form of a GUID and the message naming the state of the
// detection-and-response configuration blob.
#pragma once

#include <cstdint>

#include "quon/containers/guid.h"
#include "quon/messages/tr_message.h"
#include "quon/strings/string.h"

namespace vesk {

// 36 characters, 8-4-4-4-12 lower-case hexadecimal digits of the bytes in stored order.
quon::types::string16_t GuidToString(const quon::guid_t& guid);

// 0 not loaded, 1 valid, 2 expired, 3 corrupted; any other state gives the empty message.
TrMessage MdrBlobStatusMessage(std::uint32_t state);

}  // namespace vesk
