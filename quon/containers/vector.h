// The framework's dynamic array: a fixed four-field layout shared by every translation unit, with
// its block always taken from and returned to the vector's own allocator handle.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "quon/base/allocator.h"

namespace quon::types {

namespace vector_detail {

inline void* AllocateBlock(const abi_v1_allocator& allocator, std::size_t bytes) {
  return AllocateWithAllocator(allocator, bytes);
}
inline void FreeBlock(const abi_v1_allocator& allocator, void* block) { FreeWithAllocator(allocator, block); }
inline void* AllocateBlock(const abi_v2_allocator&, std::size_t bytes) {
  return abi_v2_allocator::Allocate(bytes);
}
inline void FreeBlock(const abi_v2_allocator&, void* block) { abi_v2_allocator::Free(block); }

// While a range is being built: a throw destroys what was built, last first.
template <class T>
class ConstructionGuard {
 public:
  ConstructionGuard(T* first, T*& current) : first_(first), current_(current) {}
  ConstructionGuard(const ConstructionGuard&) = delete;
  ConstructionGuard& operator=(const ConstructionGuard&) = delete;
  ~ConstructionGuard() {
    if (!armed_) return;
    for (T* element = current_; element != first_;) std::destroy_at(--element);
  }
  void Disarm() { armed_ = false; }

 private:
  T* first_;
  T*& current_;
  bool armed_ = true;
};

// Constructs `count` elements at `destination` with `construct(where)`; all or nothing.
template <class T, class Construct>
T* BuildEach(T* destination, std::size_t count, Construct&& construct) {
  T* current = destination;
  ConstructionGuard<T> guard(destination, current);
  for (std::size_t i = 0; i < count; ++i, ++current) construct(current);
  guard.Disarm();
  return current;
}

template <class T, class Iterator>
T* BuildCopies(T* destination, Iterator first, std::size_t count) {
  if constexpr (std::is_trivially_copyable_v<T> && std::is_pointer_v<Iterator>) {
    if (count) std::memmove(destination, first, count * sizeof(T));
    return destination + count;
  } else {
    return BuildEach(destination, count, [&first](T* where) {
      std::construct_at(where, *first);
      ++first;
    });
  }
}

// Moves into a fresh block; copies instead when a throwing move could lose elements.
template <class T>
T* Relocate(T* first, T* last, T* destination) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    if (first != last) std::memcpy(destination, first, (last - first) * sizeof(T));
    return destination + (last - first);
  } else {
    return BuildEach(destination, static_cast<std::size_t>(last - first), [&first](T* where) {
      std::construct_at(where, std::move_if_noexcept(*first));
      ++first;
    });
  }
}

template <class T>
void DestroyForward(T* first, T* last) {
  for (; first != last; ++first) std::destroy_at(first);
}

}  // namespace vector_detail

template <class T, class Allocator = abi_v1_allocator>
class vector_t {
 public:
  using value_type = T;
  using allocator_type = Allocator;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  vector_t() noexcept = default;
  explicit vector_t(const Allocator& allocator) noexcept : allocator_(allocator) {}

  vector_t(const T* first, size_type count, const Allocator& allocator = Allocator())
      : allocator_(allocator) {
    BuildFrom(first, count);
  }
  vector_t(std::initializer_list<T> list, const Allocator& allocator = Allocator())
      : vector_t(list.begin(), list.size(), allocator) {}

  // The copy is exactly as large as the source's contents, in the source's allocator.
  vector_t(const vector_t& other) : allocator_(other.allocator_) { BuildFrom(other.begin_, other.size()); }

  // The source keeps its allocator but no block.
  vector_t(vector_t&& other) noexcept
      : begin_(std::exchange(other.begin_, nullptr)),
        end_(std::exchange(other.end_, nullptr)),
        capacity_(std::exchange(other.capacity_, nullptr)),
        allocator_(other.allocator_) {}

