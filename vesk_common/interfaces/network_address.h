// The network address value as the product service exchanges it (blocked and allowed hosts), with its
// wire form: the 16 value bytes as the low half, then the high half, then the family.
#pragma once

#include <tuple>

#include "vesk_common/tools/address_parsing.h"

namespace vesk {

using NetworkAddress = tools::NetworkAddress;

}  // namespace vesk

namespace vesk::tools {

inline auto WireFields(NetworkAddress& r) { return std::tie(r.low, r.high, r.family); }

}  // namespace vesk::tools
