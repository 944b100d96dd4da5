// The application categories the service hands out, with the condition trees that include or exclude
// applications. A tree's nodes are held structures, told apart by their type id; their type records let
// them travel, and the category records name their members for the transport.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "quon/base/allocator.h"
#include "quon/containers/guid.h"
#include "quon/containers/vector.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk {

// Applications of another category.
struct CategoryReferenceNode {
  // Tells a held node's kind apart, so it must differ from the id of every other node type.
  // CategoryReferenceNodeTypeInfo below repeats it as its first member.
  static constexpr quon::types::serid_t SERID = 0x2428edde;
  // Only declared here: the record it points to needs sizeof and member offsets, which exist only
  // once the struct is complete. The definition stands at the end of the namespace.
  static const quon::SerObjTypeInfo* const typeInfo;

  // The tree holds just the other category's identifier, not its conditions, so a reader has to
  // look that category up separately.
  quon::guid_t category;
};

// A leaf whose answer is a 32-bit number rather than a bool. RemovableDriveFields lists it as
// such, so a change of the member's type has to be made there too, in both the template argument
// and the type constant.
struct RemovableDriveNode {
  static constexpr quon::types::serid_t SERID = 0x26f50648;
  static const quon::SerObjTypeInfo* const typeInfo;

  // 1: the application lies on a removable drive.
  std::uint32_t flag = 0;
};

// Both sides hold.
struct ConjunctionNode {
  static constexpr quon::types::serid_t SERID = 0x2da20d44;
  static const quon::SerObjTypeInfo* const typeInfo;

  // Each side is a holder for another node, which may itself be a conjunction, so trees nest. "A
  // and B and C" takes two of these nodes: one holding A and a second conjunction, which holds B
  // and C.
  quon::any_struct_t left;
  quon::any_struct_t right;
};

// A file or certificate property compared with a text.
struct PropertyTestNode {
  static constexpr quon::types::serid_t SERID = 0x7c77f1d9;
  static const quon::SerObjTypeInfo* const typeInfo;

  // Both selectors are stored as bare 32-bit numbers, so the compiler does not stop a value
  // outside the named enumerations or a mix-up of the two.
  std::uint32_t property = 0;   // types::AppControlConditionField
  std::uint32_t operation = 0;  // types::AppControlTextOperator
  quon::types::string16_t value;
};

// Has neither a type id nor a WireFields of its own and travels only as part of VersionTestNode. A
// member added here must also be added to VersionTestFields, or it is not described for the
// transport.
struct CategoryVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::uint32_t revision = 0;
  quon::types::string16_t text;
  quon::types::string16_t raw;
};

// A version property compared with a version.
struct VersionTestNode {
  static constexpr quon::types::serid_t SERID = 0xc323d933;
  static const quon::SerObjTypeInfo* const typeInfo;

  // Numbered by a different enumeration than the member of the same name in PropertyTestNode, so
  // the node's type id has to be known before this number is interpreted.
  std::uint32_t property = 0;   // types::AppControlVersionField
  std::uint32_t operation = 0;  // types::AppControlVersionOperator
  CategoryVersion version;
};

// Pairs the readable wording with the structured form. Nothing here derives one from the other, so
// code that changes the tree must also set the text.
struct CategoryCondition {
  // The service's own wording of the condition.
  quon::types::string16_t text;
  // One of the nodes above.
  quon::any_struct_t tree;
};

using CategoryConditionList = quon::types::vector_t<CategoryCondition, quon::abi_v1_allocator>;

// Conditions are kept in two separate lists of the same type; which list a condition is in is the
// only mark of whether it includes or excludes, as CategoryCondition carries no such flag.
struct ApplicationCategory {
  quon::guid_t id;
  quon::types::string16_t name;
  quon::types::string16_t description;
  CategoryConditionList include;
  CategoryConditionList exclude;
};

using ApplicationCategoryList = quon::types::vector_t<ApplicationCategory, quon::abi_v1_allocator>;

// The tuple refers to the members of `r` itself, so it must not outlive the record.
inline auto WireFields(CategoryCondition& r) { return std::tie(r.text, r.tree); }
// The order matters and the compiler does not guard it: name and description share a type, as do
// include and exclude, so swapping either pair still compiles but changes the encoding.
inline auto WireFields(ApplicationCategory& r) {
  return std::tie(r.id, r.name, r.description, r.include, r.exclude);
}

