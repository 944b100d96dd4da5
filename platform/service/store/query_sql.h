// Turns a query filter into the WHERE and ORDER BY parts of a statement. Field names reach the SQL
// text only through a store's fixed list of fields; every value is a bound parameter.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "vesk_common/query/query_filter.h"

namespace service::store {

// A filter the store cannot carry out: an unknown operation, conjunction, order or field.
class FilterError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// How a field's column compares with a condition's text value, the way the product's event matching
// compares texts: numerically when both sides are unsigned numbers, byte-wise otherwise.
enum class ColumnKind {
  Integer,    // a number; its text form is its decimal
  Text,       // UTF-8
  PosixTime,  // seconds since 1970; its text form is local "%Y-%m-%d %H:%M:%S"
  TickTime,   // datetime_t ticks since 1601; same text form
  YesNo,      // 0 or 1; text form "Yes" / "No"
};

struct FieldColumn {
  const char* name;    // the field as filters name it ("DangerLevel")
  const char* column;  // the SQL expression it stands for ("danger_level")
  ColumnKind kind;
};

// The fields of one store, and where fields outside that list live.
struct FieldSet {
  std::span<const FieldColumn> columns;
  // For fields outside `columns`, named by their vesk::types::AdditionalName: the condition that a
  // row has such a field whose `text` passes {test}, and the value of the row's first such field to
  // order by; {name} stands for the name's number. Empty: such fields are refused.
  const char* fieldRows = "";
  const char* fieldOrder = "";
  // The column the rows are ordered by last, so that pages are stable.
  const char* tieBreak = "id";
  // In place of `fieldRows`: a call that tests such a field itself, with {name}, {operation} ("==",
  // "!=", ">", ">=", "<", "<=", "like", "contains") and {text} for the condition's text.
  const char* fieldMatch = "";
  // A statement that gives the number of all rows without walking them, or no row when it cannot;
  // empty: they are counted.
  const char* countAll = "";
};

using SqlValue = std::variant<std::int64_t, std::string>;

struct SqlQuery {
  std::string where;                 // "1" when there are no conditions
  std::string orderBy;               // without the words ORDER BY
  std::string reversedOrderBy;       // the same order from its end
  std::vector<SqlValue> parameters;  // for ?1, ?2, ... in that order
};

// Conditions of group mark 0 are joined by their conjunction; each parenthesised group is joined by
// its own and the whole of it is joined with AND to the rest. A field outside the set whose name is
// no event field name matches nothing. Throws FilterError.
SqlQuery TranslateFilter(const vesk::QueryFilter& filter, const FieldSet& fields);

// The SQL function the translation calls for comparisons the database has no operator for:
// filter_match(operation, value text, condition text), the product's own event matching.
inline constexpr const char* kMatchFunction = "filter_match";

}  // namespace service::store
