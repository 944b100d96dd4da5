// Structures by type record, held structures and variants on the wire.
#include "platform/remoting/wire_structures.h"

#include <exception>

#include "quon/base/objptr.h"
#include "quon/serialization/type_lookup.h"

namespace remoting {
namespace {

// Gives typed access to a member inside the object itself, not to a copy. The size check comes
// before the cast: a field coded as a 32-bit integer but recorded as 8 bytes throws instead of
// being half read or half written.
template <class T>
T& Member(void* object, const quon::SerFieldInfo& field) {
  if (field.size != sizeof(T)) throw WireError("member size does not match its type code");
  return *reinterpret_cast<T*>(static_cast<char*>(object) + field.offset);
}

// Makes no size check of its own: nested members are checked by MemberRecord, and vectors are
// reached only through their helper.
void* MemberPlace(void* object, const quon::SerFieldInfo& field) {
  return static_cast<char*>(object) + field.offset;
}

// A field list has no stored length. It ends at the terminator flag or at the first entry without
// a name, and entries after that are not looked at, so every walk over fields must use this test.
bool IsLast(const quon::SerFieldInfo& field) {
  return field.flags == quon::kSerFieldTerminator || !field.name;
}

// How a member is encoded. Base and Nested are treated alike: both are written in place through
// their own record.
enum class MemberKind { Base, Sequence, Nested, Plain };

// The same precedence as the settings serializer's, so a record means one thing to both.
MemberKind KindOf(const quon::SerFieldInfo& field) {
  if (field.flags & quon::kSerFieldBase) return MemberKind::Base;
  // Tested before the structure flag because a vector of structures carries both; WriteSequence
  // and ReadSequence then use the structure flag to choose how the elements travel.
  if (field.flags & quon::kSerFieldSequence) return MemberKind::Sequence;
  if (field.flags & quon::kSerFieldStruct) return MemberKind::Nested;
  return MemberKind::Plain;
}

// Calls `visit(value tag)` with the C++ type of a simple member's type code.
template <class Visit>
void VisitSimpleType(std::uint32_t code, Visit&& visit) {
  // The visitor gets an empty value only for its type, which it recovers with decltype. Reading,
  // writing and sizing share this one switch, so a code added here is handled by all three,
  // provided its type has a Wire encoding.
  switch (code) {
    case quon::kSerTypeBool:
      visit(bool{});
      break;
    case quon::kSerTypeInt32:
      visit(std::int32_t{});
      break;
    case quon::kSerTypeUInt32:
      visit(std::uint32_t{});
      break;
    case quon::kSerTypeInt64:
      visit(std::int64_t{});
      break;
    case quon::kSerTypeUInt64:
      visit(std::uint64_t{});
      break;
    case quon::kSerTypeString8:
      visit(quon::types::string8_t{});
      break;
    case quon::kSerTypeString16:
      visit(quon::types::string16_t{});
      break;
    case quon::kSerTypeGuid:
      visit(quon::guid_t{});
      break;
    case quon::kSerTypeAnyStruct:
      visit(quon::any_struct_t{});
      break;
    default:
      throw WireError("member type cannot travel");
  }
}

// The record of `type` from the marshaller's type lookup; an id it does not know cannot travel.
const quon::SerObjTypeInfo& FindRecord(ObjectMarshaller* objects, quon::types::serid_t type) {
  // A reader or writer created without a marshaller can still carry simple values; it fails here
  // only when a structure needs a record.
  quon::IServiceLocator* locator = objects ? objects->TypeLocator() : nullptr;
  if (!locator) throw WireError("no type lookup for a structure");
  const quon::SerObjTypeInfo* record = nullptr;
  // A lookup that throws is turned into WireError, so an unknown id sent by the peer counts as a
  // payload that does not decode, like any other malformed value.
  try {
    record = quon::GetSerializableTypeInfo(locator, type);
  } catch (const std::exception&) {
    throw WireError("structure of an unknown type id");
  }
  if (!record || !record->descriptor) throw WireError("structure of an unknown type id");
  return *record;
}

// Nested and base members name their record by type id, found where held structures find theirs.
const quon::SerObjTypeInfo& MemberRecord(ObjectMarshaller* objects, const quon::SerFieldInfo& field) {
  const quon::SerObjTypeInfo& record = FindRecord(objects, field.type);
  // The record's field offsets are applied inside the space of this member, so a record of another
  // size could reach past it or leave part of it untouched.
  if (record.size != field.size) throw WireError("member size does not match its record");
  return record;
}

// Counts direct entries only; a base or nested structure is one entry however many members it has.
// Both sides must count the same way, since the number is compared in Wire<any_struct_t>::Read.
std::uint32_t MemberCount(const quon::SerObjTypeInfo& type) {
  std::uint32_t count = 0;
  for (const quon::SerFieldInfo* field = type.fields; field && !IsLast(*field); ++field) ++count;
  return count;
}

// A structure vector's elements come with their record; a simple vector's with their type code.
struct Sequence {
  // Both the helper and the vector are borrowed from the record and the object, so a Sequence must
  // not outlive either. Each helper call that fails becomes a WireError.
  const quon::SerVectorHelper& helper;
  void* vector;

