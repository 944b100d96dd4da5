// Writing structures into storage trees and reading them back, walking their type-information records.
#include "platform/app_core/settings/struct_serializer.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_core/settings/service_creation.h"
#include "platform/app_core/settings/value_text.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/type_lookup.h"
#include "quon/storage/field_codes.h"
#include "quon/storage/serializer.h"
#include "vesk_common/types/enum_name_registry.h"

namespace platform::settings {
namespace {

namespace kind = quon::variant_kind;
using quon::IStorage;
using quon::SerFieldInfo;
using quon::SerObjTypeInfo;
using StoragePtr = quon::objptr_t<IStorage>;

constexpr const char* kTypeIdName = "unique_id";
constexpr std::string_view kInternalPrefix = "nodisplay_";

// The name a member is stored under. The type id's name is the tree's own, so a member of that name is
// kept under the internal prefix; so is every member that already bears the prefix, which keeps the
// stored names of one structure distinct whatever its members are called.
std::string StoredName(const char* member) {
  const std::string_view name(member);
  if (name == kTypeIdName || name.starts_with(kInternalPrefix)) return std::string(kInternalPrefix) + member;
  return std::string(name);
}

// Where reading stopped: the node holding the bad value, its dotted path and the value's name.
struct BadValue {
  StoragePtr node;
  std::string path;
  std::string name;
};

void Check(result_t result, int line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(__FILE__, line, result);
}

bool IsLast(const SerFieldInfo& field) { return field.flags == quon::kSerFieldTerminator || !field.name; }

template <class T>
T& At(void* object, const SerFieldInfo& field) {
  return *reinterpret_cast<T*>(static_cast<char*>(object) + field.offset);
}
template <class T>
const T& At(const void* object, const SerFieldInfo& field) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(object) + field.offset);
}

std::string ItemName(std::uint32_t index) {
  char name[24];
  std::snprintf(name, sizeof name, "item_%04u", index);
  return name;
}

bool IsItemName(const std::string& name) {
  if (name.rfind("item_", 0) != 0) return false;
  std::uint32_t number = 0;
  return ParseInteger(std::string_view(name).substr(5), number);
}

std::string ChildPath(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "." + name;
}

StoragePtr OpenChild(IStorage* node, const char* name) {
  StoragePtr child;
  Check(node->OpenChild(name, child.Ref()), __LINE__);
  return child;
}

// Absent children leave the member at its default.
StoragePtr FindChild(IStorage* node, const char* name) {
  StoragePtr child;
  if (QUON_FAILED(node->FindChild(name, child.Ref()))) return StoragePtr();
  return child;
}

std::string ReadName(IStorage* node, std::uint32_t index, bool child) {
  std::uint32_t length = 0;
  const result_t sized =
      child ? node->GetChildName(index, nullptr, &length) : node->GetValueName(index, nullptr, &length);
  Check(sized, __LINE__);
  std::string name(length, '\0');
  const result_t filled = child ? node->GetChildName(index, name.data(), &length)
                                : node->GetValueName(index, name.data(), &length);
  Check(filled, __LINE__);
  name.resize(length);
  return name;
}

// ----- writing

quon::Variant SimpleValue(std::uint32_t code, const void* place) {
  switch (code) {
    case quon::kSerTypeBool:
      return quon::Variant::Make<kind::Bool>(*static_cast<const bool*>(place));
    case quon::kSerTypeInt32:
      return quon::Variant::Make<kind::Int32>(*static_cast<const std::int32_t*>(place));
    case quon::kSerTypeInt64:
      return quon::Variant::Make<kind::Int64>(*static_cast<const std::int64_t*>(place));
    case quon::kSerTypeUInt32:
      return quon::Variant::Make<kind::UInt32>(*static_cast<const std::uint32_t*>(place));
    case quon::kSerTypeUInt64:
      return quon::Variant::Make<kind::UInt64>(*static_cast<const std::uint64_t*>(place));
    case quon::kSerTypeString8:
      return quon::Variant::Make<kind::String8>(*static_cast<const quon::types::string8_t*>(place));
    case quon::kSerTypeString16:
      return quon::Variant::Make<kind::String16>(*static_cast<const quon::types::string16_t*>(place));
    default:
      throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::errInvalidType);
  }
}

class Writer {
 public:
  explicit Writer(quon::IServiceLocator* locator) : locator_(locator) {}

  void WriteStructure(const SerObjTypeInfo* type, const void* object, IStorage* node) {
    Check(node->WriteValue(kTypeIdName, quon::Variant::Make<kind::UInt32>(type->serid), 0), __LINE__);
    WriteMembers(type, object, node);
  }

