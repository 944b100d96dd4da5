// Writes a parsed filter into the query filter record that the actions and storages carry.
#pragma once

#include "platform/app_core/filter_parser/filter_syntax.h"
#include "vesk_common/query/query_filter.h"

namespace platform::filter_parser {

// Replaces the filter's conditions and, when the text had an order clause, its order text; the
// numbers stay as the caller set them. Throws FilterSyntaxError for a value that the locale cannot
// convert, with the filter unchanged.
void FillQueryFilter(const ParsedFilter& parsed, vesk::QueryFilter& filter);

}  // namespace platform::filter_parser
