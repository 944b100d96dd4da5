// Which subscriber gets an event: the service's reading of a subscription filter.
#pragma once

#include "quon/serialization/variant.h"
#include "vesk_common/interfaces/event_records.h"

namespace service {

// Integral kinds compare by value whatever their width or sign; texts by their characters, an 8-bit
// text against a UTF-16 one as UTF-8; dates by value; other kinds never match.
bool VariantsEqual(const quon::Variant& a, const quon::Variant& b);

// Excluded types never pass; listed included types are the only ones that do; every field condition
// must find the event's first field of that name equal. A TaskName condition also matches the task's
// id in decimal, since callers put in whatever the user typed.
bool EventPasses(const vesk::EventFilter& filter, const vesk::Event& event);

}  // namespace service
