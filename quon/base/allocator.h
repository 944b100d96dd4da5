// The allocator handle carried by strings, vectors and holders, and the two memory entry points.
#pragma once

#include <cstdlib>
#include <utility>

#include "quon/base/interfaces.h"

namespace quon {

// A counted IAllocator reference; null means the C heap.
class abi_v1_allocator {
 public:
  abi_v1_allocator() = default;
  abi_v1_allocator(std::nullptr_t) {}
  explicit abi_v1_allocator(IAllocator* allocator) : allocator_(allocator) {
    // Null is a valid state that stands for the C heap, so there is nothing to count.
    if (allocator_) allocator_->AddRef();
  }
  abi_v1_allocator(const abi_v1_allocator& other) : abi_v1_allocator(other.allocator_) {}
  // The reference changes hands without AddRef, and the source falls back to the C heap.
  abi_v1_allocator(abi_v1_allocator&& other) noexcept
      : allocator_(std::exchange(other.allocator_, nullptr)) {}
  ~abi_v1_allocator() { Reset(); }

  abi_v1_allocator& operator=(const abi_v1_allocator& other) {
    // The temporary takes its reference before the old one is released at the end of the
    // statement, so self-assignment cannot drop the last reference in between.
    abi_v1_allocator(other).Swap(*this);
    return *this;
  }
  abi_v1_allocator& operator=(abi_v1_allocator&& other) noexcept {
    abi_v1_allocator(std::move(other)).Swap(*this);
    return *this;
  }

  void Reset() {
    // The member is cleared before Release, so a second Reset finds null and does not release
    // twice.
    if (IAllocator* old = std::exchange(allocator_, nullptr)) old->Release();
  }
  void Swap(abi_v1_allocator& other) noexcept { std::swap(allocator_, other.allocator_); }

  IAllocator* Get() const { return allocator_; }
  friend bool operator==(const abi_v1_allocator& a, const abi_v1_allocator& b) {
    return a.allocator_ == b.allocator_;
  }

 private:
  IAllocator* allocator_ = nullptr;
};

static_assert(sizeof(abi_v1_allocator) == sizeof(void*));

// May return null when memory runs out; callers check. The block must go back through
// FreeWithAllocator with an equal allocator, because the C heap and an IAllocator do not know each
// other's blocks.
inline void* AllocateWithAllocator(const abi_v1_allocator& allocator, std::size_t bytes) {
  return allocator.Get() ? allocator.Get()->Allocate(bytes) : std::malloc(bytes);
}

inline void FreeWithAllocator(const abi_v1_allocator& allocator, void* block) {
  if (allocator.Get())
    allocator.Get()->Free(block);
  else
    std::free(block);
}

// The stateless allocator of newer framework interfaces: always the C heap.
struct abi_v2_allocator {
  static void* Allocate(std::size_t bytes) { return std::malloc(bytes); }
  static void Free(void* block) { std::free(block); }
  // Instances hold no state, so a block from one can be freed through another.
  friend bool operator==(const abi_v2_allocator&, const abi_v2_allocator&) { return true; }
};

}  // namespace quon
