// The product's serialisable structures, registered once at start-up by every program that sends,
// receives or stores them (velt-control, velt-starter). Each module keeps its list beside the
// declarations of its structures, as a function returning quon::SerializableTypeList, and adds that
// function to the lists RegisterProductTypes walks (product_types.cpp).
#pragma once

#include <array>

#include "quon/base/interfaces.h"
#include "quon/serialization/type_registration.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk {

// The records declared in vesk_common/interfaces that travel or are stored as held structures. A
// record's vectors of structures bring their element records along; nested ones are listed.
inline quon::SerializableTypeList InterfaceTypes() {
    static constexpr std::array<const quon::SerObjTypeInfo*, 4> kTypes{
        &AppSettingsTypeInfo, &ContainerSettingsTypeInfo, &NetSettingsTypeInfo, &ExportedSettingsTypeInfo};
    return kTypes;
}

// Registers every module's list through the registrar `locator` serves; stops at the first failure.
result_t RegisterProductTypes(quon::IServiceLocator* locator);

}  // namespace vesk
