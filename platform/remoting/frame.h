// The transport's frames: a fixed little-endian header followed by the payload.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/remoting/limits.h"
#include "quon/base/result.h"

namespace remoting {

enum class FrameKind : std::uint32_t {
  Call = 1,            // client to server
  Return = 2,          // server's answer to a call
  Callback = 3,        // server to an object the client exported
  CallbackReturn = 4,  // client's answer to a callback
};

struct FrameHeader {
  std::uint32_t length = 0;  // payload bytes after the header
  FrameKind kind = FrameKind::Call;
  std::uint32_t callId = 0;  // 0: one-way, no answer expected
  std::uint32_t objectId = 0;
  std::uint32_t interfaceId = 0;
  std::uint32_t slot = 0;
};

constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMaxFramePayload = limits::kMaxFramePayload;

// Writes the header into the first kFrameHeaderSize bytes of `frame`, taking the length from its size.
void StampFrameHeader(FrameHeader header, std::vector<std::uint8_t>* frame);
FrameHeader ParseFrameHeader(const std::uint8_t* bytes);
bool IsValidHeader(const FrameHeader& header);

struct Frame {
  FrameHeader header;
  std::vector<std::uint8_t> payload;
};

// Reads frames through a buffer of its own, so a run of small frames costs one receive, not two each.
// A frame's buffer grows with the bytes that arrived, never to the announced length ahead of them, and
// a frame begun must be complete within limits::kPartialFrameDeadline.
class FrameReader {
 public:
  // `spin`: how long each receive polls before it sleeps (see ReceiveSome).
  // `maxPayload`: a longer announced frame breaks the connection.
  explicit FrameReader(int fd, std::chrono::microseconds spin = {},
                       std::uint32_t maxPayload = kMaxFramePayload,
                       std::chrono::milliseconds partialFrameDeadline = limits::kPartialFrameDeadline)
      : fd_(fd), spin_(spin), maxPayload_(maxPayload), partialFrameDeadline_(partialFrameDeadline) {}

  // Blocks until one whole frame arrived; errConnectionLost on close, a malformed header or a frame
  // left unfinished past its deadline. The payload vector of `frame` is reused when it has room.
  result_t Next(Frame* frame);
  void SetSpin(std::chrono::microseconds spin) { spin_ = spin; }

 private:
  result_t Fill(std::size_t needed);
  void Grow(std::size_t needed);

  int fd_;
  std::chrono::microseconds spin_;
  std::uint32_t maxPayload_;
  std::chrono::milliseconds partialFrameDeadline_;
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace remoting
