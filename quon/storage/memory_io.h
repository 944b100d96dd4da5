// The in-memory stream: an IIO over a framework 8-bit string that the creator owns and keeps alive
// longer than the stream. Writing past the end grows the string.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "quon/exceptions/boundaries.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/storage/io.h"
#include "quon/strings/string.h"

namespace quon::memory_io {

namespace detail {

class MemoryIO final : public SimpleObjectBase<NoServiceStrategy, IIO> {
 public:
  explicit MemoryIO(types::string8_t* text) : text_(text) {}

  result_t Read(void* buffer, std::uint32_t size, std::uint32_t* count) override {
    *count = 0;
    const std::uint64_t length = text_->size();
    if (position_ >= length) return sOk;
    const std::uint64_t available = length - position_;
    const auto taken = static_cast<std::uint32_t>(available < size ? available : size);
    std::memcpy(buffer, text_->data() + position_, taken);
    position_ += taken;
    *count = taken;
    return sOk;
  }

  result_t Write(const void* data, std::uint32_t size, std::uint32_t* count) override {
    *count = 0;
    if (position_ > std::numeric_limits<std::uint64_t>::max() - size) return errOutOfMemory;
    const std::uint64_t end = position_ + size;
    if (end > text_->size()) {
      const result_t grown = SetSize(end);
      if (QUON_FAILED(grown)) return grown;
    }
    if (size != 0) std::memcpy(text_->data() + position_, data, size);
    position_ = end;
    *count = size;
    return sOk;
  }

  result_t Seek(std::uint32_t origin, std::int64_t offset, std::uint64_t* position) override {
    if (origin == io_origin::Begin) {
      position_ = static_cast<std::uint64_t>(offset);
    } else if (origin == io_origin::Current || origin == io_origin::End) {
      const std::uint64_t base = origin == io_origin::Current ? position_ : text_->size();
      const __int128 moved = static_cast<__int128>(base) + offset;
      if (moved < 0 || moved > static_cast<__int128>(std::numeric_limits<std::uint64_t>::max()))
        return errInvalidArgument;
      position_ = static_cast<std::uint64_t>(moved);
    } else {
      position_ = 0;
    }
    if (position) *position = position_;
    return sOk;
  }

  result_t GetPosition(std::uint64_t* position) override {
    *position = position_;
    return sOk;
  }

  result_t GetSize(std::uint64_t* size) override {
    *size = text_->size();
    return sOk;
  }

  // The string grows by its own rule (at least twice its capacity) in its own allocator; new bytes
  // are zero.
  result_t SetSize(std::uint64_t size) override {
    if (size == text_->size()) return sOk;
    if (size >= std::numeric_limits<std::uint64_t>::max() / 2) return errOutOfMemory;
    return CatchAllToResult([&] {
      text_->resize(size, '\0');
      return sOk;
    });
  }

  result_t Flush() override { return sOk; }

 private:
  types::string8_t* const text_;
  std::uint64_t position_ = 0;
};

}  // namespace detail

// A stream over `text` with one reference for the caller, positioned at the start.
inline result_t CreateMemoryIO(types::string8_t* text, IIO** stream) {
  if (!text || !stream) return errInvalidArgument;
  auto* created = new (std::nothrow) detail::MemoryIO(text);
  if (!created) return errOutOfMemory;
  created->AddRef();
  *stream = created;
  return sOk;
}

}  // namespace quon::memory_io
