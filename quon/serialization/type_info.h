// Type-information records of serialisable structures: the record, its member table, the descriptor
// that handles values through untyped pointers, and the helper that reaches a vector member's elements.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace quon {

namespace types {
using serid_t = std::uint32_t;
}  // namespace types

class SerObjDescriptorHelper;
class SerVectorHelper;

// A serialisable type T names its id as `static constexpr types::serid_t SERID` and its record as
// `static const SerObjTypeInfo* const typeInfo`.
struct SerFieldInfo {
  std::uint32_t type;  // type code, or the element type's id for a vector of structures
  const char* name;    // null in the terminator
  std::uint32_t flags;
  std::uint32_t offset;
  std::uint32_t size;
  const SerVectorHelper* helper;
};

// Plain member type codes (`SerFieldInfo::type` of a plain member or of a simple vector's elements).
inline constexpr std::uint32_t kSerTypeBool = 0x01;
inline constexpr std::uint32_t kSerTypeInt32 = 0x12;
inline constexpr std::uint32_t kSerTypeUInt32 = 0x13;
inline constexpr std::uint32_t kSerTypeInt64 = 0x27;
inline constexpr std::uint32_t kSerTypeUInt64 = 0x28;
inline constexpr std::uint32_t kSerTypeString8 = 0x3F;
inline constexpr std::uint32_t kSerTypeString16 = 0x40;
// A quon::guid_t, its 16 bytes as stored.
inline constexpr std::uint32_t kSerTypeGuid = 0x48;
// A quon::any_struct_t: a held structure of any registered type, or none.
inline constexpr std::uint32_t kSerTypeAnyStruct = 0x50;

// Member flags (`SerFieldInfo::flags`).
inline constexpr std::uint32_t kSerFieldPlain = 0;
// A sequence member: `helper` reaches its elements.
inline constexpr std::uint32_t kSerFieldSequence = 0x2000;
// A nested structure: `type` is its id.
inline constexpr std::uint32_t kSerFieldStruct = 0x10000;
// A base structure: `type` is its id and its members count as the enclosing structure's own.
inline constexpr std::uint32_t kSerFieldBase = 0x40000;
// A vector of structures: `type` is the element's id.
inline constexpr std::uint32_t kSerFieldStructVector = kSerFieldSequence | kSerFieldStruct;
// A vector of simple values: `type` is the element's type code.
inline constexpr std::uint32_t kSerFieldSimpleVector = kSerFieldSequence;
inline constexpr std::uint32_t kSerFieldTerminator = 0xFFFFFFFF;

static_assert(kSerFieldStructVector == 0x12000);

inline constexpr SerFieldInfo kSerFieldTableEnd{0, nullptr, kSerFieldTerminator, 0, 0, nullptr};

// The field-table row of a member of type Member at `offset`; a plain one unless `flags` say more.
template <class Member>
constexpr SerFieldInfo SerField(std::uint32_t type, const char* name, std::size_t offset,
                                std::uint32_t flags = kSerFieldPlain,
                                const SerVectorHelper* helper = nullptr) {
  return {type,  name, flags, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(sizeof(Member)),
          helper};
}

struct SerObjTypeInfo {
  types::serid_t serid;
  const char* name;
  std::uint64_t size;
  const SerFieldInfo* fields;
  const SerObjDescriptorHelper* descriptor;
};

// The records and descriptors are static and never destroyed through this interface.
class SerObjDescriptorHelper {
 public:
  // A copy of `source`, or the default value when it is null, built in raw memory at `place`.
  virtual void Construct(void* place, const void* source) const = 0;
  // Null when the allocator refuses the memory; `allocator` must not be null.
  virtual void* Create(const void* source, IAllocator* allocator) const = 0;
  // Runs the destructor only; the memory stays with the caller.
  virtual void Destroy(void* object) const = 0;
  virtual void Assign(const void* source, void* target) const = 0;
  virtual bool MoveAssign(void* source, void* target) const = 0;

 protected:
  ~SerObjDescriptorHelper() = default;
};

template <class T>
class SerObjDescriptorImpl : public SerObjDescriptorHelper {
 public:
  void Construct(void* place, const void* source) const override {
    if (source)
      ::new (place) T(*static_cast<const T*>(source));
    else
      ::new (place) T();
  }

  void* Create(const void* source, IAllocator* allocator) const override {
    void* block = allocator->Allocate(sizeof(T));
    if (!block) return nullptr;
    try {
      Construct(block, source);
    } catch (...) {
      allocator->Free(block);
      throw;
    }
    return block;
  }

  void Destroy(void* object) const override { std::destroy_at(static_cast<T*>(object)); }

  void Assign(const void* source, void* target) const override {
    *static_cast<T*>(target) = *static_cast<const T*>(source);
  }

  bool MoveAssign(void* source, void* target) const override {
    *static_cast<T*>(target) = std::move(*static_cast<T*>(source));
    return true;
  }
};

// Reaches the elements of a vector member; every operation answers with a result and never throws.
class SerVectorHelper {
 public:
  virtual result_t Resize(void* vector, std::uint32_t count) const = 0;
  virtual result_t GetSize(const void* vector, std::uint32_t* count) const = 0;
  virtual result_t GetItem(void* vector, std::uint32_t index, void** item) const = 0;
  virtual result_t GetItemDescriptor(const SerObjTypeInfo** info) const = 0;
  virtual result_t GetItemSize(std::uint32_t* size) const = 0;

 protected:
  ~SerVectorHelper() = default;
};

template <class T>
concept HasSerTypeInfo = requires {
  { T::typeInfo } -> std::convertible_to<const SerObjTypeInfo*>;
};

template <class Vector>
class SerVectorHelperImpl;

// Serves elements with and without a type-information record; simple elements have no descriptor.

template <class T>
class SerVectorHelperImpl<types::vector_t<T, abi_v1_allocator>> : public SerVectorHelper {
  using Vector = types::vector_t<T, abi_v1_allocator>;

 public:
  result_t Resize(void* vector, std::uint32_t count) const override {
    if (!vector) return errInvalidArgument;
    try {
      static_cast<Vector*>(vector)->resize(count);
      return sOk;
    } catch (...) {
      return CurrentExceptionToResult();
    }
  }

  result_t GetSize(const void* vector, std::uint32_t* count) const override {
    if (!vector || !count) return errInvalidArgument;
    *count = static_cast<std::uint32_t>(static_cast<const Vector*>(vector)->size());
    return sOk;
  }

  result_t GetItem(void* vector, std::uint32_t index, void** item) const override {
    if (!vector || !item) return errInvalidArgument;
    Vector& elements = *static_cast<Vector*>(vector);
    if (index >= elements.size()) return errInvalidArgument;
    *item = &elements[index];
    return sOk;
  }

  result_t GetItemDescriptor(const SerObjTypeInfo** info) const override {
    if (!info) return errInvalidArgument;
    if constexpr (HasSerTypeInfo<T>) {
      *info = T::typeInfo;
      return *info ? sOk : errNotFound;
    } else {
      *info = nullptr;
      return errNotFound;
    }
  }

  result_t GetItemSize(std::uint32_t* size) const override {
    if (!size) return errInvalidArgument;
    *size = static_cast<std::uint32_t>(sizeof(T));
    return sOk;
  }
};

}  // namespace quon