  explicit Sequence(void* object, const quon::SerFieldInfo& field)
      : helper(RequireHelper(field)), vector(MemberPlace(object, field)) {}

  std::uint32_t Size() const {
    std::uint32_t count = 0;
    if (QUON_FAILED(helper.GetSize(vector, &count))) throw WireError("vector size");
    return count;
  }
  void Resize(std::uint32_t count) const {
    if (QUON_FAILED(helper.Resize(vector, count))) throw WireError("vector resize");
  }
  void* Item(std::uint32_t index) const {
    void* item = nullptr;
    if (QUON_FAILED(helper.GetItem(vector, index, &item))) throw WireError("vector item");
    return item;
  }
  const quon::SerObjTypeInfo& ElementRecord() const {
    // The element's record comes from the helper, not from the field's type id as it does for
    // nested members.
    const quon::SerObjTypeInfo* element = nullptr;
    if (QUON_FAILED(helper.GetItemDescriptor(&element)) || !element)
      throw WireError("vector member without element record");
    return *element;
  }
  // The element's size must be what its type code says, as a plain member's must.
  template <class T>
  void RequireElementSize() const {
    // The callers cast each item pointer to T, which is only valid if the vector's real elements
    // have that size.
    std::uint32_t size = 0;
    if (QUON_FAILED(helper.GetItemSize(&size)) || size != sizeof(T))
      throw WireError("element size does not match its type code");
  }

