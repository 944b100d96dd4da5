// The plug-in framework's serialisable base class and memory chunk, with the default operations the
// programs carry, and the process-wide pointer to the framework's root object.
#pragma once

#include <cstdint>

#include "quon/base/result.h"
#include "quon/serialization/type_info.h"

// The plug-in framework's root: type records by id and the heap behind memory chunks.
// The defaults know no type and give no memory.
class cFrameworkRoot {
 public:
  virtual result_t FindTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info);
  virtual result_t HeapAlloc(void** block, std::uint32_t size);
  virtual result_t HeapRealloc(void** block, std::uint32_t size);
  virtual result_t HeapFree(void* block);

 protected:
  ~cFrameworkRoot() = default;
};

// Null until the plug-in framework has started; only that start writes it.
extern cFrameworkRoot* PluginFrameworkRoot;

// Base of the plug-in framework's own structures. Only the reset does real work in the base; the
// other operations give the base answers that derived structures override.
class cSerializable {
 public:
  static constexpr quon::types::serid_t SERID = 0xFFFFFFFF;

  virtual quon::types::serid_t TypeId() const;
  virtual bool IsTypeOf(quon::types::serid_t type) const;
  virtual result_t AssignFrom(const cSerializable* source);
  virtual result_t CopyTo(cSerializable* target) const;
  virtual std::uint32_t Size() const;
  virtual result_t Reserved6();
  virtual void Reserved7();
  // Rebuilds the structure as its type's default value through the root's record for TypeId();
  // without a root or a record nothing happens. The framework word survives.
  virtual void ResetToDefaults();
  virtual void Reserved9();
  virtual void Reserved10();
  virtual result_t Reserved11();
  virtual result_t Reserved12();

 protected:
  cSerializable() = default;
  cSerializable(const cSerializable&) = default;
  cSerializable& operator=(const cSerializable&) = default;
  ~cSerializable() = default;

  // The plug-in framework's own word; its meaning is the framework's.
  std::uintptr_t frameworkWord_ = 0;
};

struct tag_MemChunk {
  void* block = nullptr;
  std::uint32_t used = 0;
  std::uint32_t allocated = 0;
};

// A variable-size buffer in the root's heap.
class cMemChunk : public tag_MemChunk {
 public:
  // Stands for "the current used size" as a size argument.
  static constexpr std::uint32_t kCurrentSize = 0xFFFFFFFF;

  explicit cMemChunk(cFrameworkRoot* root = PluginFrameworkRoot) : root_(root) {}
  cMemChunk(const cMemChunk&) = delete;
  cMemChunk& operator=(const cMemChunk&) = delete;
  virtual ~cMemChunk();

  // At least `size` bytes; `keep` preserves the contents when the block has to grow.
  virtual void* Reserve(std::uint32_t size, bool keep);
  // Exactly `size` bytes (0 frees the block).
  virtual void* Get(std::uint32_t size, bool keep);
  virtual void Free();

 private:
  // A failed heap step leaves no block rather than one of the wrong size.
  void Replace(std::uint32_t size, bool keep);

  cFrameworkRoot* root_;
};
