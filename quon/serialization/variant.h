// The framework's tagged value: a 32-bit kind and the payload that kind names; copies, assignments
// and releases follow the kind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/datetime/datetime.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"

namespace quon {

namespace variant_kind {

inline constexpr std::uint32_t Empty = 0;
inline constexpr std::uint32_t Byte = 1;
inline constexpr std::uint32_t Bool = 2;
inline constexpr std::uint32_t Int8 = 3;
inline constexpr std::uint32_t Int16 = 4;
inline constexpr std::uint32_t Int32 = 5;
inline constexpr std::uint32_t Int64 = 6;
inline constexpr std::uint32_t UInt8 = 7;
inline constexpr std::uint32_t UInt16 = 8;
inline constexpr std::uint32_t UInt32 = 9;
inline constexpr std::uint32_t UInt64 = 10;
inline constexpr std::uint32_t Qword = 11;
inline constexpr std::uint32_t DateTime = 12;
inline constexpr std::uint32_t Object = 13;
inline constexpr std::uint32_t String8 = 14;
inline constexpr std::uint32_t String16 = 15;
inline constexpr std::uint32_t Oword = 16;
inline constexpr std::uint32_t Struct = 17;
inline constexpr std::uint32_t ByteVector = 0x1007;
// Added to a kind: a reference to an array of that kind, which the variant does not own.
inline constexpr std::uint32_t Array = 0x4000;

constexpr bool IsArray(std::uint32_t kind) {
  return (kind >= Array && kind <= Array + Struct) || kind == Array + ByteVector;
}

}  // namespace variant_kind

using VariantBytes = types::vector_t<std::uint8_t, abi_v1_allocator>;
using VariantOword = std::array<std::uint8_t, 16>;

// The payload type of each kind.
template <std::uint32_t Kind>
struct VariantPayload {
  static_assert(variant_kind::IsArray(Kind), "not a variant kind");
  using type = const void*;
};
template <>
struct VariantPayload<variant_kind::Empty> {
  using type = std::uint8_t;
};
template <>
struct VariantPayload<variant_kind::Byte> {
  using type = std::uint8_t;
};
template <>
struct VariantPayload<variant_kind::Bool> {
  using type = bool;
};
template <>
struct VariantPayload<variant_kind::Int8> {
  using type = std::int8_t;
};
template <>
struct VariantPayload<variant_kind::Int16> {
  using type = std::int16_t;
};
template <>
struct VariantPayload<variant_kind::Int32> {
  using type = std::int32_t;
};
template <>
struct VariantPayload<variant_kind::Int64> {
  using type = std::int64_t;
};
template <>
struct VariantPayload<variant_kind::UInt8> {
  using type = std::uint8_t;
};
template <>
struct VariantPayload<variant_kind::UInt16> {
  using type = std::uint16_t;
};
template <>
struct VariantPayload<variant_kind::UInt32> {
  using type = std::uint32_t;
};
template <>
struct VariantPayload<variant_kind::UInt64> {
  using type = std::uint64_t;
};
template <>
struct VariantPayload<variant_kind::Qword> {
  using type = std::uint64_t;
};
template <>
struct VariantPayload<variant_kind::DateTime> {
  using type = datetime_t;
};
template <>
struct VariantPayload<variant_kind::Object> {
  using type = IObject*;
};
template <>
struct VariantPayload<variant_kind::String8> {
  using type = types::string8_t;
};
template <>
struct VariantPayload<variant_kind::String16> {
  using type = types::string16_t;
};
template <>
struct VariantPayload<variant_kind::Oword> {
  using type = VariantOword;
};
template <>
struct VariantPayload<variant_kind::Struct> {
  using type = any_struct_t;
};
template <>
struct VariantPayload<variant_kind::ByteVector> {
  using type = VariantBytes;
};

template <std::uint32_t Kind>
using VariantPayloadOf = typename VariantPayload<Kind>::type;

class Variant {
 public:
  // Kind 0 with a zero byte.
  Variant() noexcept = default;
  // A failed copy passes its failure on; nothing of it is kept.
  Variant(const Variant& other);
  // The source is left empty (kind 0).
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other) {
    Assign(other);
    return *this;
  }
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() { Reset(); }

