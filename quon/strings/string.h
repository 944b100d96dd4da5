// The framework's own string template with an inline buffer and allocator-handle memory rules;
// its layout is shared by every translation unit, so the field order and sizes are fixed.
#pragma once

#include <algorithm>
#include <cassert>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "quon/base/allocator.h"

namespace quon {

template <class CharT>
struct char_traits : std::char_traits<CharT> {};

namespace types {

// A block that a growing operation replaced, kept alive so the caller can still read from it.
// It frees the block when told to, or when it goes out of scope.
struct DetachedBuffer {
  void* block = nullptr;
  const abi_v1_allocator* allocator = nullptr;
  std::size_t count = 0;  // old capacity + 1, in characters

  DetachedBuffer() = default;
  DetachedBuffer(const DetachedBuffer&) = delete;
  DetachedBuffer& operator=(const DetachedBuffer&) = delete;
  ~DetachedBuffer() { Free(); }

  void Free() noexcept {
    if (!block) return;
    if (allocator)
      FreeWithAllocator(*allocator, block);
    else
      std::free(block);
    block = nullptr;
    allocator = nullptr;
    count = 0;
  }
};

template <class CharT, class Traits = quon::char_traits<CharT>, class Allocator = quon::abi_v1_allocator>
class basic_string_t {
  static_assert(std::is_same_v<Allocator, abi_v1_allocator>, "strings carry the counted allocator handle");

 public:
  using value_type = CharT;
  using traits_type = Traits;
  using allocator_type = Allocator;
  using size_type = std::uint64_t;
  using iterator = CharT*;
  using const_iterator = const CharT*;
  using DetachedBuffer = quon::types::DetachedBuffer;

  static constexpr std::size_t inline_bytes = 16;
  static constexpr size_type inline_capacity = inline_bytes / sizeof(CharT) - 1;
  // One character width short of the address space, so (size + 1) characters always fit a byte count.
  static constexpr size_type max_size_value = (~size_type(0) - 1) / sizeof(CharT);

  basic_string_t() noexcept = default;

  basic_string_t(const CharT* text, Allocator allocator = {}) : allocator_(std::move(allocator)) {
    if (text) append(text, Traits::length(text));
  }

  basic_string_t(const CharT* first, const CharT* last) {
    if (last < first) throw std::length_error(kFillConstructorError);
    init_range(first, static_cast<size_type>(last - first));
  }

  basic_string_t(const CharT* first, size_type count) { init_range(first, count); }

  basic_string_t(const std::basic_string<CharT>& text) { append(text.data(), text.size()); }

  basic_string_t(const basic_string_t& other) : allocator_(other.allocator_) {
    append(other.data_, other.size_);
  }

  basic_string_t(basic_string_t&& other) noexcept
      : size_(other.size_), capacity_(other.capacity_), allocator_(std::move(other.allocator_)) {
    if (other.is_inline())
      std::copy(std::begin(other.inline_), std::end(other.inline_), inline_);
    else
      data_ = other.data_;
    other.reset_to_inline();
  }

  ~basic_string_t() {
    if (owns_block()) FreeWithAllocator(allocator_, data_);
  }

  basic_string_t& operator=(const basic_string_t& other) {
    if (this == &other) return *this;
    if (allocator_ == other.allocator_)
      copy_in_place(other);
    else
      basic_string_t(other).swap(*this);
    return *this;
  }

  basic_string_t& operator=(basic_string_t&& other) noexcept {
    if (this != &other) basic_string_t(std::move(other)).swap(*this);
    return *this;
  }

  basic_string_t& operator=(const CharT* text) {
    assign(text, text ? Traits::length(text) : 0);
    return *this;
  }

  CharT* data() noexcept { return data_; }
  const CharT* data() const noexcept { return data_; }
  const CharT* c_str() const noexcept { return data_; }
  size_type size() const noexcept { return size_; }
  size_type capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  static constexpr size_type max_size() noexcept { return max_size_value; }
  const Allocator& get_allocator() const noexcept { return allocator_; }

  CharT& operator[](size_type pos) noexcept { return data_[pos]; }
  const CharT& operator[](size_type pos) const noexcept { return data_[pos]; }

  iterator begin() noexcept { return data_; }
  iterator end() noexcept { return data_ + size_; }
  const_iterator begin() const noexcept { return data_; }
  const_iterator end() const noexcept { return data_ + size_; }

