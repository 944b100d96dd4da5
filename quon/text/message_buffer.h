// A fixed 256-byte message buffer: up to 255 characters of text, the room left kept in the last byte.
#pragma once

#include <array>

namespace quon {

struct MessageBuffer {
  static constexpr unsigned char capacity = 255;

  MessageBuffer() { Clear(); }

  void Clear() {
    bytes.fill(0);
    bytes[capacity] = static_cast<char>(capacity);
  }
  // Zero-terminated: a full buffer's room byte is 0 and ends the text.
  const char* Text() const { return bytes.data(); }
  unsigned Room() const { return static_cast<unsigned char>(bytes[capacity]); }
  unsigned Length() const { return capacity - Room(); }

  std::array<char, 256> bytes;
};
static_assert(sizeof(MessageBuffer) == 256);

// Appends as much of `text` as fits; the rest is dropped. A null text appends nothing.
void AppendToMessageBuffer(MessageBuffer& buffer, const char* text);

}  // namespace quon
