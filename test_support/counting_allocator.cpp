// Counting allocator: every block is recorded so tests can see leaks and frees to the wrong heap.
#include "test_support/counting_allocator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "quon/result/codes.h"

namespace test_support {

// Blocks still recorded here were never freed by the code under test; they go back to the C heap
// without counting in frees_.
CountingAllocator::~CountingAllocator() {
  for (auto& [block, size] : blocks_) std::free(const_cast<void*>(block));
}

std::uint32_t CountingAllocator::AddRef() { return static_cast<std::uint32_t>(++references_); }

std::uint32_t CountingAllocator::Release() { return static_cast<std::uint32_t>(--references_); }

quon::result_t CountingAllocator::QueryInterface(quon::iid_t iid, void** object) {
  if (iid != 0 && iid != quon::IAllocator::IID) {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  AddRef();
  *object = static_cast<quon::IAllocator*>(this);
  return quon::sOk;
}

void* CountingAllocator::Allocate(std::size_t size) {
  // FailAfter(2) grants two calls, taking failAfter_ from 2 to 1 to 0, and refuses from then on
  // because 0 stays put; -1 skips the loop. A failed exchange reloads expected, so racing threads
  // cannot share one grant.
  long expected = failAfter_.load();
  while (expected >= 0) {
    if (expected == 0) return nullptr;
    if (failAfter_.compare_exchange_weak(expected, expected - 1)) break;
  }
  // A request for 0 bytes is recorded as 1, since BlockSize answers 0 for blocks that are not ours
  // and Owns relies on that.
  void* block = std::malloc(size ? size : 1);
  if (!block) return nullptr;
  ++allocations_;
  std::lock_guard lock(mutex_);
  blocks_[block] = size ? size : 1;
  return block;
}

void* CountingAllocator::Reallocate(void* block, std::size_t size) {
  void* fresh = Allocate(size);
  if (fresh && block) {
    std::size_t old = BlockSize(block);
    std::memcpy(fresh, block, old < size ? old : size);
    Free(block);
  }
  return fresh;
}

void CountingAllocator::Free(void* block) {
  if (!block) return;
  {
    std::lock_guard lock(mutex_);
    auto found = blocks_.find(block);
    if (found == blocks_.end()) {
      std::fprintf(stderr, "CountingAllocator: free of a block it did not allocate\n");
      std::abort();
    }
    // The record goes before the memory does: after std::free another thread could be given the
    // same address, and this erase would drop its new record.
    blocks_.erase(found);
  }
  ++frees_;
  std::free(block);
}

std::size_t CountingAllocator::LiveBytes() const {
  std::lock_guard lock(mutex_);
  std::size_t total = 0;
  for (auto& [block, size] : blocks_) total += size;
  return total;
}

std::size_t CountingAllocator::BlockSize(const void* block) const {
  std::lock_guard lock(mutex_);
  auto found = blocks_.find(block);
  return found == blocks_.end() ? 0 : found->second;
}

}  // namespace test_support
