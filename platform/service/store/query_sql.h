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
    Integer,      // a number; its text form is its decimal
    Text,         // UTF-8
    PosixTime,    // seconds since 1970; its text form is local "%Y-%m-%d %H:%M:%S"
    TickTime,     // datetime_t ticks since 1601; same text form
    YesNo,        // 0 or 1; text form "Yes" / "No"
};

struct FieldColumn {
    const char* name;    // the field as filters name it ("DangerLevel")
    const char* column;  // the SQL expression it stands for ("danger_level")
    ColumnKind kind;
};

// The fields of one store, and where fields outside that list live.
struct FieldSet {
    std::span<const FieldColumn> columns;
    // The SQL for the ids of rows with a name/value field of the given name id whose value passes a
    // test: "id IN (SELECT event_id FROM event_fields WHERE name = {name} AND {test})"; empty: fields
    // outside `columns` are refused.
    const char* fieldRows = "";
    // The column the rows are ordered by last, so that pages are stable.
    const char* tieBreak = "id";
};

using SqlValue = std::variant<std::int64_t, std::string>;

struct SqlQuery {
    std::string where;    // "1" when there are no conditions
    std::string orderBy;  // without the words ORDER BY
    std::vector<SqlValue> parameters;  // for ?1, ?2, ... in that order
};

// Conditions of group mark 0 are joined by their conjunction; each parenthesised group is joined by
// its own and the whole of it is joined with AND to the rest. Throws FilterError.
SqlQuery TranslateFilter(const vesk::QueryFilter& filter, const FieldSet& fields);

}  // namespace service::store
