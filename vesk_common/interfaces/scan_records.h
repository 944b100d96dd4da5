// What a scan task reports as its statistics.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/containers/optional.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"

namespace vesk {

struct ScanCompletion {
    std::int32_t result = 0;
    quon::types::string16_t text;
};

// Serialised under kScanTaskStatisticsTypeId; the printers read only the counters.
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

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(ScanCompletion& r) { return std::tie(r.result, r.text); }
inline auto WireFields(ScanTaskStatistics& r) {
    return std::tie(r.taskId, r.taskName, r.taskType, r.startTime, r.finished, r.state, r.completion, r.scannedObjects,
                    r.totalDetectedObjects, r.infectedAndOtherObjects, r.processedObjects, r.disinfectedObjects,
                    r.movedToBackupObjects, r.removedObjects, r.notDisinfectedObjects, r.scanErrors,
                    r.passwordProtectedObjects, r.skippedObjects, r.details);
}

}  // namespace vesk