  std::basic_string_view<CharT> view() const noexcept { return {data_, static_cast<std::size_t>(size_)}; }

  // Makes room for `count` more characters; the terminator is left to the caller.
  void reserve_extra(DetachedBuffer* old, size_type count) {
    if (capacity_ - size_ >= count) return;
    if (count >= max_size_value - size_) throw std::length_error(kReserveExtraError);
    const size_type capacity = grown_capacity(size_ + count);
    CharT* block = allocate_block(capacity);
    Traits::copy(block, data_, size_);
    retire_block(old);
    data_ = block;
    capacity_ = capacity;
  }

  // Widens the `length` characters at `pos` by `extra`; the widened region is left for the caller to fill.
  void resize_extra_at(DetachedBuffer* old, size_type extra, size_type pos, size_type length) {
    assert(pos <= size_ && length <= size_ - pos);
    const size_type tailStart = pos + length;
    const size_type tail = size_ - tailStart;
    if (capacity_ - size_ >= extra) {
      Traits::move(data_ + tailStart + extra, data_ + tailStart, tail);
    } else {
      if (extra >= max_size_value - size_) throw std::length_error(kResizeExtraAtError);
      const size_type capacity = grown_capacity(size_ + extra);
      CharT* block = allocate_block(capacity);
      Traits::copy(block, data_, pos);
      Traits::copy(block + tailStart + extra, data_ + tailStart, tail);
      retire_block(old);
      data_ = block;
      capacity_ = capacity;
    }
    size_ += extra;
    data_[size_] = CharT();
  }

  // `text` may point into this string: the old block outlives the copy.
  basic_string_t& append(const CharT* text, size_type count) {
    if (count == 0) return *this;
    DetachedBuffer old;
    reserve_extra(&old, count);
    Traits::move(data_ + size_, text, count);
    size_ += count;
    data_[size_] = CharT();
    return *this;
  }

  basic_string_t& append(const CharT* text) { return text ? append(text, Traits::length(text)) : *this; }
  basic_string_t& append(const basic_string_t& other) { return append(other.data_, other.size_); }
  void push_back(CharT c) { append(&c, 1); }

  basic_string_t& operator+=(const basic_string_t& other) { return append(other); }
  basic_string_t& operator+=(const CharT* text) { return append(text); }
  basic_string_t& operator+=(CharT c) {
    push_back(c);
    return *this;
  }

  // The new block is filled before the old one goes, so `text` may lie inside this string.
  basic_string_t& assign(const CharT* text, size_type count) {
    if (count <= capacity_) {
      Traits::move(data_, text, count);
    } else {
      if (count >= max_size_value) throw std::length_error(kResizeExtraAtError);
      const size_type capacity = grown_capacity(count);
      CharT* block = allocate_block(capacity);
      Traits::copy(block, text, count);
      retire_block(nullptr);
      data_ = block;
      capacity_ = capacity;
    }
    size_ = count;
    data_[size_] = CharT();
    return *this;
  }

  void resize(size_type count, CharT fill = CharT()) {
    if (count > capacity_) reserve_extra(nullptr, count - size_);
    if (count > size_) Traits::assign(data_ + size_, count - size_, fill);
    size_ = count;
    data_[size_] = CharT();
  }

  void clear() noexcept {
    size_ = 0;
    data_[0] = CharT();
  }

