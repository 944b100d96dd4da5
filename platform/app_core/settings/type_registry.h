// The type registry of the root locator: type-information records by type id, for the framework's
// type lookup and meta-info provider alike. The update structures are registered from the start;
// every other module registers its own structures with the same call.
#pragma once

#include <initializer_list>

#include "quon/base/interfaces.h"
#include "quon/serialization/type_info.h"
#include "quon/serialization/type_registration.h"

namespace platform::settings {

// Registers every record (and the element records of its vectors of structures) for the whole
// process. A record with an id already known replaces nothing: the first one stays.
void RegisterSerializableTypes(quon::SerializableTypeList types);
void RegisterSerializableTypes(std::initializer_list<const quon::SerObjTypeInfo*> types);

// Null when the id is not registered.
const quon::SerObjTypeInfo* FindRegisteredType(quon::types::serid_t type);

// Hands back one reference answering ITypeInfoLookup, IMetaInfoProvider and ISerializableTypeRegistrar.
result_t CreateTypeRegistry(quon::IServiceLocator* locator, quon::IObject** service);

}  // namespace platform::settings
