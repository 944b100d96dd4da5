// Member codes of type-information records beyond the three the update structures use, as the
// settings serializer reads them, and the element helper of a vector of simple values.
#pragma once

#include <cstdint>

#include "quon/base/allocator.h"
#include "quon/containers/vector.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_info.h"

namespace quon {

// Plain member type codes (`SerFieldInfo::type` of a plain member).
inline constexpr std::uint32_t kSerTypeBool = 0x01;
inline constexpr std::uint32_t kSerTypeUInt32 = 0x13;
inline constexpr std::uint32_t kSerTypeUInt64 = 0x28;
inline constexpr std::uint32_t kSerTypeString8 = 0x3F;

// Member flags. A sequence member's node holds its elements under item names.
inline constexpr std::uint32_t kSerFieldSequence = 0x2000;
// A nested structure: `type` is its id.
inline constexpr std::uint32_t kSerFieldStruct = 0x10000;
// A base structure: `type` is its id and its members count as the enclosing structure's own.
inline constexpr std::uint32_t kSerFieldBase = 0x40000;
// A vector of simple values: `type` is the element's type code, `helper` a SerSimpleVectorHelper.
inline constexpr std::uint32_t kSerFieldSimpleVector = kSerFieldSequence;

static_assert((kSerFieldStructVector & (kSerFieldStruct | kSerFieldSequence)) ==
              (kSerFieldStruct | kSerFieldSequence));

// Elements of a simple type have no type-information record.
template <class T>
class SerSimpleVectorHelper : public SerVectorHelper {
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
        *info = nullptr;
        return errNotFound;
    }

    result_t GetItemSize(std::uint32_t* size) const override {
        if (!size) return errInvalidArgument;
        *size = static_cast<std::uint32_t>(sizeof(T));
        return sOk;
    }
};

}  // namespace quon
