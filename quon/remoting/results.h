// Result codes of the remote transport.
#pragma once

#include "quon/base/result.h"

namespace quon::remoting {

// The connection broke: every pending and later call on it ends with this code.
constexpr result_t errConnectionLost = MakeResult(0x80020223);
// No connection could be made (no socket, nobody listening, or the bound passed).
constexpr result_t errCannotConnect = MakeResult(0x80020221);
// The peer or its socket file is not trusted: not owned by the expected user, or writable by others.
constexpr result_t errPeerRefused = MakeResult(0x80020222);
// The peer did not answer one call within the call bound; the connection stays usable.
constexpr result_t errCallTimeout = MakeResult(0x80000221);

}  // namespace quon::remoting
