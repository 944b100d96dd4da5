// The storage factory and the JSON storage factory of the root locator. Both make in-memory trees
// that commit into their stream as JSON text and open trees from such text.
#pragma once

#include "quon/base/interfaces.h"

namespace platform::settings {

// Each hands back one reference: IStorageFactory and IJsonStorageFactory respectively.
result_t CreateStorageFactory(quon::IServiceLocator* locator, quon::IObject** service);
result_t CreateJsonStorageFactory(quon::IServiceLocator* locator, quon::IObject** service);

}  // namespace platform::settings
