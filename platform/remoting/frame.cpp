// Frame header layout and reading whole frames from the socket.
#include "platform/remoting/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/remoting/socket.h"
#include "quon/remoting/results.h"

namespace remoting {
namespace {

void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return value;
}

// Room for many small frames per receive; a buffer grown for a large frame shrinks back to it.
constexpr std::size_t kReadBufferSize = 64 * 1024;

}  // namespace

void StampFrameHeader(FrameHeader header, std::vector<std::uint8_t>* frame) {
  header.length = static_cast<std::uint32_t>(frame->size() - kFrameHeaderSize);
  std::uint8_t* at = frame->data();
  PutU32(at, header.length);
  PutU32(at + 4, static_cast<std::uint32_t>(header.kind));
  PutU32(at + 8, header.callId);
  PutU32(at + 12, header.objectId);
  PutU32(at + 16, header.interfaceId);
  PutU32(at + 20, header.slot);
}

FrameHeader ParseFrameHeader(const std::uint8_t* bytes) {
  FrameHeader header;
  header.length = GetU32(bytes);
  header.kind = static_cast<FrameKind>(GetU32(bytes + 4));
  header.callId = GetU32(bytes + 8);
  header.objectId = GetU32(bytes + 12);
  header.interfaceId = GetU32(bytes + 16);
  header.slot = GetU32(bytes + 20);
  return header;
}

bool IsValidHeader(const FrameHeader& header) {
  const auto kind = static_cast<std::uint32_t>(header.kind);
  return header.length <= kMaxFramePayload && kind >= 1 && kind <= 4;
}

// Doubling keeps the copies few, and the buffer is never more than twice the bytes that arrived.
void FrameReader::Grow(std::size_t needed) {
  if (end_ < buffer_.size() || buffer_.size() >= needed) return;
  buffer_.resize(std::min(needed, std::max(kReadBufferSize, 2 * buffer_.size())));
}

result_t FrameReader::Fill(std::size_t needed) {
  if (end_ - begin_ >= needed) return quon::sOk;
  if (begin_ != 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() < kReadBufferSize) buffer_.resize(kReadBufferSize);
  // Waiting for the next frame has no bound; finishing one that has begun has.
  auto deadline = std::chrono::steady_clock::time_point::max();
  while (end_ < needed) {
    if (end_ > 0 && deadline == std::chrono::steady_clock::time_point::max())
      deadline = std::chrono::steady_clock::now() + partialFrameDeadline_;
    Grow(needed);
    std::size_t received = 0;
    const result_t got =
        ReceiveSome(fd_, buffer_.data() + end_, buffer_.size() - end_, spin_, &received, deadline);
    if (QUON_FAILED(got)) return got;
    end_ += received;
  }
  return quon::sOk;
}

result_t FrameReader::Next(Frame* frame) {
  const result_t head = Fill(kFrameHeaderSize);
  if (QUON_FAILED(head)) return head;
  frame->header = ParseFrameHeader(buffer_.data() + begin_);
  if (!IsValidHeader(frame->header) || frame->header.length > maxPayload_)
    return quon::remoting::errConnectionLost;
  const result_t body = Fill(kFrameHeaderSize + frame->header.length);
  if (QUON_FAILED(body)) return body;
  const std::uint8_t* payload = buffer_.data() + begin_ + kFrameHeaderSize;
  frame->payload.assign(payload, payload + frame->header.length);
  begin_ += kFrameHeaderSize + frame->header.length;
  if (begin_ == end_) {
    begin_ = end_ = 0;
    if (buffer_.size() > kReadBufferSize) {
      buffer_.resize(kReadBufferSize);
      buffer_.shrink_to_fit();
    }
  }
  return quon::sOk;
}

}  // namespace remoting
