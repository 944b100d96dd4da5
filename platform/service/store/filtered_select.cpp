// Filtered statements over one table.
#include "platform/service/store/filtered_select.h"

#include <algorithm>
#include <string>

namespace service::store {
namespace {

// Parameters the statement does not name (those of an order it does not use) are left out.
void BindParameters(Statement& statement, const std::vector<SqlValue>& parameters) {
  // With two condition values and an order by an additional field, the list holds those two, then
  // one value for each direction. A count names ?1 and ?2 and stops there; a page names higher
  // numbers, so the ones it skips are bound as well.
  const int named = statement.ParameterCount();
  int position = 0;
  for (const SqlValue& parameter : parameters) {
    if (++position > named) break;
    if (const auto* number = std::get_if<std::int64_t>(&parameter))
      statement.Bind(position, *number);
    else
      statement.Bind(position, std::get<std::string>(parameter));
  }
}

// Must run after the translation has filled the list, since the number is the value's place in it:
// with four values present, the next one is ?5.
std::string NextParameter(SqlQuery& query, std::int64_t value) {
  query.parameters.emplace_back(value);
  std::string name = "?";
  name += std::to_string(query.parameters.size());
  return name;
}

std::int64_t Count(const Database& database, const char* table, const SqlQuery& query,
                   const FieldSet& fields) {
  // The translator gives "1" just for a filter without conditions, so the table's own total can
  // answer. If that statement yields no row, the rows are counted after all.
  if (query.where == "1" && *fields.countAll != '\0') {
    Statement counted(database, fields.countAll);
    if (counted.Step()) return counted.Integer(0);
  }
  Statement count(database, std::string("SELECT count(*) FROM ") + table + " WHERE " + query.where);
  BindParameters(count, query.parameters);
  count.Step();
  return count.Integer(0);
}

// A page nearer the end of the selection than its start is read from the end, in the reversed order:
// SQLite steps over every row before an offset.
struct Window {
  bool reversed = false;
  std::int64_t offset = 0;
  std::int64_t count = -1;  // all
};

Window WindowOf(const Database& database, const char* table, const SqlQuery& query, const FieldSet& fields,
                const vesk::QueryFilter& filter) {
  const Window forward{false, std::max(filter.offset, 0), filter.count < 0 ? -1 : filter.count};
  if (forward.offset == 0 || forward.count < 0) return forward;
  const std::int64_t total = Count(database, table, query, fields);
  const std::int64_t end = std::min(forward.offset + forward.count, total);
  // Of 100 rows, offset 80 and count 10 end at 90: 10 rows lie behind the page, fewer than 80, so
  // it is read reversed from offset 10. An offset of 120 gives end 100 and a count of 0, hence no
  // rows.
  if (total - end >= forward.offset) return forward;
  return {true, total - end, std::max<std::int64_t>(end - forward.offset, 0)};
}

}  // namespace

std::uint32_t CountRows(const Database& database, const char* table, const vesk::QueryFilter& filter,
                        const FieldSet& fields) {
  const SqlQuery query = TranslateFilter(filter, fields);
  const auto lock = database.Lock();
  return static_cast<std::uint32_t>(
      std::min<std::int64_t>(Count(database, table, query, fields), UINT32_MAX));
}

bool SelectPage(const Database& database, const char* columns, const char* table,
                const vesk::QueryFilter& filter, const FieldSet& fields,
                const std::function<void(const Statement&)>& read) {
  SqlQuery query = TranslateFilter(filter, fields);
  // One lock spans the count in WindowOf and the select, because a reversed offset is right only
  // for the total it was worked out from.
  const auto lock = database.Lock();
  const Window window = WindowOf(database, table, query, fields, filter);
  const std::string limit = NextParameter(query, window.count);
  const std::string offset = NextParameter(query, window.offset);
  Statement select(database, std::string("SELECT ") + columns + " FROM " + table + " WHERE " + query.where +
                                 " ORDER BY " + (window.reversed ? query.reversedOrderBy : query.orderBy) +
                                 " LIMIT " + limit + " OFFSET " + offset);
  BindParameters(select, query.parameters);
  while (select.Step()) read(select);
  return window.reversed;
}

}  // namespace service::store