  ~vector_t() { Release(); }

  // Assignment keeps this vector's allocator: the block it frees later must be its own.
  vector_t& operator=(const vector_t& other) {
    if (this != &other) {
      vector_t copy(other.begin_, other.size(), allocator_);
      swap(copy);
    }
    return *this;
  }
  vector_t& operator=(vector_t&& other) {
    if (this == &other) return *this;
    if (allocator_ == other.allocator_) {
      vector_t taken(std::move(other));
      swap(taken);
      return *this;
    }
    vector_t moved(allocator_);
    moved.reserve(other.size());
    for (T& element : other) moved.emplace_back(std::move(element));
    other.Release();
    swap(moved);
    return *this;
  }

  void swap(vector_t& other) noexcept {
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(capacity_, other.capacity_);
    std::swap(allocator_, other.allocator_);
  }
  friend void swap(vector_t& a, vector_t& b) noexcept { a.swap(b); }

  const allocator_type& get_allocator() const noexcept { return allocator_; }

  size_type size() const noexcept { return static_cast<size_type>(end_ - begin_); }
  size_type capacity() const noexcept { return static_cast<size_type>(capacity_ - begin_); }
  bool empty() const noexcept { return begin_ == end_; }
  static constexpr size_type max_size() noexcept { return SIZE_MAX / sizeof(T); }

  T& operator[](size_type index) noexcept { return begin_[index]; }
  const T& operator[](size_type index) const noexcept { return begin_[index]; }
  T& front() noexcept { return *begin_; }
  const T& front() const noexcept { return *begin_; }
  T& back() noexcept { return end_[-1]; }
  const T& back() const noexcept { return end_[-1]; }
  T* data() noexcept { return begin_; }
  const T* data() const noexcept { return begin_; }

