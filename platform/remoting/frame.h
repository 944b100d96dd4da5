// The transport's frames: a fixed little-endian header followed by the payload.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The bytes that the unfinished frames of many connections may hold together. A frame that would take
// more than is left is refused: it is always the newest growth, so frames already held keep their room.
class PartialFrameBudget {
 public:
  explicit PartialFrameBudget(std::size_t bytes) : left_(bytes) {}
  bool Take(std::size_t bytes);
  void Give(std::size_t bytes) { left_.fetch_add(bytes, std::memory_order_relaxed); }
  std::size_t Left() const { return left_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::size_t> left_;
};

// Reads frames through a buffer of its own, so a run of small frames costs one receive, not two each.
// A frame longer than that buffer keeps its payload in pieces of exactly the bytes that arrived (never
// ahead of them to the announced length) until it is whole; a frame begun must be complete within
// `partialFrameDeadline` of its first byte, however many calls of Next it takes.
class FrameReader {
 public:
  using Clock = std::chrono::steady_clock;

  // `maxPayload`: a longer announced frame breaks the connection. `budget` (may be null) pays for the
  // payloads of long frames while they arrive.
  explicit FrameReader(int fd, std::uint32_t maxPayload = kMaxFramePayload,
                       std::chrono::milliseconds partialFrameDeadline = limits::kPartialFrameDeadline,
                       PartialFrameBudget* budget = nullptr)
      : fd_(fd), maxPayload_(maxPayload), partialFrameDeadline_(partialFrameDeadline), budget_(budget) {}
  ~FrameReader();
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  // Waits asleep until one whole frame arrived. errConnectionLost on close, a malformed header, a
  // frame left unfinished past its deadline or refused by the budget; errCallTimeout when `until`
  // passed first, with what arrived kept for the next call.
  result_t Next(Frame* frame, Clock::time_point until = Clock::time_point::max());
  // Whether a frame ever needed a payload of its own, whose memory the allocator may keep.
  bool HeldALongFrame() const { return heldALongFrame_; }
  // The receive timeout set on the socket (see ReceiveSome). Set before the first Next.
  void SetReceiveSlice(std::chrono::milliseconds slice) { slice_ = slice; }

 private:
  result_t Fill(std::size_t needed, Clock::time_point until);
  result_t ReadLongPayload(Clock::time_point until);
  bool AddPiece(const std::uint8_t* from, std::size_t arrived, std::size_t queued);
  void JoinPieces(std::vector<std::uint8_t>* payload);
  result_t Receive(std::uint8_t* into, std::size_t size, std::size_t* received, Clock::time_point until);

  int fd_;
  std::uint32_t maxPayload_;
  std::chrono::milliseconds partialFrameDeadline_;
  PartialFrameBudget* budget_;
  std::chrono::milliseconds slice_{0};
  std::vector<std::uint8_t> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  // The frame being read: its header once whole, and the payload of a long one as it arrived.
  std::optional<FrameHeader> header_;
  std::vector<std::vector<std::uint8_t>> pieces_;
  std::size_t piecesSize_ = 0;
  Clock::time_point frameDeadline_ = Clock::time_point::max();
  bool heldALongFrame_ = false;
};

}  // namespace remoting
