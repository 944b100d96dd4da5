// The completion note of the scan statistics (declared with the scan task, whose type record carries
// them) for the transport's direct field-by-field encoding.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/containers/optional.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/scan_task.h"

namespace vesk {

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(ScanCompletion& r) { return std::tie(r.result, r.text); }

}  // namespace vesk
