// The two-step type lookup; every interface taken for it is released on every path.
#include "quon/serialization/type_lookup.h"

#include "quon/base/objptr.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"

namespace quon {

namespace {

constexpr const char* kSourceFile = "anyptr_helpers";

// A service that answers success without a pointer counts as not found.
result_t FailureOrNotFound(result_t result) { return QUON_FAILED(result) ? result : errNotFound; }

const SerObjTypeInfo* FindInRegistry(IServiceLocator* locator, types::serid_t type) {
  objptr_t<ITypeInfoLookup> registry;
  if (QUON_FAILED(GetInterface(locator, registry.Ref())) || !registry) return nullptr;
  const SerObjTypeInfo* info = nullptr;
  if (QUON_FAILED(registry->GetTypeInfo(type, &info))) return nullptr;
  return info;
}

}  // namespace

const SerObjTypeInfo* GetSerializableTypeInfo(IServiceLocator* locator, types::serid_t type) {
  if (const SerObjTypeInfo* info = FindInRegistry(locator, type)) return info;

  objptr_t<IMetaInfoProvider> provider;
  const result_t found = GetInterface(locator, provider.Ref());
  if (QUON_FAILED(found) || !provider)
    throw InvalidResultException(kSourceFile, 41, FailureOrNotFound(found), u"No meta info provider");

  const SerObjTypeInfo* info = nullptr;
  const result_t known = provider->GetTypeInfo(type, &info);
  if (QUON_FAILED(known) || !info)
    throw InvalidResultException(kSourceFile, 43, FailureOrNotFound(known),
                                 u"This structure is not registered at meta info provider");
  return info;
}

}  // namespace quon