 private:
  void WriteMembers(const SerObjTypeInfo* type, const void* object, IStorage* node) {
    for (const SerFieldInfo* field = type->fields; !IsLast(*field); ++field) {
      if (field->flags & quon::kSerFieldBase)
        WriteMembers(Lookup(field->type), &At<char>(object, *field), node);
      else if (field->flags & quon::kSerFieldSequence)
        WriteSequence(*field, object, OpenChild(node, StoredName(field->name).c_str()).Get());
      else if (field->flags & quon::kSerFieldStruct)
        WriteStructure(Lookup(field->type), &At<char>(object, *field),
                       OpenChild(node, StoredName(field->name).c_str()).Get());
      else
        Check(node->WriteValue(StoredName(field->name).c_str(),
                               SimpleValue(field->type, &At<char>(object, *field)), 0),
              __LINE__);
    }
  }

  void WriteSequence(const SerFieldInfo& field, const void* object, IStorage* node) {
    Check(node->WriteValue(kTypeIdName, quon::Variant(), 0), __LINE__);
    if (!field.helper) throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::errInvalidType);
    void* vector = const_cast<char*>(&At<char>(object, field));
    std::uint32_t count = 0;
    Check(field.helper->GetSize(vector, &count), __LINE__);
    const bool structures = (field.flags & quon::kSerFieldStruct) != 0;
    const SerObjTypeInfo* elementType = structures ? Lookup(field.type) : nullptr;
    for (std::uint32_t index = 0; index < count; ++index) {
      void* item = nullptr;
      Check(field.helper->GetItem(vector, index, &item), __LINE__);
      const std::string name = ItemName(index);
      if (structures)
        WriteStructure(elementType, item, OpenChild(node, name.c_str()).Get());
      else
        Check(node->WriteValue(name.c_str(), SimpleValue(field.type, item), 0), __LINE__);
    }
  }

  const SerObjTypeInfo* Lookup(quon::types::serid_t type) {
    return quon::GetSerializableTypeInfo(locator_, type);
  }

  quon::IServiceLocator* locator_;
};

// ----- reading

template <class Int>
std::optional<Int> ReadInteger(const std::string& text, const std::string& member) {
  Int number{};
  if (ParseInteger(text, number)) return number;
  try {
    if (ParseInteger(vesk::types::EnumFromString(member, text), number)) return number;
  } catch (const std::runtime_error&) {
  }
  return std::nullopt;
}

template <class T>
bool Store(std::optional<T> value, void* place) {
  if (!value) return false;
  *static_cast<T*>(place) = *value;
  return true;
}

// `member` names the enumeration, if any, whose names the text may use.
bool StoreSimpleValue(std::uint32_t code, const quon::types::string16_t& text16, const std::string& member,
                      void* place) {
  if (code == quon::kSerTypeString16) {
    *static_cast<quon::types::string16_t*>(place) = text16;
    return true;
  }
  const std::string text = Utf8Text(text16);
  switch (code) {
    case quon::kSerTypeString8:
      *static_cast<quon::types::string8_t*>(place) = quon::types::string8_t(text);
      return true;
    case quon::kSerTypeBool:
      return ParseBool(text, *static_cast<bool*>(place));
    case quon::kSerTypeInt32:
      return Store(ReadInteger<std::int32_t>(text, member), place);
    case quon::kSerTypeInt64:
      return Store(ReadInteger<std::int64_t>(text, member), place);
    case quon::kSerTypeUInt32:
      return Store(ReadInteger<std::uint32_t>(text, member), place);
    case quon::kSerTypeUInt64:
      return Store(ReadInteger<std::uint64_t>(text, member), place);
    default:
      throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::errInvalidType);
  }
}

class Reader {
 public:
  explicit Reader(quon::IServiceLocator* locator) : locator_(locator) {}

  void ReadMembers(const SerObjTypeInfo* type, void* object, IStorage* node, const std::string& path) {
    for (const SerFieldInfo* field = type->fields; !IsLast(*field); ++field) {
      void* place = &At<char>(object, *field);
      if (field->flags & quon::kSerFieldBase) {
        ReadMembers(Lookup(field->type), place, node, path);
      } else if (field->flags & (quon::kSerFieldSequence | quon::kSerFieldStruct)) {
        const std::string stored = StoredName(field->name);
        const StoragePtr child = FindChild(node, stored.c_str());
        if (!child) continue;
        const std::string childPath = ChildPath(path, stored);
        if (field->flags & quon::kSerFieldSequence)
          ReadSequence(*field, place, child.Get(), childPath);
        else
          ReadMembers(Lookup(field->type), place, child.Get(), childPath);
      } else {
        ReadSimple(field->type, StoredName(field->name), field->name, place, node, path);
      }
    }
  }

 private:
  void ReadSimple(std::uint32_t code, const std::string& name, const std::string& member, void* place,
                  IStorage* node, const std::string& path) {
    quon::Variant value;
    if (QUON_FAILED(node->ReadValue(name.c_str(), value, 0))) return;
    const auto* text = value.GetIf<kind::String16>();
    if (!text || !StoreSimpleValue(code, *text, member, place)) throw BadValue{StoragePtr(node), path, name};
  }