  // Exchanges every field; inline contents travel by value because data must keep pointing into its own
  // object.
  void swap(basic_string_t& other) noexcept {
    if (this == &other) return;
    CharT* mine = is_inline() ? nullptr : data_;
    CharT* theirs = other.is_inline() ? nullptr : other.data_;
    std::swap(inline_, other.inline_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    allocator_.Swap(other.allocator_);
    data_ = theirs ? theirs : inline_;
    other.data_ = mine ? mine : other.inline_;
  }
  friend void swap(basic_string_t& a, basic_string_t& b) noexcept { a.swap(b); }

  friend bool operator==(const basic_string_t& a, const basic_string_t& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const basic_string_t& a, const CharT* text) noexcept {
    return text ? a.view() == std::basic_string_view<CharT>(text) : a.empty();
  }
  friend std::strong_ordering operator<=>(const basic_string_t& a, const basic_string_t& b) noexcept {
    return a.view().compare(b.view()) <=> 0;
  }

 private:
  static constexpr const char* kReserveExtraError = "quon::basic_string_t::reserve_extra()";
  static constexpr const char* kResizeExtraAtError = "quon::basic_string_t::resize_extra_at";
  static constexpr const char* kFillConstructorError = "quon::basic_string_t fill constructor";

  bool is_inline() const noexcept { return data_ == inline_; }
  // A zero capacity marks a block this string merely points at.
  bool owns_block() const noexcept { return capacity_ != 0 && !is_inline(); }

  void init_range(const CharT* first, size_type count) {
    if (count >= max_size_value) throw std::length_error(kFillConstructorError);
    if (count > inline_capacity) {
      data_ = allocate_block(count);
      capacity_ = count;
    }
    Traits::copy(data_, first, count);
    size_ = count;
    data_[size_] = CharT();
  }

  void reset_to_inline() noexcept {
    data_ = inline_;
    size_ = 0;
    capacity_ = inline_capacity;
    std::fill(std::begin(inline_), std::end(inline_), CharT());
  }

  size_type grown_capacity(size_type needed) const noexcept {
    const size_type doubled = capacity_ > (max_size_value - 1) / 2 ? max_size_value - 1 : 2 * capacity_;
    return std::max(doubled, needed);
  }

  CharT* allocate_block(size_type capacity) const {
    void* block = AllocateWithAllocator(allocator_, static_cast<std::size_t>((capacity + 1) * sizeof(CharT)));
    if (!block) throw std::bad_alloc();
    return static_cast<CharT*>(block);
  }

  // Hands an owned block to `old` for later release, or frees it now.
  void retire_block(DetachedBuffer* old) noexcept {
    if (!owns_block()) return;
    if (!old) {
      FreeWithAllocator(allocator_, data_);
      return;
    }
    old->Free();
    old->block = data_;
    old->allocator = &allocator_;
    old->count = static_cast<std::size_t>(capacity_ + 1);
  }

  // Same allocator: reuse this block when it is large enough; never copy contents about to be overwritten.
  void copy_in_place(const basic_string_t& other) {
    if (other.size_ > capacity_) {
      if (other.size_ - size_ >= max_size_value - size_) throw std::length_error(kResizeExtraAtError);
      const size_type capacity = grown_capacity(other.size_);
      CharT* block = allocate_block(capacity);
      block[other.size_] = CharT();
      retire_block(nullptr);
      data_ = block;
      capacity_ = capacity;
    }
    Traits::move(data_, other.data_, other.size_);
    size_ = other.size_;
    data_[size_] = CharT();
  }

  CharT* data_ = inline_;
  size_type size_ = 0;
  size_type capacity_ = inline_capacity;
  Allocator allocator_;
  CharT inline_[inline_bytes / sizeof(CharT)] = {};
};

using string8_t = basic_string_t<char, quon::char_traits<char>, quon::abi_v1_allocator>;
using string16_t = basic_string_t<char16_t, quon::char_traits<char16_t>, quon::abi_v1_allocator>;

static_assert(sizeof(string8_t) == 48);
static_assert(sizeof(string16_t) == 48);

namespace detail {

// Destroys [first, *end) last first unless disarmed; `end` is the builder's own end pointer.
template <class Element>
class BuiltRangeGuard {
 public:
  BuiltRangeGuard(Element* first, Element*& end) noexcept : first_(first), end_(&end) {}
  BuiltRangeGuard(const BuiltRangeGuard&) = delete;
  BuiltRangeGuard& operator=(const BuiltRangeGuard&) = delete;
  ~BuiltRangeGuard() {
    if (!armed_) return;
    for (Element* element = *end_; element != first_;) std::destroy_at(--element);
  }

  void Disarm() noexcept { armed_ = false; }

 private:
  Element* first_;
  Element** end_;
  bool armed_ = true;
};

}  // namespace detail

// Guards an array of strings while it is built element by element.
template <class String>
class DestroyStringRange : public detail::BuiltRangeGuard<String> {
 public:
  using detail::BuiltRangeGuard<String>::BuiltRangeGuard;
};

// Guards an array of entries that begin with a string followed by one 8-byte value.
template <class Entry>
class DestroyStringEntryRange : public detail::BuiltRangeGuard<Entry> {
  static_assert(sizeof(Entry) == sizeof(string8_t) + 8, "an entry is a string and one 8-byte value");

 public:
  using detail::BuiltRangeGuard<Entry>::BuiltRangeGuard;
};

}  // namespace types
}  // namespace quon

using string8_t = quon::types::string8_t;
