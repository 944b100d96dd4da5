// Registration through the root locator's registrar.
#include "quon/serialization/type_registration.h"

#include <limits>

#include "quon/base/objptr.h"
#include "quon/result/codes.h"

namespace quon {

result_t RegisterSerializableTypes(IServiceLocator* locator, SerializableTypeList types) {
  if (!locator || types.size() > std::numeric_limits<std::uint32_t>::max()) return errInvalidArgument;
  objptr_t<ISerializableTypeRegistrar> registrar;
  const result_t found = GetInterface(locator, registrar.Ref());
  if (QUON_FAILED(found)) return found;
  if (!registrar) return errNotFound;
  return registrar->RegisterTypes(types.data(), static_cast<std::uint32_t>(types.size()));
}

}  // namespace quon
