// Whether one value of a product event satisfies one condition of a query filter; used while waiting
// for events to print only those the administrator asked for.
#pragma once

#include <optional>
#include <string>

#include "vesk_common/query/query_filter.h"

namespace vesk::tools {

// Compares the event's value text with the condition's value by the condition's operator ("==", "!=",
// ">", ">=", "<", "<=", "like", "contains"; case-insensitive). Ordering operators compare numerically
// when both texts are unsigned 64-bit numbers, byte-wise otherwise. An unknown operator gives false.
// Throws std::bad_cast for an operator name that cannot be converted and std::invalid_argument for a
// condition value of a kind that has no text form.
bool MatchFilterCondition(const QueryCondition& condition, const std::string& value);

// The same comparison on texts: `value` from the event, `conditionText` from the condition; nothing for
// an unknown operator.
std::optional<bool> MatchFilterText(const std::string& operation, const std::string& value,
                                    const std::string& conditionText);

}  // namespace vesk::tools