 private:
  static const quon::SerVectorHelper& RequireHelper(const quon::SerFieldInfo& field) {
    // Runs while the reference member is being initialized, so a null helper is refused before
    // anything is bound to it.
    if (!field.helper) throw WireError("vector member without helper");
    return *field.helper;
  }
};

void WriteSequence(WireWriter& writer, void* object, const quon::SerFieldInfo& field) {
  const Sequence sequence(object, field);
  const std::uint32_t count = sequence.Size();
  // The four-byte count that ReadSequence takes back with GetCount. It is already in the buffer if
  // an element or a check below throws, so a writer that threw holds an incomplete payload.
  writer.PutUnsigned(count);
  if (field.flags & quon::kSerFieldStruct) {
    const quon::SerObjTypeInfo& element = sequence.ElementRecord();
    for (std::uint32_t i = 0; i < count; ++i) WriteStructure(writer, sequence.Item(i), element);
    return;
  }
  VisitSimpleType(field.type, [&](auto tag) {
    using T = decltype(tag);
    // Checked once, before the loop, so a vector with a mismatched element type is refused even
    // when it is empty.
    sequence.RequireElementSize<T>();
    for (std::uint32_t i = 0; i < count; ++i) WriteValue(writer, *static_cast<const T*>(sequence.Item(i)));
  });
}

// Strings and vectors carry at least their count; a nested record whose record cannot be found here
// is taken as empty, which only makes the bound looser.
std::size_t MinMemberSize(const quon::SerFieldInfo& field, ObjectMarshaller* objects, int depth) {
  // Computes a lower bound from type records alone, without looking at data. A record with a flag,
  // a 64-bit integer and an 8-bit string needs at least 1 + 8 + 4 = 13 bytes.
  switch (KindOf(field)) {
    case MemberKind::Sequence:
      return 4;
    case MemberKind::Base:
    case MemberKind::Nested: {
      // Without a type lookup the nested part counts as 0. The sum is then too small rather than
      // too large, so it cannot refuse a count that would have fitted.
      if (!objects || !objects->TypeLocator()) return 0;
      std::size_t size = 0;
      const quon::SerObjTypeInfo& record = MemberRecord(objects, field);
      // This recursion follows types, not payload, so the reader's nesting guard does not cover
      // it. The limit stops a record that reaches itself through its own members.
      if (depth >= limits::kMaxNestingDepth) throw WireError("records nested too deep");
      for (const quon::SerFieldInfo* member = record.fields; member && !IsLast(*member); ++member)
        size += MinMemberSize(*member, objects, depth + 1);
      return size;
    }
    case MemberKind::Plain:
      break;
  }
  std::size_t size = 0;
  VisitSimpleType(field.type, [&](auto tag) { size = MinWireSize<decltype(tag)>(objects); });
  return size;
}

void ReadSequence(WireReader& reader, void* object, const quon::SerFieldInfo& field) {
  const Sequence sequence(object, field);
  if (field.flags & quon::kSerFieldStruct) {
    const quon::SerObjTypeInfo& element = sequence.ElementRecord();
    // The count is checked against the bytes left before Resize allocates for it: with elements of
    // at least 13 bytes and 100 bytes left, 7 pass and 8 throw. An element minimum of 0 is treated
    // as 1 by GetCount, which also avoids a division by zero.
    const auto count =
        static_cast<std::uint32_t>(reader.GetCount(MinStructureSize(element, reader.Objects())));
    sequence.Resize(count);
    for (std::uint32_t i = 0; i < count; ++i) ReadStructure(reader, sequence.Item(i), element);
    return;
  }
  VisitSimpleType(field.type, [&](auto tag) {
    using T = decltype(tag);
    // Must match before the items are written through T pointers below; a wrong size would put
    // values outside their elements.
    sequence.RequireElementSize<T>();
    const auto count = static_cast<std::uint32_t>(reader.GetCount(MinWireSize<T>(reader.Objects())));
    sequence.Resize(count);
    for (std::uint32_t i = 0; i < count; ++i) ReadValue(reader, *static_cast<T*>(sequence.Item(i)));
  });
}

// Calls `visit(payload type tag)` for each kind a variant can carry across; throws for the others.
template <class Visit>
void VisitTravellingKind(std::uint32_t kind, Visit&& visit) {
  namespace k = quon::variant_kind;
  // The tag is an integral_constant, not a number, so the visitor can use the kind as a template
  // argument. Writer and reader both go through this list, so a kind missing here is refused in
  // both directions.
  switch (kind) {
    case k::Empty:
      visit(std::integral_constant<std::uint32_t, k::Empty>{});
      break;
    case k::Byte:
      visit(std::integral_constant<std::uint32_t, k::Byte>{});
      break;
    case k::Bool:
      visit(std::integral_constant<std::uint32_t, k::Bool>{});
      break;
    case k::Int8:
      visit(std::integral_constant<std::uint32_t, k::Int8>{});
      break;
    case k::Int16:
      visit(std::integral_constant<std::uint32_t, k::Int16>{});
      break;
    case k::Int32:
      visit(std::integral_constant<std::uint32_t, k::Int32>{});
      break;
    case k::Int64:
      visit(std::integral_constant<std::uint32_t, k::Int64>{});
      break;
    case k::UInt8:
      visit(std::integral_constant<std::uint32_t, k::UInt8>{});
      break;
    case k::UInt16:
      visit(std::integral_constant<std::uint32_t, k::UInt16>{});
      break;
    case k::UInt32:
      visit(std::integral_constant<std::uint32_t, k::UInt32>{});
      break;
    case k::UInt64:
      visit(std::integral_constant<std::uint32_t, k::UInt64>{});
      break;
    case k::Qword:
      visit(std::integral_constant<std::uint32_t, k::Qword>{});
      break;
    case k::DateTime:
      visit(std::integral_constant<std::uint32_t, k::DateTime>{});
      break;
    case k::String8:
      visit(std::integral_constant<std::uint32_t, k::String8>{});
      break;
    case k::String16:
      visit(std::integral_constant<std::uint32_t, k::String16>{});
      break;
    case k::Oword:
      visit(std::integral_constant<std::uint32_t, k::Oword>{});
      break;
    case k::Struct:
      visit(std::integral_constant<std::uint32_t, k::Struct>{});
      break;
    case k::ByteVector:
      visit(std::integral_constant<std::uint32_t, k::ByteVector>{});
      break;
    default:
      throw WireError("variant kind cannot travel");
  }
}

// Dates travel as their bare count and 16-byte style arrays as raw bytes without a length, since
// their size is fixed by the type. ReadPayload has to keep the same branches, or the two sides
// would disagree on the layout.
template <class T>
void WritePayload(WireWriter& writer, const T& value) {
  if constexpr (std::is_same_v<T, quon::datetime_t>)
    WriteValue(writer, value.count);
  else if constexpr (std::is_same_v<T, quon::VariantOword>)
    writer.PutBytes(value.data(), value.size());
  else
    WriteValue(writer, value);
}

// The raw array takes exactly as many bytes as it holds, and Take throws before the copy when
// fewer are left.
template <class T>
void ReadPayload(WireReader& reader, T& value) {
  if constexpr (std::is_same_v<T, quon::datetime_t>)
    ReadValue(reader, value.count);
  else if constexpr (std::is_same_v<T, quon::VariantOword>)
    std::memcpy(value.data(), reader.Take(value.size()), value.size());
  else
    ReadValue(reader, value);
}

}  // namespace

void WriteStructure(WireWriter& writer, const void* object, const quon::SerObjTypeInfo& type) {
  // The record helpers and Member work on non-const objects; the const is dropped only to share
  // them with reading, and members are only read here.
  void* at = const_cast<void*>(object);
  // No names or tags are written, so the order of the record's fields is the format. Reordering
  // fields in a record changes what the other side reads.
  for (const quon::SerFieldInfo* field = type.fields; field && !IsLast(*field); ++field) {
    switch (KindOf(*field)) {
      case MemberKind::Sequence:
        WriteSequence(writer, at, *field);
        break;
      case MemberKind::Base:
      case MemberKind::Nested:
        // The nested members follow directly, with no id, count or presence byte: both sides know
        // the type from the enclosing record. Only held structures announce theirs.
        WriteStructure(writer, MemberPlace(at, *field), MemberRecord(writer.Objects(), *field));
        break;
      case MemberKind::Plain:
        VisitSimpleType(field->type,
                        [&](auto tag) { WriteValue(writer, Member<decltype(tag)>(at, *field)); });
        break;
    }
  }
}

// Adds up the least size of each member so that a count of structures can be checked before
// allocation. Each top-level member starts again at depth 0, so the limit applies to each chain of
// records and not to their total.
std::size_t MinStructureSize(const quon::SerObjTypeInfo& type, ObjectMarshaller* objects) {
  std::size_t size = 0;
  for (const quon::SerFieldInfo* field = type.fields; field && !IsLast(*field); ++field)
    size += MinMemberSize(*field, objects, 0);
  return size;
}

void ReadStructure(WireReader& reader, void* object, const quon::SerObjTypeInfo& type) {
  // Every base, nested, element and held structure passes through here and takes one level until
  // it is read, so payload that keeps opening structures ends in a WireError. The guard's
  // destructor gives the level back on a throw too.
  const WireReader::Nesting nesting(reader);
  for (const quon::SerFieldInfo* field = type.fields; field && !IsLast(*field); ++field) {
    switch (KindOf(*field)) {
      case MemberKind::Sequence:
        ReadSequence(reader, object, *field);
        break;
      case MemberKind::Base:
      case MemberKind::Nested:
        // Fills the member in place inside the object. A failure further on leaves the members
        // read so far changed, so the object must not be used after a throw.
        ReadStructure(reader, MemberPlace(object, *field), MemberRecord(reader.Objects(), *field));
        break;
      case MemberKind::Plain:
        VisitSimpleType(field->type,
                        [&](auto tag) { ReadValue(reader, Member<decltype(tag)>(object, *field)); });
        break;
    }
  }
}

void Wire<quon::any_struct_t>::Write(WireWriter& writer, const quon::any_struct_t& value) {
  // Both the object and its record are needed to write anything; a value lacking either is sent as
  // absent, a single 0 byte.
  const bool present = value.object() && value.type();
  writer.PutUnsigned(static_cast<std::uint8_t>(present));
  if (!present) return;
  // The id lets the receiver find its own record, and the member count lets it notice that the two
  // records differ before it reads any member.
  writer.PutUnsigned(value.type()->serid);
  writer.PutUnsigned(MemberCount(*value.type()));
  WriteStructure(writer, value.object(), *value.type());
}

void Wire<quon::any_struct_t>::Read(WireReader& reader, quon::any_struct_t& value) {
  const auto present = reader.GetUnsigned<std::uint8_t>();
  if (present > 1) throw WireError("bad presence byte");
  if (!present) {
    // An absent structure clears what the target held, so a reused value does not keep old
    // content.
    value.reset();
    return;
  }
  const auto serid = reader.GetUnsigned<std::uint32_t>();
  const auto members = reader.GetUnsigned<std::uint32_t>();
  const quon::SerObjTypeInfo& type = FindRecord(reader.Objects(), serid);
  // A sender whose record of the id differs from ours would be read member for wrong member.
  if (members != MemberCount(type)) throw WireError("member count does not match the type record");
  // An allocator already set on the target is kept. Only a target without one asks the type
  // locator for it; FindRecord has already thrown if the marshaller or its locator was null, so
  // both can be used here.
  quon::abi_v1_allocator allocator = value.allocator();
  if (!allocator.Get()) {
    quon::objptr_t<quon::IAllocator> own;
    if (QUON_FAILED(quon::GetInterface(reader.Objects()->TypeLocator(), own.Ref())) || !own)
      throw WireError("no allocator for a held structure");
    allocator = quon::abi_v1_allocator(own.Get());
  }
  // The object must exist before its members can be read into it, and it is built from the local
  // record. If ReadStructure then throws, the value is left holding a partly filled structure.
  quon::any_struct_t::create(value, nullptr, &type, allocator);
  ReadStructure(reader, value.object(), type);
}

void Wire<quon::Variant>::Write(WireWriter& writer, const quon::Variant& value) {
  // The kind goes out before it is checked, so after a refusal the buffer already holds these four
  // bytes and must not be sent.
  writer.PutUnsigned(value.Kind());
  // The tag equals the value's own kind, so GetIf asks for exactly the payload the variant holds.
  VisitTravellingKind(value.Kind(),
                      [&](auto kind) { WritePayload(writer, *value.GetIf<decltype(kind)::value>()); });
}

void Wire<quon::Variant>::Read(WireReader& reader, quon::Variant& value) {
  const auto kind = reader.GetUnsigned<std::uint32_t>();
  // An unknown kind throws here, before any payload byte is read, because its length could not be
  // known.
  VisitTravellingKind(kind, [&](auto tag) {
    constexpr std::uint32_t Kind = decltype(tag)::value;
    quon::VariantPayloadOf<Kind> payload{};
    // Reads into a local first, so a payload that is cut short throws while the target variant
    // still has its earlier kind and value.
    ReadPayload(reader, payload);
    value.Set<Kind>(std::move(payload));
  });
}

}  // namespace remoting
