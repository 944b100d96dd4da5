// Default operations of the plug-in framework's base structure and memory chunk.
#include "quon/serialization/plugin_framework.h"

#include <new>

#include "quon/result/codes.h"

namespace {

constexpr result_t kNoHeap = quon::MakeResult(0x800000C2);

}  // namespace

cFrameworkRoot* PluginFrameworkRoot = nullptr;

result_t cFrameworkRoot::FindTypeInfo(quon::types::serid_t, const quon::SerObjTypeInfo** info) {
  if (info) *info = nullptr;
  return quon::errNotFound;
}

result_t cFrameworkRoot::HeapAlloc(void**, std::uint32_t) { return kNoHeap; }
result_t cFrameworkRoot::HeapRealloc(void**, std::uint32_t) { return kNoHeap; }
result_t cFrameworkRoot::HeapFree(void*) { return kNoHeap; }

quon::types::serid_t cSerializable::TypeId() const { return SERID; }
bool cSerializable::IsTypeOf(quon::types::serid_t type) const { return type == SERID; }
result_t cSerializable::AssignFrom(const cSerializable*) { return quon::errInvalidType; }
result_t cSerializable::CopyTo(cSerializable*) const { return quon::errInvalidType; }
std::uint32_t cSerializable::Size() const { return sizeof(cSerializable); }
result_t cSerializable::Reserved6() { return quon::sOk; }
void cSerializable::Reserved7() {}
void cSerializable::Reserved9() {}
void cSerializable::Reserved10() {}
result_t cSerializable::Reserved11() { return quon::sOk; }
result_t cSerializable::Reserved12() { return quon::sOk; }

void cSerializable::ResetToDefaults() {
  if (!PluginFrameworkRoot) return;
  const quon::SerObjTypeInfo* info = nullptr;
  if (QUON_FAILED(PluginFrameworkRoot->FindTypeInfo(TypeId(), &info)) || !info) return;
  const std::uintptr_t word = frameworkWord_;
  void* place = dynamic_cast<void*>(this);
  info->descriptor->Destroy(place);
  info->descriptor->Construct(place, nullptr);
  std::launder(this)->frameworkWord_ = word;
}

cMemChunk::~cMemChunk() { Free(); }

void* cMemChunk::Reserve(std::uint32_t size, bool keep) {
  if (size == kCurrentSize) return block;
  if (size <= allocated) {
    used = size;
    return block;
  }
  Replace(size, keep);
  return block;
}

void* cMemChunk::Get(std::uint32_t size, bool keep) {
  if (size == kCurrentSize) size = used;
  if (size == 0) {
    Free();
    return nullptr;
  }
  if (size == allocated) return block;
  if (size > allocated) return Reserve(size, keep);
  Replace(size, keep);
  return block;
}

void cMemChunk::Free() {
  // A heap that refuses the block back leaves nothing else to try; the chunk forgets it either way.
  if (block && root_) static_cast<void>(root_->HeapFree(block));
  block = nullptr;
  used = 0;
  allocated = 0;
}

void cMemChunk::Replace(std::uint32_t size, bool keep) {
  void* replacement = keep ? block : nullptr;
  if (!keep || !block) Free();
  result_t result = kNoHeap;
  if (root_)
    result = replacement ? root_->HeapRealloc(&replacement, size) : root_->HeapAlloc(&replacement, size);
  if (QUON_FAILED(result) || !replacement) {
    // A block that failed to grow is the wrong size for every caller: it goes too.
    Free();
    return;
  }
  block = replacement;
  used = size;
  allocated = size;
}
