// The records that the result printers read: scan statistics and a blocked host with its address (the
// item of the backup storage is the backup manager's own record).
#pragma once

#include <cstdint>

#include "quon/containers/optional.h"
#include "quon/datetime/datetime.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/scan_task.h"
#include "vesk_common/tools/address_parsing.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk {

// IPv4 in the low 32 bits of `low`, first octet most significant; IPv6 with groups 0-3 in `high` and
// groups 4-7 in `low`, lower group numbers in the more significant bits.
using NetworkAddress = tools::NetworkAddress;

struct BlockedHost {
    NetworkAddress address;
    std::int64_t blockTime = 0;    // POSIX seconds
    std::int64_t unblockTime = 0;  // POSIX seconds
};

}  // namespace vesk
