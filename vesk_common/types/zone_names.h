// Names of the firewall's address zones, and the text of an address or port field that matches
// everything.
#pragma once

#include "quon/strings/string.h"

namespace vesk {

inline const quon::types::string16_t ZoneNameAny = u"Any";
inline const quon::types::string16_t ZoneNameTrusted = u"Trusted";
inline const quon::types::string16_t ZoneNameLocal = u"Local";
inline const quon::types::string16_t ZoneNamePublic = u"Public";

}  // namespace vesk
