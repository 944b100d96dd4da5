// The product's serialisable structures, registered once at start-up by every program that sends,
// receives or stores them (velt-control, velt-starter). Each module keeps its list beside the
// declarations of its structures, as a function returning quon::SerializableTypeList, and adds that
// function to the lists RegisterProductTypes walks (product_types.cpp).
#pragma once

#include "quon/base/interfaces.h"

namespace vesk {

// Registers every module's list through the registrar `locator` serves; stops at the first failure.
result_t RegisterProductTypes(quon::IServiceLocator* locator);

}  // namespace vesk
