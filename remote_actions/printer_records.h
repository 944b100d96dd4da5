// The records that the result printers read: scan statistics; the blocked host is the host blocker's
// record and the item of the backup storage the backup manager's own.
#pragma once

#include <cstdint>

#include "quon/containers/optional.h"
#include "quon/datetime/datetime.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk {

struct ScanCompletion {
    std::int32_t result = 0;
    quon::types::string16_t text;
};

// What a scan task reports as its statistics (serialised under kScanTaskStatisticsTypeId); the
// printers read only the counters.
struct ScanTaskStatistics {
    std::uint64_t taskId = 0;
    quon::types::string16_t taskName;
    quon::types::string16_t taskType;
    std::uint64_t startTime = 0;
    bool finished = false;
    std::int32_t state = 0;
    quon::optional<ScanCompletion> completion;
    std::int64_t scannedObjects = 0;
    std::int64_t totalDetectedObjects = 0;
    std::int64_t infectedAndOtherObjects = 0;
    std::int64_t processedObjects = 0;  // not shown by any printer
    std::int64_t disinfectedObjects = 0;
    std::int64_t movedToBackupObjects = 0;
    std::int64_t removedObjects = 0;
    std::int64_t notDisinfectedObjects = 0;
    std::int64_t scanErrors = 0;
    std::int64_t passwordProtectedObjects = 0;
    std::int64_t skippedObjects = 0;
    quon::any_struct_t details;
};

inline constexpr std::uint32_t kScanTaskStatisticsTypeId = 0xd68120ed;

}  // namespace vesk
