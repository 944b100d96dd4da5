// Events for the product service written as files into a product's offline-events directory, at moments
// when the service cannot take them itself.
#pragma once

#include <sys/time.h>

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "supervisor/product_paths.h"
#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/event_names.h"

namespace vesk::supervisor {

using EventName = vesk::types::EventName::Type;
// Field and text pairs in the caller's order; a field given twice counts with its first text.
using AdditionalEventFields = std::vector<std::pair<vesk::types::AdditionalName::Type, std::string>>;

// "<local %Y-%m-%dT%H:%M:%S>.<microseconds>.<event name>"; throws std::runtime_error when the local time
// cannot be determined.
std::string OfflineEventFileName(EventName event, const timeval& now);

// The compact JSON document of the event with its final newline: type, danger level, `now` in seconds,
// then the fields in ascending field number, adjusted for the event.
std::string OfflineEventDocument(EventName event, AdditionalEventFields fields, std::time_t now);

// Writes one event file into `directory` (which must exist): created 0200, made 0400 once complete.
// Throws std::system_error "Can't create <path>" / "Can't chmod <path>", or the stream's failure.
void WriteOfflineEvent(const Path& directory, EventName event, AdditionalEventFields fields);

// The time that names an event file. A name that is taken already (the same event within one
// microsecond) is never written into: the clock is read again for a fresh name.
using EventClock = std::function<timeval()>;
void WriteOfflineEvent(const Path& directory, EventName event, AdditionalEventFields fields,
                       const EventClock& clock);

}  // namespace vesk::supervisor
