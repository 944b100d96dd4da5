// Copy, move, assignment and release of variants by kind.
#include "quon/serialization/variant.h"

#include <cstring>

namespace quon {

template <class Visitor>
bool Variant::VisitKind(std::uint32_t kind, Visitor&& visit) {
  namespace k = variant_kind;
  switch (kind) {
    case k::Empty:
      visit(std::type_identity<VariantPayloadOf<k::Empty>>{});
      return true;
    case k::Byte:
      visit(std::type_identity<VariantPayloadOf<k::Byte>>{});
      return true;
    case k::Bool:
      visit(std::type_identity<VariantPayloadOf<k::Bool>>{});
      return true;
    case k::Int8:
      visit(std::type_identity<VariantPayloadOf<k::Int8>>{});
      return true;
    case k::Int16:
      visit(std::type_identity<VariantPayloadOf<k::Int16>>{});
      return true;
    case k::Int32:
      visit(std::type_identity<VariantPayloadOf<k::Int32>>{});
      return true;
    case k::Int64:
      visit(std::type_identity<VariantPayloadOf<k::Int64>>{});
      return true;
    case k::UInt8:
      visit(std::type_identity<VariantPayloadOf<k::UInt8>>{});
      return true;
    case k::UInt16:
      visit(std::type_identity<VariantPayloadOf<k::UInt16>>{});
      return true;
    case k::UInt32:
      visit(std::type_identity<VariantPayloadOf<k::UInt32>>{});
      return true;
    case k::UInt64:
      visit(std::type_identity<VariantPayloadOf<k::UInt64>>{});
      return true;
    case k::Qword:
      visit(std::type_identity<VariantPayloadOf<k::Qword>>{});
      return true;
    case k::DateTime:
      visit(std::type_identity<VariantPayloadOf<k::DateTime>>{});
      return true;
    case k::Object:
      visit(std::type_identity<VariantPayloadOf<k::Object>>{});
      return true;
    case k::String8:
      visit(std::type_identity<VariantPayloadOf<k::String8>>{});
      return true;
    case k::String16:
      visit(std::type_identity<VariantPayloadOf<k::String16>>{});
      return true;
    case k::Oword:
      visit(std::type_identity<VariantPayloadOf<k::Oword>>{});
      return true;
    case k::Struct:
      visit(std::type_identity<VariantPayloadOf<k::Struct>>{});
      return true;
    case k::ByteVector:
      visit(std::type_identity<VariantPayloadOf<k::ByteVector>>{});
      return true;
    default:
      if (!k::IsArray(kind)) return false;
      visit(std::type_identity<VariantPayloadOf<k::Array>>{});
      return true;
  }
}

Variant::Variant(const Variant& other) { CopyFrom(other); }

Variant::Variant(Variant&& other) noexcept { TakeFrom(other); }

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    Reset();
    TakeFrom(other);
  }
  return *this;
}

void Variant::CopyFrom(const Variant& source) {
  try {
    const bool known = VisitKind(source.kind_, [&]<class T>(std::type_identity<T>) {
      const T& value = Slot<T>(source.payload_);
      std::construct_at(&Slot<T>(payload_), value);
      if constexpr (std::is_same_v<T, IObject*>) {
        if (value) value->AddRef();
      }
    });
    // A kind this table does not know keeps only its first sixteen bytes, and owns nothing here.
    if (!known) std::memcpy(&payload_.oword, &source.payload_.oword, sizeof(VariantOword));
    kind_ = source.kind_;
  } catch (...) {
    kind_ = variant_kind::Empty;
    ClearPayload();
    throw;
  }
}

void Variant::TakeFrom(Variant& source) noexcept {
  const bool known = VisitKind(source.kind_, [&]<class T>(std::type_identity<T>) {
    std::construct_at(&Slot<T>(payload_), std::move(Slot<T>(source.payload_)));
    if constexpr (std::is_same_v<T, IObject*>) source.payload_.object = nullptr;
  });
  if (!known) std::memcpy(&payload_.oword, &source.payload_.oword, sizeof(VariantOword));
  kind_ = source.kind_;
  source.Reset();
}

void Variant::Assign(const Variant& source) {
  if (this == &source) return;
  try {
    if (kind_ == source.kind_ && AssignInPlace(source)) return;
    // Built before anything is released: `source` may live inside what this variant holds.
    Variant copy(source);
    Reset();
    TakeFrom(copy);
  } catch (...) {
    Reset();
    throw;
  }
}

bool Variant::AssignInPlace(const Variant& source) {
  // A byte vector's own assignment would keep this variant's allocator; a copy takes the source's.
  if (kind_ == variant_kind::ByteVector) return false;
  return VisitKind(kind_, [&]<class T>(std::type_identity<T>) {
    if constexpr (std::is_same_v<T, IObject*>) {
      IObject* fresh = source.payload_.object;
      if (fresh) fresh->AddRef();
      if (IObject* old = std::exchange(payload_.object, fresh)) old->Release();
    } else {
      Slot<T>(payload_) = Slot<T>(source.payload_);
    }
  });
}

void Variant::Reset() noexcept {
  VisitKind(kind_, [&]<class T>(std::type_identity<T>) {
    if constexpr (std::is_same_v<T, IObject*>) {
      if (payload_.object) payload_.object->Release();
    } else {
      std::destroy_at(&Slot<T>(payload_));
    }
  });
  kind_ = variant_kind::Empty;
  ClearPayload();
}

void Variant::SetEmpty(std::uint8_t byte) noexcept {
  kind_ = variant_kind::Empty;
  ClearPayload();
  payload_.byte = byte;
}

}  // namespace quon