namespace category_records {

using quon::kSerTypeAnyStruct;
using quon::kSerTypeGuid;
using quon::kSerTypeString16;
using quon::kSerTypeUInt32;
using settings_records::Plain;
using String16 = quon::types::string16_t;
using U32 = std::uint32_t;

// The end entry closes the table. The type record is given the table without a count, so each new
// field goes before that entry.
inline constexpr quon::SerFieldInfo ReferenceFields[] = {
    Plain<quon::guid_t>(kSerTypeGuid, "category", offsetof(CategoryReferenceNode, category)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo RemovableDriveFields[] = {
    Plain<U32>(kSerTypeUInt32, "flag", offsetof(RemovableDriveNode, flag)),
    quon::kSerFieldTableEnd,
};

// Both sides are described as held structures, so the type id of whatever node each one holds
// leads to the next record down the tree.
inline constexpr quon::SerFieldInfo ConjunctionFields[] = {
    Plain<quon::any_struct_t>(kSerTypeAnyStruct, "left", offsetof(ConjunctionNode, left)),
    Plain<quon::any_struct_t>(kSerTypeAnyStruct, "right", offsetof(ConjunctionNode, right)),
    quon::kSerFieldTableEnd,
};

// In each entry the template argument, the type constant and the offset must describe the same
// member; the constant and the offset are separate arguments that have to be kept in step by hand.
inline constexpr quon::SerFieldInfo PropertyTestFields[] = {
    Plain<U32>(kSerTypeUInt32, "property", offsetof(PropertyTestNode, property)),
    Plain<U32>(kSerTypeUInt32, "operation", offsetof(PropertyTestNode, operation)),
    Plain<String16>(kSerTypeString16, "value", offsetof(PropertyTestNode, value)),
    quon::kSerFieldTableEnd,
};

// The version has no type id of its own: its members are listed as the node's.
inline constexpr quon::SerFieldInfo VersionTestFields[] = {
    Plain<U32>(kSerTypeUInt32, "property", offsetof(VersionTestNode, property)),
    Plain<U32>(kSerTypeUInt32, "operation", offsetof(VersionTestNode, operation)),
    Plain<U32>(kSerTypeUInt32, "major", offsetof(VersionTestNode, version.major)),
    Plain<U32>(kSerTypeUInt32, "minor", offsetof(VersionTestNode, version.minor)),
    Plain<U32>(kSerTypeUInt32, "build", offsetof(VersionTestNode, version.build)),
    Plain<U32>(kSerTypeUInt32, "revision", offsetof(VersionTestNode, version.revision)),
    Plain<String16>(kSerTypeString16, "text", offsetof(VersionTestNode, version.text)),
    Plain<String16>(kSerTypeString16, "raw", offsetof(VersionTestNode, version.raw)),
    quon::kSerFieldTableEnd,
};

// One descriptor per node type, instantiated for exactly that struct. The type records below keep
// their addresses, which stay valid because these are namespace-scope objects.
inline constexpr quon::SerObjDescriptorImpl<CategoryReferenceNode> ReferenceDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<RemovableDriveNode> RemovableDriveDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<ConjunctionNode> ConjunctionDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<PropertyTestNode> PropertyTestDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<VersionTestNode> VersionTestDescriptor{};

}  // namespace category_records

// Joins the id, name, size, field table and descriptor of one node type. A new node type needs the
// whole set: struct, field table, descriptor, type record and the pointer definition below.
inline constexpr quon::SerObjTypeInfo CategoryReferenceNodeTypeInfo{
    CategoryReferenceNode::SERID, "CategoryReferenceNode", sizeof(CategoryReferenceNode),
    category_records::ReferenceFields, &category_records::ReferenceDescriptor};
inline constexpr quon::SerObjTypeInfo RemovableDriveNodeTypeInfo{
    RemovableDriveNode::SERID, "RemovableDriveNode", sizeof(RemovableDriveNode),
    category_records::RemovableDriveFields, &category_records::RemovableDriveDescriptor};
inline constexpr quon::SerObjTypeInfo ConjunctionNodeTypeInfo{
    ConjunctionNode::SERID, "ConjunctionNode", sizeof(ConjunctionNode), category_records::ConjunctionFields,
    &category_records::ConjunctionDescriptor};
inline constexpr quon::SerObjTypeInfo PropertyTestNodeTypeInfo{
    PropertyTestNode::SERID, "PropertyTestNode", sizeof(PropertyTestNode),
    category_records::PropertyTestFields, &category_records::PropertyTestDescriptor};
inline constexpr quon::SerObjTypeInfo VersionTestNodeTypeInfo{
    VersionTestNode::SERID, "VersionTestNode", sizeof(VersionTestNode), category_records::VersionTestFields,
    &category_records::VersionTestDescriptor};

// Being inline, these definitions can sit in a header that several source files include. Each is
// initialized with a constant address, so the pointers are already set before any dynamic
// initialization runs.
inline const quon::SerObjTypeInfo* const CategoryReferenceNode::typeInfo = &CategoryReferenceNodeTypeInfo;
inline const quon::SerObjTypeInfo* const RemovableDriveNode::typeInfo = &RemovableDriveNodeTypeInfo;
inline const quon::SerObjTypeInfo* const ConjunctionNode::typeInfo = &ConjunctionNodeTypeInfo;
inline const quon::SerObjTypeInfo* const PropertyTestNode::typeInfo = &PropertyTestNodeTypeInfo;
inline const quon::SerObjTypeInfo* const VersionTestNode::typeInfo = &VersionTestNodeTypeInfo;

}  // namespace vesk
