// Appending to the fixed message buffer.
#include "quon/text/message_buffer.h"

#include <cstring>

namespace quon {

void AppendToMessageBuffer(MessageBuffer& buffer, const char* text) {
  if (text == nullptr) return;
  const unsigned room = buffer.Room();
  const std::size_t count = strnlen(text, room);
  const unsigned end = MessageBuffer::capacity - room;
  std::memcpy(buffer.bytes.data() + end, text, count);
  buffer.bytes[end + count] = '\0';
  buffer.bytes[MessageBuffer::capacity] = static_cast<char>(room - count);
}

}  // namespace quon
