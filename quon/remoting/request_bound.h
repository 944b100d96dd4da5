// The longest request a caller may send to the service over the transport: the service breaks the
// connection of a peer whose request is longer, so a caller that sends bulk data checks it first.
#pragma once

#include <cstdint>

namespace quon::remoting {

// Payload bytes of one request frame, the frame header not counted.
inline constexpr std::uint32_t kMaxRequestPayload = 4u << 20;

}  // namespace quon::remoting
