// Class identifiers of the command parsers, one per row of the command list.
#pragma once

#include <cstdint>

#include "control/parser/command_list.h"

namespace vesk::control::clsid {

#define VELT_COMMAND_CLSID(identifier, value, ...) inline constexpr std::uint32_t identifier = value;
VELT_COMMANDS(VELT_COMMAND_CLSID)
#undef VELT_COMMAND_CLSID

}  // namespace vesk::control::clsid
