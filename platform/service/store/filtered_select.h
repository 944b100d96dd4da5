// Counting and paging the rows of one table that pass a query filter.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/service/store/database.h"
#include "platform/service/store/query_sql.h"
#include "platform/service/store/statement.h"

namespace service::store {

// Throw FilterError and StoreError.
std::uint32_t CountRows(const Database& database, const char* table, const vesk::QueryFilter& filter,
                        const FieldSet& fields);
// Reads `columns` of the filter's page: its count of rows (negative: all) from its offset on, in its
// order. True when the rows came last first, as a page near the end of a long selection is read.
[[nodiscard]] bool SelectPage(const Database& database, const char* columns, const char* table,
                              const vesk::QueryFilter& filter, const FieldSet& fields,
                              const std::function<void(const Statement&)>& read);

}  // namespace service::store