  // A kind 13 value takes a reference of its own on the object.
  template <std::uint32_t Kind>
  static Variant Make(VariantPayloadOf<Kind> value) {
    Variant variant;
    variant.Set<Kind>(std::move(value));
    return variant;
  }

  template <std::uint32_t Kind>
  void Set(VariantPayloadOf<Kind> value) {
    using T = VariantPayloadOf<Kind>;
    if constexpr (std::is_same_v<T, IObject*>) {
      if (value) value->AddRef();
    }
    Reset();
    std::construct_at(&Slot<T>(payload_), std::move(value));
    kind_ = Kind;
  }

  // The payload when the variant holds exactly `Kind`, otherwise null.
  template <std::uint32_t Kind>
  const VariantPayloadOf<Kind>* GetIf() const noexcept {
    return kind_ == Kind ? &Slot<VariantPayloadOf<Kind>>(payload_) : nullptr;
  }
  template <std::uint32_t Kind>
  VariantPayloadOf<Kind>* GetIf() noexcept {
    return kind_ == Kind ? &Slot<VariantPayloadOf<Kind>>(payload_) : nullptr;
  }

  std::uint32_t Kind() const noexcept { return kind_; }

  // The same kind is assigned in place; another kind is copied first and then replaces the old value.
  // Safe when `source` is this variant. On failure this variant is left empty (kind 0).
  void Assign(const Variant& source);
  // Releases the payload by its kind and leaves kind 0, so a second release finds nothing.
  void Reset() noexcept;
  // Kind 0 carrying `byte`; whatever was held is not released, so use it only where nothing is live.
  void SetEmpty(std::uint8_t byte) noexcept;

 private:
  union Payload {
    Payload() noexcept : oword{} {}
    ~Payload() {}

    std::uint8_t byte;
    bool boolean;
    std::int8_t int8;
    std::int16_t int16;
    std::int32_t int32;
    std::int64_t int64;
    std::uint16_t uint16;
    std::uint32_t uint32;
    std::uint64_t uint64;
    datetime_t time;
    IObject* object;
    types::string8_t string8;
    types::string16_t string16;
    VariantOword oword;
    any_struct_t structure;
    VariantBytes bytes;
    const void* array;
  };

  template <class T, class P>
  static decltype(auto) Slot(P& payload) noexcept {
    if constexpr (std::is_same_v<T, std::uint8_t>)
      return (payload.byte);
    else if constexpr (std::is_same_v<T, bool>)
      return (payload.boolean);
    else if constexpr (std::is_same_v<T, std::int8_t>)
      return (payload.int8);
    else if constexpr (std::is_same_v<T, std::int16_t>)
      return (payload.int16);
    else if constexpr (std::is_same_v<T, std::int32_t>)
      return (payload.int32);
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return (payload.int64);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
      return (payload.uint16);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
      return (payload.uint32);
    else if constexpr (std::is_same_v<T, std::uint64_t>)
      return (payload.uint64);
    else if constexpr (std::is_same_v<T, datetime_t>)
      return (payload.time);
    else if constexpr (std::is_same_v<T, IObject*>)
      return (payload.object);
    else if constexpr (std::is_same_v<T, types::string8_t>)
      return (payload.string8);
    else if constexpr (std::is_same_v<T, types::string16_t>)
      return (payload.string16);
    else if constexpr (std::is_same_v<T, VariantOword>)
      return (payload.oword);
    else if constexpr (std::is_same_v<T, any_struct_t>)
      return (payload.structure);
    else if constexpr (std::is_same_v<T, VariantBytes>)
      return (payload.bytes);
    else {
      static_assert(std::is_same_v<T, const void*>);
      return (payload.array);
    }
  }

  // Calls `visit(std::type_identity<payload type>{})` for a kind of the table; false for any other.
  template <class Visitor>
  static bool VisitKind(std::uint32_t kind, Visitor&& visit);

  // Both expect this variant to hold nothing live.
  void CopyFrom(const Variant& source);
  void TakeFrom(Variant& source) noexcept;
  // Only over storage whose payload is released already.
  void ClearPayload() noexcept { std::construct_at(&payload_.oword); }

  bool AssignInPlace(const Variant& source);

  std::uint32_t kind_ = variant_kind::Empty;
  Payload payload_;
};

}  // namespace quon
