// Frame header layout and reading whole frames from the socket.
#include "platform/remoting/frame.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

// Room for many small frames per receive; a longer frame gets a payload of its own.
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

bool PartialFrameBudget::Take(std::size_t bytes) {
  std::size_t left = left_.load(std::memory_order_relaxed);
  do {
    if (left < bytes) return false;
  } while (!left_.compare_exchange_weak(left, left - bytes, std::memory_order_relaxed));
  return true;
}

FrameReader::~FrameReader() {
  if (budget_) budget_->Give(piecesSize_);
}

result_t FrameReader::Receive(std::uint8_t* into, std::size_t size, std::size_t* received,
                              Clock::time_point until) {
  // Waiting for the next frame has no bound of its own; finishing one that has begun has.
  if ((header_ || end_ > begin_) && frameDeadline_ == Clock::time_point::max())
    frameDeadline_ = Clock::now() + partialFrameDeadline_;
  const bool frameBound = frameDeadline_ <= until;
  const result_t got = ReceiveSome(fd_, into, size, received, frameBound ? frameDeadline_ : until, slice_);
  return got == quon::remoting::errCallTimeout && frameBound ? quon::remoting::errConnectionLost : got;
}

result_t FrameReader::Fill(std::size_t needed, Clock::time_point until) {
  if (end_ - begin_ >= needed) return quon::sOk;
  if (begin_ != 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() < kReadBufferSize) buffer_.resize(kReadBufferSize);
  while (end_ < needed) {
    std::size_t received = 0;
    const result_t got = Receive(buffer_.data() + end_, buffer_.size() - end_, &received, until);
    if (QUON_FAILED(got)) return got;
    end_ += received;
  }
  return quon::sOk;
}

// Keeps `bytes` more of the long frame's payload in a piece of exactly their size, so that an
// unfinished frame costs what arrived and nothing is copied while it grows; the budget pays for them,
// or the frame is refused. `arrived` of them are copied from `from`, the rest are read into the piece.
bool FrameReader::AddPiece(const std::uint8_t* from, std::size_t arrived, std::size_t queued) {
  if (budget_ && !budget_->Take(arrived + queued)) return false;
  std::vector<std::uint8_t>& piece = pieces_.emplace_back();
  piece.reserve(arrived + queued);
  piece.assign(from, from + arrived);
  piece.resize(arrived + queued);
  std::size_t direct = 0;
  if (queued > 0 && QUON_FAILED(ReceiveSome(fd_, piece.data() + arrived, queued, &direct, Clock::now())))
    direct = 0;
  if (direct < queued) {
    if (budget_) budget_->Give(queued - direct);
    piece.resize(arrived + direct);
  }
  piecesSize_ += piece.size();
  heldALongFrame_ = true;
  return true;
}

result_t FrameReader::ReadLongPayload(Clock::time_point until) {
  const std::size_t length = header_->length;
  if (piecesSize_ == 0 && end_ > begin_) {
    const std::size_t buffered = std::min(end_ - begin_, length);
    if (!AddPiece(buffer_.data() + begin_, buffered, 0)) return quon::remoting::errConnectionLost;
    begin_ += buffered;
  }
  if (buffer_.size() < kReadBufferSize) buffer_.resize(kReadBufferSize);
  while (piecesSize_ < length) {
    std::size_t received = 0;
    const result_t got =
        Receive(buffer_.data(), std::min(buffer_.size(), length - piecesSize_), &received, until);
    if (QUON_FAILED(got)) return got;
    // What arrived behind those bytes goes straight into the same piece.
    const std::size_t queued = std::min(QueuedBytes(fd_), length - piecesSize_ - received);
    if (!AddPiece(buffer_.data(), received, queued)) return quon::remoting::errConnectionLost;
  }
  return quon::sOk;
}

// The whole payload in one vector, the pieces given back as they are copied.
void FrameReader::JoinPieces(std::vector<std::uint8_t>* payload) {
  payload->clear();
  payload->reserve(piecesSize_);
  for (std::vector<std::uint8_t>& piece : pieces_) {
    payload->insert(payload->end(), piece.begin(), piece.end());
    if (budget_) budget_->Give(piece.size());
    std::vector<std::uint8_t>().swap(piece);
  }
  pieces_.clear();
  piecesSize_ = 0;
}

result_t FrameReader::Next(Frame* frame, Clock::time_point until) {
  if (!header_) {
    const result_t head = Fill(kFrameHeaderSize, until);
    if (QUON_FAILED(head)) return head;
    const FrameHeader header = ParseFrameHeader(buffer_.data() + begin_);
    if (!IsValidHeader(header) || header.length > maxPayload_) return quon::remoting::errConnectionLost;
    begin_ += kFrameHeaderSize;
    header_ = header;
  }
  const std::size_t length = header_->length;
  if (length <= kReadBufferSize) {
    const result_t body = Fill(length, until);
    if (QUON_FAILED(body)) return body;
    frame->payload.assign(buffer_.data() + begin_, buffer_.data() + begin_ + length);
    begin_ += length;
  } else {
    const result_t body = ReadLongPayload(until);
    if (QUON_FAILED(body)) return body;
    JoinPieces(&frame->payload);
  }
  frame->header = *std::exchange(header_, std::nullopt);
  frameDeadline_ = Clock::time_point::max();
  if (begin_ == end_) begin_ = end_ = 0;
  return quon::sOk;
}

}  // namespace remoting
