// The serialisable structures declared in this folder that travel or are stored as held structures:
// the list the programs register at start-up (vesk_common/product_types). A record's vectors of
// structures bring their element records along; nested ones are listed.
#pragma once

#include <array>

#include "quon/serialization/type_registration.h"
#include "vesk_common/interfaces/category_records.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk {

inline quon::SerializableTypeList InterfaceTypes() {
  static constexpr std::array<const quon::SerObjTypeInfo*, 9> kTypes{
      &AppSettingsTypeInfo, &ContainerSettingsTypeInfo, &NetSettingsTypeInfo, &ExportedSettingsTypeInfo,
      // The nodes of category condition trees.
      &CategoryReferenceNodeTypeInfo, &RemovableDriveNodeTypeInfo, &ConjunctionNodeTypeInfo,
      &PropertyTestNodeTypeInfo, &VersionTestNodeTypeInfo};
  return kTypes;
}

}  // namespace vesk
