// The root locator's allocator: the C heap, with a count of the blocks it has handed out.
#pragma once

#include <atomic>
#include <cstddef>

#include "quon/base/interfaces.h"
#include "quon/object/object.h"

namespace app_core::platform {

class HeapAllocator final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IAllocator> {
 public:
  void* Allocate(std::size_t size) override;
  void* Reallocate(void* block, std::size_t size) override;
  void Free(void* block) override;

  long LiveBlocks() const { return liveBlocks_.load(); }

 private:
  std::atomic<long> liveBlocks_{0};
};

}  // namespace app_core::platform
