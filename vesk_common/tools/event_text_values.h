// The text form of event field values: the one conversion through which every variant held by an
// event, a filter condition or a setting becomes text.
#pragma once

#include <string>

#include "quon/serialization/variant.h"

namespace vesk::tools {

// Converts by the value's kind: booleans as "Yes"/"No", integers in decimal, dates as local
// "%Y-%m-%d %H:%M:%S", 8-bit text with bytes that begin no character of the process locale shown as
// '?', UTF-16 text as the locale's multibyte text ('?' for what it cannot encode).
// Throws std::invalid_argument "Unknown type in VariantToString" for any other kind, and the date
// errors of the framework (quon::datetime::TimeSystemError, std::out_of_range).
std::string VariantToString(const quon::Variant& value);

}  // namespace vesk::tools
