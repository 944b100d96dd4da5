// The product's serialisable structures, registered once at start-up by every program that sends,
// receives or stores them (velt-control, velt-starter). Each module keeps its list beside the
// declarations of its structures, as a function returning quon::SerializableTypeList, and adds that
// function to the lists RegisterProductTypes walks.
#pragma once

#include <array>
#include <initializer_list>

#include "quon/base/interfaces.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_registration.h"

namespace vesk {

// The records declared in vesk_common/interfaces that travel or are stored as held structures. A
// record's vectors of structures bring their element records along.
inline quon::SerializableTypeList InterfaceTypes() {
    static constexpr std::array<const quon::SerObjTypeInfo*, 0> kTypes{};
    return kTypes;
}

// Registers every module's list through the registrar `locator` serves; stops at the first failure.
inline result_t RegisterProductTypes(quon::IServiceLocator* locator) {
    for (const quon::SerializableTypeList list : {InterfaceTypes()}) {
        const result_t registered = quon::RegisterSerializableTypes(locator, list);
        if (QUON_FAILED(registered)) return registered;
    }
    return quon::sOk;
}

}  // namespace vesk
