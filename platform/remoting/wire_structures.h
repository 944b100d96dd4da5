// The structure-level encodings: serialisable structures member by member from their type-information
// record, held structures as type id and structure, and variants as kind and value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/remoting/wire.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_info.h"
#include "quon/serialization/variant.h"

namespace remoting {

// Walks `type`'s member table; unknown member codes cannot travel. Nested and base members find
// their records through the marshaller's type lookup.
void WriteStructure(WireWriter& writer, const void* object, const quon::SerObjTypeInfo& type);
// Fills the existing value at `object` member by member.
void ReadStructure(WireReader& reader, void* object, const quon::SerObjTypeInfo& type);

template <class T>
concept HasTypeRecord = requires {
  { T::SERID } -> std::convertible_to<quon::types::serid_t>;
  { T::typeInfo } -> std::convertible_to<const quon::SerObjTypeInfo*>;
};

// The fewest bytes a structure of `type` takes on the wire.
std::size_t MinStructureSize(const quon::SerObjTypeInfo& type, ObjectMarshaller* objects);

template <HasTypeRecord T>
struct WireMinSize<T> {
  static std::size_t Get(ObjectMarshaller* objects) { return MinStructureSize(*T::typeInfo, objects); }
};
template <>
struct WireMinSize<quon::Variant> {
  static std::size_t Get(ObjectMarshaller*) { return 4; }
};
// An empty holder is its presence byte alone.
template <>
struct WireMinSize<quon::any_struct_t> {
  static std::size_t Get(ObjectMarshaller*) { return 1; }
};

template <HasTypeRecord T>
struct Wire<T> {
  static void Write(WireWriter& writer, const T& value) { WriteStructure(writer, &value, *T::typeInfo); }
  static void Read(WireReader& reader, T& value) { ReadStructure(reader, &value, *T::typeInfo); }
};

// A presence byte, then the type id, the member count and the structure. The receiver finds the record
// through its type lookup (an unknown id or another member count is refused) and builds the structure
// with the holder's allocator, or the locator's when it has none.
template <>
struct Wire<quon::any_struct_t> {
  static void Write(WireWriter& writer, const quon::any_struct_t& value);
  static void Read(WireReader& reader, quon::any_struct_t& value);
};

// Kinds that refer to memory or objects outside the value (objects, arrays) do not travel.
template <>
struct Wire<quon::Variant> {
  static void Write(WireWriter& writer, const quon::Variant& value);
  static void Read(WireReader& reader, quon::Variant& value);
};

}  // namespace remoting