  iterator begin() noexcept { return begin_; }
  const_iterator begin() const noexcept { return begin_; }
  const_iterator cbegin() const noexcept { return begin_; }
  iterator end() noexcept { return end_; }
  const_iterator end() const noexcept { return end_; }
  const_iterator cend() const noexcept { return end_; }

  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (end_ != capacity_) {
      std::construct_at(end_, std::forward<Args>(args)...);
      return *end_++;
    }
    if (size() == max_size()) throw std::bad_alloc();
    GrowAndInsert(GrowthCapacity(1), size(), 1,
                  [&](T* where) { std::construct_at(where, std::forward<Args>(args)...); });
    return back();
  }

  void pop_back() noexcept { std::destroy_at(--end_); }

  void resize(size_type count) {
    const size_type current = size();
    if (count <= current) {
      EraseTail(begin_ + count);
      return;
    }
    // Checked before the capacity test so that no path builds more than the largest count.
    if (count > max_size()) throw std::length_error("vector::append");
    const size_type added = count - current;
    auto build = [added](T* where) {
      vector_detail::BuildEach(where, added, [](T* element) { std::construct_at(element); });
    };
    if (added <= static_cast<size_type>(capacity_ - end_)) {
      build(end_);
      end_ += added;
      return;
    }
    GrowAndInsert(GrowthCapacity(added), current, added, build);
  }

  void reserve(size_type count) {
    if (count <= capacity()) return;
    if (count > max_size()) throw std::length_error("vector::reserve");
    GrowAndInsert(count, size(), 0, [](T*) {});
  }

  void clear() noexcept { EraseTail(begin_); }

  iterator insert(const_iterator position, const T& value) { return emplace(position, value); }
  iterator insert(const_iterator position, T&& value) { return emplace(position, std::move(value)); }

  template <class... Args>
  iterator emplace(const_iterator position, Args&&... args) {
    return InsertBuilt(position, 1, [&](T* where) { std::construct_at(where, std::forward<Args>(args)...); });
  }

  template <std::forward_iterator Iterator>
  iterator insert(const_iterator position, Iterator first, Iterator last) {
    const auto count = static_cast<size_type>(std::distance(first, last));
    if (count > max_size() - size()) throw std::length_error("vector::append");
    return InsertBuilt(position, count, [&](T* where) { vector_detail::BuildCopies(where, first, count); });
  }
  iterator insert(const_iterator position, std::initializer_list<T> list) {
    return insert(position, list.begin(), list.end());
  }

  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* target = begin_ + (first - begin_);
    if (first != last) EraseTail(std::move(begin_ + (last - begin_), end_, target));
    return target;
  }

  friend bool operator==(const vector_t& a, const vector_t& b) requires std::equality_comparable<T> {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void BuildFrom(const T* first, size_type count) {
    if (count > max_size()) throw std::length_error("construct");
    if (count == 0) return;
    T* block = Allocate(count);
    try {
      end_ = vector_detail::BuildCopies(block, first, count);
    } catch (...) {
      vector_detail::FreeBlock(allocator_, block);
      throw;
    }
    begin_ = block;
    capacity_ = block + count;
  }

  T* Allocate(size_type count) {
    void* block = vector_detail::AllocateBlock(allocator_, count * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  // size + the larger of size and the added count, at least 4, at most the largest count.
  size_type GrowthCapacity(size_type added) const noexcept {
    const size_type current = size();
    const size_type extra = std::max(current, added);
    const size_type wanted = extra > max_size() - current ? max_size() : current + extra;
    return std::min(std::max<size_type>(wanted, 4), max_size());
  }

  // `build(where)` constructs `count` elements at `where`, all or nothing.
  template <class Build>
  iterator InsertBuilt(const_iterator position, size_type count, Build&& build) {
    const auto index = static_cast<size_type>(position - begin_);
    if (count == 0) return begin_ + index;
    if (count <= static_cast<size_type>(capacity_ - end_)) {
      // Built at the end first, so an argument that refers to an element is read before anything moves.
      T* oldEnd = end_;
      build(oldEnd);
      end_ = oldEnd + count;
      std::rotate(begin_ + index, oldEnd, end_);
    } else {
      if (size() == max_size()) throw std::bad_alloc();
      GrowAndInsert(GrowthCapacity(count), index, count, build);
    }
    return begin_ + index;
  }

  // Moves to a block of `newCapacity` with `count` new elements at `index`; on failure nothing changes.
  template <class Build>
  void GrowAndInsert(size_type newCapacity, size_type index, size_type count, Build&& build) {
    T* block = Allocate(newCapacity);
    T* inserted = block + index;
    try {
      build(inserted);
    } catch (...) {
      vector_detail::FreeBlock(allocator_, block);
      throw;
    }
    T* movedFront = block;
    try {
      movedFront = vector_detail::Relocate(begin_, begin_ + index, block);
      vector_detail::Relocate(begin_ + index, end_, inserted + count);
    } catch (...) {
      vector_detail::DestroyForward(block, movedFront);
      vector_detail::DestroyForward(inserted, inserted + count);
      vector_detail::FreeBlock(allocator_, block);
      throw;
    }
    const size_type newSize = size() + count;
    FreeElements();
    begin_ = block;
    end_ = block + newSize;
    capacity_ = block + newCapacity;
  }

  void EraseTail(T* newEnd) noexcept {
    vector_detail::DestroyForward(newEnd, end_);
    end_ = newEnd;
  }

  void FreeElements() noexcept {
    EraseTail(begin_);
    if (begin_) vector_detail::FreeBlock(allocator_, begin_);
  }

  // Leaves the vector empty without a block; the allocator reference stays.
  void Release() noexcept {
    FreeElements();
    begin_ = end_ = capacity_ = nullptr;
  }

  T* begin_ = nullptr;
  T* end_ = nullptr;
  T* capacity_ = nullptr;
  Allocator allocator_;
};

static_assert(sizeof(vector_t<std::uint32_t>) == 32);

}  // namespace quon::types