  void ReadSequence(const SerFieldInfo& field, void* vector, IStorage* node, const std::string& path) {
    if (!field.helper) throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::errInvalidType);
    const bool structures = (field.flags & quon::kSerFieldStruct) != 0;
    const std::vector<std::string> items = ItemNames(node, structures);
    Check(field.helper->Resize(vector, static_cast<std::uint32_t>(items.size())), __LINE__);
    const SerObjTypeInfo* elementType = structures ? Lookup(field.type) : nullptr;
    for (std::uint32_t index = 0; index < items.size(); ++index) {
      void* item = nullptr;
      Check(field.helper->GetItem(vector, index, &item), __LINE__);
      if (structures) {
        const StoragePtr child = FindChild(node, items[index].c_str());
        if (!child) throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::errNotFound);
        ReadMembers(elementType, item, child.Get(), ChildPath(path, items[index]));
      } else {
        ReadSimple(field.type, items[index], field.name, item, node, path);
      }
    }
  }

  // The node's items in its own order: children for structure elements, values otherwise.
  static std::vector<std::string> ItemNames(IStorage* node, bool children) {
    std::uint32_t count = 0;
    Check(children ? node->GetChildCount(&count) : node->GetValueCount(&count), __LINE__);
    std::vector<std::string> items;
    for (std::uint32_t index = 0; index < count; ++index) {
      std::string name = ReadName(node, index, children);
      if (IsItemName(name)) items.push_back(std::move(name));
    }
    return items;
  }

  const SerObjTypeInfo* Lookup(quon::types::serid_t type) {
    return quon::GetSerializableTypeInfo(locator_, type);
  }

  quon::IServiceLocator* locator_;
};

quon::types::serid_t RootType(IStorage* root) {
  quon::Variant value = quon::Variant::Make<kind::UInt32>(0);
  Check(root->ReadValue(kTypeIdName, value, 0), __LINE__);
  return *value.GetIf<kind::UInt32>();
}

class SerializationErrorInfo : public quon::ISerializationErrorInfo, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<quon::ISerializationErrorInfo>;
  SerializationErrorInfo(quon::IServiceLocator* locator, BadValue bad)
      : quon::LocatorObjectRoot(locator), bad_(std::move(bad)) {}

  result_t GetNode(IStorage** node) override {
    if (!node) return quon::errInvalidArgument;
    *node = StoragePtr(bad_.node).Detach();
    return quon::sOk;
  }

  result_t GetLocation(quon::types::string8_t& path, quon::types::string8_t& name) override {
    return quon::CatchAllToResult([&] {
      path = quon::types::string8_t(bad_.path);
      name = quon::types::string8_t(bad_.name);
      return quon::sOk;
    });
  }

 private:
  BadValue bad_;
};

result_t ReportBadValue(quon::IServiceLocator* locator, BadValue bad, quon::IObject** errorReport) {
  using ReportObject = quon::Object<SerializationErrorInfo, quon::LocatorObjectFactory>;
  ReportObject* report = nullptr;
  if (errorReport && QUON_SUCCEEDED(ReportObject::CreateInstance(locator, &report, std::move(bad))))
    *errorReport = static_cast<quon::ISerializationErrorInfo*>(report);
  return quon::errInvalidArgument;
}

class StructSerializer : public quon::IStructSerializer, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<quon::IStructSerializer>;
  explicit StructSerializer(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  result_t WriteStruct(const quon::StructView& view, IStorage* target, std::uint32_t,
                       std::uint32_t) override {
    if (!view.object || !view.type || !target) return quon::errInvalidArgument;
    return quon::CatchAllToResult([&] {
      Writer(GetServiceLocator()).WriteStructure(view.type, view.object, target);
      return quon::sOk;
    });
  }

  result_t ReadStruct(quon::any_struct_t& out, IStorage* source, std::uint32_t,
                      quon::IObject** errorReport) override {
    if (errorReport) *errorReport = nullptr;
    if (!source) return quon::errInvalidArgument;
    return quon::CatchAllToResult([&] {
      const SerObjTypeInfo* type = quon::GetSerializableTypeInfo(GetServiceLocator(), RootType(source));
      quon::any_struct_t built;
      quon::any_struct_t::create(built, nullptr, type, quon::abi_v1_allocator(GetAllocator()));
      try {
        Reader(GetServiceLocator()).ReadMembers(type, built.object(), source, std::string());
      } catch (BadValue& bad) {
        return ReportBadValue(GetServiceLocator(), std::move(bad), errorReport);
      }
      out = std::move(built);
      return quon::sOk;
    });
  }
};

}  // namespace

result_t CreateStructSerializer(quon::IServiceLocator* locator, quon::IObject** service) {
  return CreateService<StructSerializer, quon::IStructSerializer>(locator, service);
}

}  // namespace platform::settings
