// The C-heap allocator of the root locator.
#include "platform/app_core/heap_allocator.h"

#include <cstdlib>

namespace app_core::platform {

// A zero-byte request still yields a distinct block, so that a null answer always means failure.
void* HeapAllocator::Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block) ++liveBlocks_;
  return block;
}

void* HeapAllocator::Reallocate(void* block, std::size_t size) {
  if (!block) return Allocate(size);
  return std::realloc(block, size == 0 ? 1 : size);
}

void HeapAllocator::Free(void* block) {
  if (!block) return;
  --liveBlocks_;
  std::free(block);
}

}  // namespace app_core::platform
