// Filtered statements over one table.
#include "platform/service/store/filtered_select.h"

#include <algorithm>
#include <string>

namespace service::store {
namespace {

void BindParameters(Statement& statement, const std::vector<SqlValue>& parameters) {
  int position = 0;
  for (const SqlValue& parameter : parameters) {
    ++position;
    if (const auto* number = std::get_if<std::int64_t>(&parameter))
      statement.Bind(position, *number);
    else
      statement.Bind(position, std::get<std::string>(parameter));
  }
}

std::string NextParameter(SqlQuery& query, std::int64_t value) {
  query.parameters.emplace_back(value);
  std::string name = "?";
  name += std::to_string(query.parameters.size());
  return name;
}

}  // namespace

std::uint32_t CountRows(const Database& database, const char* table, const vesk::QueryFilter& filter,
                        const FieldSet& fields) {
  const SqlQuery query = TranslateFilter(filter, fields);
  const auto lock = database.Lock();
  Statement count(database, std::string("SELECT count(*) FROM ") + table + " WHERE " + query.where);
  BindParameters(count, query.parameters);
  count.Step();
  return static_cast<std::uint32_t>(std::min<std::int64_t>(count.Integer(0), UINT32_MAX));
}

void SelectPage(const Database& database, const char* columns, const char* table,
                const vesk::QueryFilter& filter, const FieldSet& fields,
                const std::function<void(const Statement&)>& read) {
  SqlQuery query = TranslateFilter(filter, fields);
  const std::string limit = NextParameter(query, filter.count < 0 ? -1 : filter.count);
  const std::string offset = NextParameter(query, std::max(filter.offset, 0));
  const auto lock = database.Lock();
  Statement select(database, std::string("SELECT ") + columns + " FROM " + table + " WHERE " + query.where +
                                 " ORDER BY " + query.orderBy + " LIMIT " + limit + " OFFSET " + offset);
  BindParameters(select, query.parameters);
  while (select.Step()) read(select);
}

}  // namespace service::store
