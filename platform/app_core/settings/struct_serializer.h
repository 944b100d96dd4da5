// The structure serializer of the root locator. A structure becomes a node holding "unique_id" (its
// type id) and one value per simple member; nested structures and sequences become child nodes, the
// elements of a sequence items named "item_" and four or more digits under a node whose "unique_id"
// is the empty kind. A member named "unique_id" or beginning "nodisplay_" is stored as "nodisplay_"
// and its name, so no member overwrites the type id. Reading accepts every text form the writers
// produce: booleans as Yes/No, true/false or 1/0, enumerations by name or number.
#pragma once

#include "quon/base/interfaces.h"

namespace platform::settings {

// Hands back one reference answering IStructSerializer.
result_t CreateStructSerializer(quon::IServiceLocator* locator, quon::IObject** service);

}  // namespace platform::settings
