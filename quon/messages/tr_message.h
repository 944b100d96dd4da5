// Translatable messages: a catalogue number with its positional arguments, rendered into text only
// when shown, in the user's language.
#pragma once

#include <cstdint>

#include "quon/base/allocator.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace vesk {

// Catalogue number of a user-visible message; 0 names no message.
using Msg = std::uint32_t;

struct TrMessageArgument;

using TrMessageArguments = quon::types::vector_t<TrMessageArgument, quon::abi_v1_allocator>;

struct TrMessage {
  TrMessage() noexcept = default;
  explicit TrMessage(Msg messageId) noexcept : id(messageId) {}
  // Arguments are then kept in blocks of `allocator`.
  TrMessage(Msg messageId, const quon::abi_v1_allocator& allocator) noexcept
      : id(messageId), arguments(allocator) {}

  TrMessage(const TrMessage&) = default;
  TrMessage& operator=(const TrMessage&) = default;
  // The argument block and its allocator reference change hands; the source is left an empty list.
  TrMessage(TrMessage&& other) noexcept : id(other.id) { arguments.swap(other.arguments); }
  TrMessage& operator=(TrMessage&& other) noexcept;
  ~TrMessage() = default;

  Msg id = 0;
  TrMessageArguments arguments;
};

// Normally exactly one of the two is present; the text wins when both are.
struct TrMessageArgument {
  TrMessageArgument() noexcept = default;
  explicit TrMessageArgument(const string8_t& argumentText) : text(argumentText) {}
  explicit TrMessageArgument(TrMessage nested) noexcept : message(std::move(nested)) {}

  quon::optional<string8_t> text;
  quon::optional<TrMessage> message;
};

inline TrMessage& TrMessage::operator=(TrMessage&& other) noexcept {
  if (this == &other) return *this;
  TrMessage taken(std::move(other));
  id = taken.id;
  arguments.swap(taken.arguments);
  return *this;
}

// Everything a validation found wrong, in the order found.
using ValidationMessages = quon::types::vector_t<TrMessage, quon::abi_v1_allocator>;

// Appends a copy of `text` as the next positional argument ("%1$s", then "%2$s", ...). On failure
// (std::bad_alloc, std::length_error) the list keeps the arguments it had.
void AddMessageArgument(TrMessageArguments& arguments, const string8_t& text);
void AddMessageArgument(TrMessage& message, const string8_t& text);

}  // namespace vesk
