// The process-wide table of type-information records and the service that answers from it.
#include "platform/app_core/settings/type_registry.h"

#include <map>
#include <mutex>

#include "platform/app_core/settings/service_creation.h"
#include "quon/serialization/type_lookup.h"
#include "quon/serialization/updater.h"

namespace platform::settings {
namespace {

// Keeps one map from type id to type record for the whole process and answers every lookup from it
// under a mutex. The map stores plain pointers, so a registered record must stay alive as long as
// lookups can happen. TheRegistry returns the table without locking; the public functions take the
// lock and then work on the map. The TypeRegistry service goes through those functions and has no
// table of its own, so all its instances give the same answers.
struct Registry {
  std::mutex mutex;
  std::map<quon::types::serid_t, const quon::SerObjTypeInfo*> types;
};

// Call with the mutex held. The id is entered before the fields are walked, so a structure
// containing a vector of its own type stops at the second, failed emplace instead of recursing
// forever.
void AddLocked(Registry& registry, const quon::SerObjTypeInfo* type) {
  if (!type || !registry.types.emplace(type->serid, type).second) return;
  for (const quon::SerFieldInfo* field = type->fields; field && field->flags != quon::kSerFieldTerminator;
       ++field) {
    const quon::SerObjTypeInfo* element = nullptr;
    if (field->flags == quon::kSerFieldStructVector && field->helper &&
        QUON_SUCCEEDED(field->helper->GetItemDescriptor(&element)))
      AddLocked(registry, element);
  }
}

// An object, not a block that is never freed: the library is unloaded before the program ends, and
// a block whose only pointer went with it would be a leak.
Registry& TheRegistry() {
  static Registry registry;
  // Runs on the first call only. C++ makes other threads wait for a static's initialization, so
  // these entries need no lock.
  [[maybe_unused]] static const bool seeded = [] {
    AddLocked(registry, updater::FileInfo::typeInfo);
    AddLocked(registry, updater::UpdateInfo::typeInfo);
    return true;
  }();
  return registry;
}

class TypeRegistry : public quon::ITypeInfoLookup,
                     public quon::IMetaInfoProvider,
                     public quon::ISerializableTypeRegistrar,
                     public quon::LocatorObjectRoot {
 public:
  using Interfaces =
      quon::InterfaceList<quon::ITypeInfoLookup, quon::IMetaInfoProvider, quon::ISerializableTypeRegistrar>;
  explicit TypeRegistry(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  result_t GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override {
    if (!info) return quon::errInvalidArgument;
    *info = FindRegisteredType(type);
    return *info ? quon::sOk : quon::errNotFound;
  }

  result_t RegisterTypes(const quon::SerObjTypeInfo* const* types, std::uint32_t count) override {
    // A null array is accepted with a count of zero, as an empty list.
    if (!types && count) return quon::errInvalidArgument;
    RegisterSerializableTypes(quon::SerializableTypeList(types, count));
    return quon::sOk;
  }
};

}  // namespace

void RegisterSerializableTypes(quon::SerializableTypeList types) {
  Registry& registry = TheRegistry();
  // The mutex is not recursive, so nothing called under it may come back through a public
  // function.
  std::lock_guard lock(registry.mutex);
  for (const quon::SerObjTypeInfo* type : types) AddLocked(registry, type);
}

void RegisterSerializableTypes(std::initializer_list<const quon::SerObjTypeInfo*> types) {
  RegisterSerializableTypes(quon::SerializableTypeList(types.begin(), types.size()));
}

const quon::SerObjTypeInfo* FindRegisteredType(quon::types::serid_t type) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.types.find(type);
  return found == registry.types.end() ? nullptr : found->second;
}

result_t CreateTypeRegistry(quon::IServiceLocator* locator, quon::IObject** service) {
  return CreateService<TypeRegistry, quon::ITypeInfoLookup>(locator, service);
}

}  // namespace platform::settings
