// An item of the backup storage, as the service lists it and the printers show it.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/datetime/datetime.h"
#include "quon/strings/string.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk {

struct BackupItem {
    std::uint64_t objectId = 0;
    quon::types::string16_t fileName;
    types::DangerLevel::Type dangerLevel = types::DangerLevel::Critical;
    types::DetectType::Type detectType = types::DetectType::Other;
    quon::types::string8_t detectName;
    bool compoundObject = false;
    datetime_t addTime;
    std::uint64_t fileSize = 0;
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(BackupItem& r) {
    return std::tie(r.objectId, r.fileName, r.dangerLevel, r.detectType, r.detectName, r.compoundObject, r.addTime,
                    r.fileSize);
}

}  // namespace vesk
