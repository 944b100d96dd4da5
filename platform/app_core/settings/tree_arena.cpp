// The chunks and services shared by the nodes of one settings tree.
#include "platform/app_core/settings/tree_arena.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "quon/object/services.h"
#include "quon/result/codes.h"

namespace platform::settings {
namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kChunkSize = 64 * 1024;

// Each block is preceded by its size, so that a reallocation knows what to copy.
struct BlockHeader {
  alignas(kAlignment) std::size_t size;
};

std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

template <class Interface>
result_t HandOut(Interface* service, void** object) {
  service->AddRef();
  *object = service;
  return quon::sOk;
}

}  // namespace

TreeArena::TreeArena(quon::IServiceLocator* locator)
    : locator_(locator),
      allocator_(quon::GetInterfaceOrThrow<quon::IAllocator>(locator)),
      tracer_(quon::GetInterfaceOrThrow<quon::ITracer>(locator)) {}

TreeArena::~TreeArena() {
  for (void* chunk : chunks_) allocator_->Free(chunk);
}

result_t TreeArena::GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) {
  if (!object) return quon::errInvalidArgument;
  if (iid == quon::IAllocator::IID) return HandOut<quon::IAllocator>(this, object);
  if (iid == quon::ITracer::IID) return HandOut<quon::ITracer>(tracer_.Get(), object);
  return locator_->GetInterface(iid, reserved, object);
}

void* TreeArena::Allocate(std::size_t size) {
  const std::size_t needed = sizeof(BlockHeader) + Rounded(size);
  if (needed > left_) {
    // A block larger than a chunk gets a chunk of its own; the current one stays in use.
    if (needed > kChunkSize / 4) {
      auto* header = static_cast<BlockHeader*>(NewChunk(needed));
      if (!header) return nullptr;
      header->size = size;
      return header + 1;
    }
    next_ = static_cast<char*>(NewChunk(kChunkSize));
    if (!next_) return nullptr;
    left_ = kChunkSize;
  }
  auto* header = reinterpret_cast<BlockHeader*>(next_);
  header->size = size;
  next_ += needed;
  left_ -= needed;
  return header + 1;
}

void* TreeArena::Reallocate(void* block, std::size_t size) {
  if (!block) return Allocate(size);
  void* moved = Allocate(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(size, (static_cast<BlockHeader*>(block) - 1)->size));
  return moved;
}

void TreeArena::Free(void*) {}

void* TreeArena::NewChunk(std::size_t size) {
  chunks_.reserve(chunks_.size() + 1);
  void* chunk = allocator_->Allocate(size);
  if (chunk) chunks_.push_back(chunk);
  return chunk;
}

}  // namespace platform::settings
