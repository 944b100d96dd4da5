// Every bound the transport puts on a peer, in one place: what one local client may cost the service
// in memory, threads, descriptors and time before it is refused or cut off. The README lists them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "quon/remoting/request_bound.h"

namespace remoting::limits {

// Longest payload of one frame; a longer announced length breaks the connection.
inline constexpr std::uint32_t kMaxFramePayload = 16u << 20;
// Longest payload of a request the server reads from a client (answers to the client may be longer);
// it is the framework's published bound, which callers with bulk data check before they send.
inline constexpr std::uint32_t kMaxRequestPayload = quon::remoting::kMaxRequestPayload;
// Once a frame has begun, the rest of it must arrive within this time or the connection is broken. A
// frame's buffer grows with the bytes that arrived, never ahead of them to the announced length.
inline constexpr std::chrono::milliseconds kPartialFrameDeadline{10000};

// Structures, vectors and optional values inside one another: deeper values are refused as invalid
// data, before the decoder's recursion can exhaust a thread's stack.
inline constexpr int kMaxNestingDepth = 64;

// Requests a server connection holds, read while a call of it ran, before nobody reads it until they
// ran; the bytes bound applies to the same queue (one request is always let in).
inline constexpr std::size_t kMaxPendingRequests = 32;
inline constexpr std::size_t kMaxPendingBytes = 4u << 20;

// Connections served at once; a client beyond them is closed at once. Of them, the last
// kKeptConnections go only to root and administrators, and one account other than root holds at most
// kMaxConnectionsPerAccount, so that no crowd of idle clients locks out those who mend the product.
inline constexpr std::size_t kMaxConnections = 128;
inline constexpr std::size_t kKeptConnections = 16;
inline constexpr std::size_t kMaxConnectionsPerAccount = kMaxConnections / 4;
// A connection that has sent no whole request this long after it was accepted is closed: an idle
// socket holds a slot no longer than a frame begun may take.
inline constexpr std::chrono::milliseconds kFirstRequestDeadline = kPartialFrameDeadline;
// The bytes that the unfinished frames of all a server's connections hold together; the frame whose
// growth would pass it breaks its connection.
inline constexpr std::size_t kPartialFramesBudget = 64u << 20;
// After accept failed for lack of descriptors or memory the server waits this long and tries again.
inline constexpr std::chrono::milliseconds kAcceptBackOff{100};

}  // namespace remoting::limits
