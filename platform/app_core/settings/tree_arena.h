// The memory and services of one settings tree's nodes: a tree of many items makes one node per item,
// so its nodes come from chunks that the tree frees together, and the services every node keeps are
// looked up once for the whole tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"

namespace platform::settings {

// Locator of a tree's nodes: answers the allocator with itself, the tracer from the one lookup made when
// the tree was made, and every other service from the tree's own locator. A freed block is kept until
// the last node of the tree is gone.
class TreeArena final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator, quon::IAllocator> {
 public:
  // Throws quon::GetInterfaceException when the locator has no allocator or no tracer.
  explicit TreeArena(quon::IServiceLocator* locator);
  ~TreeArena() override;
  TreeArena(const TreeArena&) = delete;
  TreeArena& operator=(const TreeArena&) = delete;

  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override;
  void* Allocate(std::size_t size) override;
  void* Reallocate(void* block, std::size_t size) override;
  void Free(void* block) override;

 private:
  void* NewChunk(std::size_t size);

  quon::objptr_t<quon::IServiceLocator> locator_;
  quon::objptr_t<quon::IAllocator> allocator_;
  quon::objptr_t<quon::ITracer> tracer_;
  std::vector<void*> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace platform::settings
