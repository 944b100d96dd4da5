// Every structure type of the task settings, for a program to register at
// start-up so that held structures can be created, copied, stored and sent by
// type id.
#pragma once

#include <span>

#include "quon/serialization/type_info.h"

namespace vesk::settings {

// The task settings structures, the records their lists hold, the two list
// settings structures and the task schedule; the records live as long as the
// program.
std::span<const quon::SerObjTypeInfo* const> TaskSettingsTypes();

}  // namespace vesk::settings
