// Creation of a settings service object from the root locator, handed out as its first interface.
#pragma once

#include "quon/object/object.h"
#include "quon/result/codes.h"

namespace platform::settings {

template <class Service, class FirstInterface>
result_t CreateService(quon::IServiceLocator* locator, quon::IObject** service) {
  if (!service) return quon::errInvalidArgument;
  *service = nullptr;
  using ServiceObject = quon::Object<Service, quon::LocatorObjectFactory>;
  ServiceObject* created = nullptr;
  const result_t result = ServiceObject::CreateInstance(locator, &created);
  if (QUON_SUCCEEDED(result)) *service = static_cast<FirstInterface*>(created);
  return result;
}

}  // namespace platform::settings
