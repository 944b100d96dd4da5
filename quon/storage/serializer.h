// The structure serializer: writes a structure into a storage tree from its type-information record
// and builds a structure back from a tree, reporting where a value could not be read.
#pragma once

#include <cstdint>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_info.h"
#include "quon/storage/storage.h"
#include "quon/strings/string.h"

namespace quon {

// A structure handed to the serializer: it owns nothing but a reference to the allocator.
struct StructView {
  const void* object = nullptr;
  const SerObjTypeInfo* type = nullptr;
  abi_v1_allocator allocator;
};

inline StructView MakeStructView(const any_struct_t& holder) {
  return StructView{holder.object(), holder.type(), holder.allocator()};
}

class IStructSerializer : public IObject {
 public:
  static constexpr iid_t IID = 0x7cc64bff;

  virtual result_t WriteStruct(const StructView& view, IStorage* target, std::uint32_t flags,
                               std::uint32_t reserved) = 0;
  // The type is the one the root's "unique_id" names; that name is the tree's own, never a member's.
  // On failure `errorReport` may receive an object answering ISerializationErrorInfo (or stays null);
  // the caller releases it.
  virtual result_t ReadStruct(any_struct_t& out, IStorage* source, std::uint32_t flags,
                              IObject** errorReport) = 0;

 protected:
  ~IStructSerializer() = default;
};

class ISerializationErrorInfo : public IObject {
 public:
  static constexpr iid_t IID = 0xfec74de4;

  // The node that holds the bad value.
  virtual result_t GetNode(IStorage** node) = 0;
  // The dotted path of that node below the root (empty for the root) and the value's name.
  virtual result_t GetLocation(types::string8_t& path, types::string8_t& name) = 0;

 protected:
  ~ISerializationErrorInfo() = default;
};

}  // namespace quon
