// Filter conditions as SQL. Comparisons follow the product's event matching on the value's text form;
// where a column holds the value itself (numbers, times, texts) and the comparison means the same on
// it, the column is compared directly, so that its index serves the query.
#include "platform/service/store/query_sql.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <map>
#include <optional>

#include "platform/service/store/stored_text.h"
#include "quon/datetime/datetime.h"
#include "vesk_common/types/additional_names.h"

namespace service::store {
namespace {

enum class Operation { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual, Like, Contains };

struct OperationName {
  const char* name;
  Operation operation;
};

// Where an operation has two spellings, OperationText hands on the first: "==" has to stand before
// "=", because event_field_match tests for "==" itself.
constexpr OperationName kOperations[] = {
    {"==", Operation::Equal},       {"=", Operation::Equal},           {"!=", Operation::NotEqual},
    {">", Operation::Greater},      {">=", Operation::GreaterOrEqual}, {"<", Operation::Less},
    {"<=", Operation::LessOrEqual}, {"like", Operation::Like},         {"contains", Operation::Contains},
};

// The first of an operation's names.
const char* OperationText(Operation operation) {
  for (const OperationName& known : kOperations)
    if (known.operation == operation) return known.name;
  return "";
}

// Works byte by byte. The lambda takes unsigned char because tolower is undefined for a negative
// char, as the bytes of UTF-8 texts can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool SameName(const std::string& left, const char* right) { return Lower(left) == Lower(right); }

std::optional<std::uint64_t> Unsigned(const std::string& text) {
  std::uint64_t value = 0;
  // from_chars takes no sign or leading blank and stops at the first other character, so "-5",
  // "+5" and "12 " give nothing, as does a number past 64 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "%Y-%m-%d %H:%M:%S" read as local time, as the text form of times shows them.
std::optional<std::int64_t> LocalTimeSeconds(const std::string& text) {
  std::tm parts{};
  const char* end = ::strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
  // strptime would also take an unpadded "2024-1-5 3:04:05"; the length of 19 admits just the
  // padded form that the text of a time has.
  if (!end || *end != '\0' || text.size() != 19) return std::nullopt;
  // Lets mktime find out whether daylight saving applies at that time; the zero from the
  // initialisation would claim that it does not.
  parts.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&parts);
  // -1 is mktime's failure but also the last second before 1970 in UTC; OnTime then falls back to
  // comparing that time as text.
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return seconds;
}

class Translator {
 public:
  explicit Translator(const FieldSet& fields) : fields_(fields) {}

  std::string Where(const vesk::QueryFilter& filter) {
    struct Group {
      std::string joiner;
      std::vector<std::string> terms;
    };
    std::map<std::uint64_t, Group> groups;
    for (const vesk::QueryCondition& condition : filter.conditions) {
      // Conditions with the same extraValue form one group wherever they stand in the list. With A
      // and B under 1 joined by "or" and C under 2, the result means (A OR B) AND C.
      Group& group = groups[condition.extraValue];
      const std::string joiner = Joiner(condition);
      // A new group has no joiner yet, hence the test on its terms. The first condition's word
      // counts as well: "and" followed by "or" in one group is refused.
      if (!group.terms.empty() && group.joiner != joiner)
        throw FilterError("the conditions of one group are joined by different words");
      group.joiner = joiner;
      group.terms.push_back(Condition(condition));
    }
    std::vector<std::string> parts;
    for (const auto& [mark, group] : groups) parts.push_back(Join(group.terms, group.joiner));
    // Count recognises a filter without conditions by this very "1", so the two places must change
    // together.
    return parts.empty() ? "1" : Join(parts, "AND");
  }

  // `reversed` gives the opposite order, which reads the same rows from the other end.
  std::string OrderBy(const std::string& order, bool reversed) {
    if (order.empty()) return std::string(fields_.tieBreak) + (reversed ? " DESC" : " ASC");
    const auto blank = order.find(' ');
    const std::string field = order.substr(0, blank);
    const std::string direction = blank == std::string::npos ? "asc" : Lower(order.substr(blank + 1));
    if (direction != "asc" && direction != "desc")
      throw FilterError("unknown order direction in '" + order + "'");
    // Reversing swaps the word: "asc" gives DESC, and "desc" gives ASC.
    const char* word = (direction == "asc") != reversed ? " ASC" : " DESC";
    std::string expression;
    if (const FieldColumn* column = Column(field)) {
      expression = column->column;
    } else {
      if (*fields_.fieldOrder == '\0') throw FilterError("unknown field '" + field + "' to order by");
      // An unknown name is bound as -1 and does not fail, provided the table has a fieldOrder.
      // Since OrderBy runs once for each direction, such an order adds two parameters, of which a
      // select names one.
      expression = Substitute(fields_.fieldOrder, "{name}", Parameter(FieldNumber(field).value_or(-1)));
    }
    // The tie break turns together with the field. If it stayed ascending, rows of equal value
    // would keep their places among themselves in the reversed select, and a page read from the
    // end would hold other rows.
    return expression + word + ", " + fields_.tieBreak + word;
  }

  // To be called last: it empties the list from whose size Parameter takes its numbers.
  std::vector<SqlValue> TakeParameters() { return std::move(parameters_); }

 private:
  static std::string Join(const std::vector<std::string>& terms, const std::string& joiner) {
    // Needs at least one term. Several terms are each bracketed, and so is the whole, so that an
    // OR inside cannot mix with an AND outside.
    if (terms.size() == 1) return terms.front();
    std::string joined;
    for (const std::string& term : terms) joined += (joined.empty() ? "(" : " " + joiner + " (") + term + ")";
    return "(" + joined + ")";
  }

  static std::string Joiner(const vesk::QueryCondition& condition) {
    const std::string text = ToStoredText(condition.extraText);
    if (text.empty() || SameName(text, "and")) return "AND";
    if (SameName(text, "or")) return "OR";
    throw FilterError("unknown conjunction '" + text + "'");
  }

  static std::string Substitute(std::string text, const std::string& mark, const std::string& replacement) {
    // Replaces the first occurrence only; a template without the mark comes back unchanged.
    const auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), replacement);
    return text;
  }

  std::string Parameter(SqlValue value) {
    // Numbered names free the SQL text from the order of the list: the third value is ?3 wherever
    // it stands. The filter's own words reach the statement this way and are not pasted into it.
    parameters_.push_back(std::move(value));
    std::string name = "?";
    name += std::to_string(parameters_.size());
    return name;
  }

  const FieldColumn* Column(const std::string& name) const {
    const auto found = std::find_if(fields_.columns.begin(), fields_.columns.end(),
                                    [&](const FieldColumn& column) { return SameName(name, column.name); });
    return found == fields_.columns.end() ? nullptr : &*found;
  }

  static std::optional<std::int64_t> FieldNumber(const std::string& name) {
    for (const auto& row : vesk::types::AdditionalName::Names)
      if (SameName(name, row.name)) return row.value;
    return std::nullopt;
  }

  static Operation OperationOf(const vesk::QueryCondition& condition) {
    const std::string name = Lower(ToStoredText(condition.operation));
    for (const OperationName& known : kOperations)
      if (name == known.name) return known.operation;
    throw FilterError("unknown operation '" + name + "'");
  }

  static std::string ConditionText(const vesk::QueryCondition& condition) {
    const quon::Variant& value = condition.value;
    const std::uint32_t kind = value.Kind();
    if (kind == quon::variant_kind::String16 || kind == quon::variant_kind::String8 ||
        (kind >= quon::variant_kind::Byte && kind <= quon::variant_kind::Qword))
      return ValueText(value);
    throw FilterError("a condition value of kind " + std::to_string(kind) + " has no text to compare");
  }

  std::string Condition(const vesk::QueryCondition& condition) {
    const std::string field = ToStoredText(condition.fieldName);
    // Operation and value are checked before the field is looked up, so a bad one throws even
    // where the field alone would make the condition false.
    const Operation operation = OperationOf(condition);
    const std::string text = ConditionText(condition);
    // A column wins over an additional field of the same name.
    if (const FieldColumn* column = Column(field)) return OnColumn(*column, operation, text);
    if (*fields_.fieldRows == '\0' && *fields_.fieldMatch == '\0')
      throw FilterError("unknown field '" + field + "'");
    const std::optional<std::int64_t> number = FieldNumber(field);
    // This holds for "!=" too, in line with event_field_match, which needs a field of that name
    // before any operation can pass.
    if (!number) return "0";  // no event has a field of that name
    if (*fields_.fieldMatch != '\0')
      return Substitute(Substitute(Substitute(fields_.fieldMatch, "{name}", Parameter(*number)),
                                   "{operation}", Parameter(std::string(OperationText(operation)))),
                        "{text}", Parameter(text));
    // The fieldRows template has to offer the field's text under the name "text" at the place of
    // its {test} mark.
    const std::string test = TextTest("text", operation, text);
    return Substitute(Substitute(fields_.fieldRows, "{name}", Parameter(*number)), "{test}", test);
  }

  std::string OnColumn(const FieldColumn& column, Operation operation, const std::string& text) {
    switch (column.kind) {
      case ColumnKind::Integer:
        // OnNumber gives nothing for operations that need digits, such as like, and for texts that
        // are no unsigned number. The cast then turns 42 into '42' for the text comparison.
        if (auto direct = OnNumber(column.column, operation, text)) return *direct;
        return TextTest("CAST(" + std::string(column.column) + " AS TEXT)", operation, text);
      case ColumnKind::Text:
        return TextTest(column.column, operation, text);
      case ColumnKind::PosixTime:
      case ColumnKind::TickTime:
        if (auto direct = OnTime(column, operation, text)) return *direct;
        return TextTest(TimeText(column), operation, text);
      case ColumnKind::YesNo:
        // A NULL column takes the ELSE branch and so counts as 'No'.
        return TextTest("CASE WHEN " + std::string(column.column) + " THEN 'Yes' ELSE 'No' END", operation,
                        text);
    }
    throw FilterError("unknown column kind");
  }

  // The product's comparison of the expression's text with the condition's text.
  std::string TextTest(const std::string& expression, Operation operation, const std::string& text) {
    const std::string value = Parameter(text);
    switch (operation) {
      case Operation::Equal:
        return expression + " = " + value;
      case Operation::NotEqual:
        return expression + " != " + value;
      default:
        break;
    }
    return std::string(kMatchFunction) + "(" + Parameter(std::string(OperationText(operation))) + ", " +
           expression + ", " + value + ")";
  }

  // A number column against an unsigned decimal: its text is the decimal of its value, and a
  // negative value's text orders before every unsigned one; "007" equals no value's text, and
  // ">=" and "<=" then hold only for the strict order.
  std::optional<std::string> OnNumber(const std::string& column, Operation operation,
                                      const std::string& text) {
    const std::optional<std::uint64_t> number = Unsigned(text);
    // SQLite's integers are signed with 64 bits, so a larger number cannot be bound as one and is
    // left to the text comparison.
    if (!number || *number > std::uint64_t(INT64_MAX)) return std::nullopt;
    // "007" is read as 7 but printed back as "7", so it is not canonical.
    const bool canonical = std::to_string(*number) == text;
    if (!canonical && operation == Operation::Equal) return "0";
    // Keeps NULL columns out, just as the != of the canonical case does.
    if (!canonical && operation == Operation::NotEqual) return column + " IS NOT NULL";
    const std::string value = Parameter(static_cast<std::int64_t>(*number));
    switch (operation) {
      case Operation::Equal:
        return column + " = " + value;
      case Operation::NotEqual:
        return column + " != " + value;
      case Operation::Greater:
        return column + " > " + value;
      case Operation::GreaterOrEqual:
        return column + (canonical ? " >= " : " > ") + value;
      case Operation::Less:
        return column + " < " + value;
      case Operation::LessOrEqual:
        return column + (canonical ? " <= " : " < ") + value;
      default:
        // For like and contains the value added above stays in the list without a name in the SQL.
        // TextTest goes on with the next numbers, so the others keep their places.
        return std::nullopt;
    }
  }

  // A time column against a whole local time text, or against POSIX seconds: the instant's second
  // [low, high) in the column's unit.
  std::optional<std::string> OnTime(const FieldColumn& column, Operation operation, const std::string& text) {
    // These two look at parts of the text, such as a year and month, which a range of one second
    // cannot express.
    if (operation == Operation::Like || operation == Operation::Contains) return std::nullopt;
    std::optional<std::int64_t> seconds = LocalTimeSeconds(text);
    if (!seconds) {
      const std::optional<std::uint64_t> number = Unsigned(text);
      if (!number || *number > std::uint64_t(INT64_MAX / quon::datetime::kTicksPerSecond) - 1)
        return std::nullopt;
      seconds = static_cast<std::int64_t>(*number);
    }
    const bool ticks = column.kind == ColumnKind::TickTime;
    const auto unit = [&](std::int64_t s) {
      return ticks ? s * quon::datetime::kTicksPerSecond + quon::datetime::kPosixEpochTicks : s;
    };
    const std::string name = column.column;
    // The bounds are made on demand, so each case adds only the parameters it names. Where both
    // are used, either may be made first, as each carries its own number.
    const auto low = [&] { return Parameter(unit(*seconds)); };
    const auto high = [&] { return Parameter(unit(*seconds + 1)); };
    switch (operation) {
      case Operation::Equal:
        // For a POSIX column and second 100, equal means from 100 up to but not including 101,
        // greater means from 101 on, and less or equal means below 101. Any tick within the second
        // therefore counts as equal to it.
        return "(" + name + " >= " + low() + " AND " + name + " < " + high() + ")";
      case Operation::NotEqual:
        return "(" + name + " < " + low() + " OR " + name + " >= " + high() + ")";
      case Operation::Greater:
        return name + " >= " + high();
      case Operation::GreaterOrEqual:
        return name + " >= " + low();
      case Operation::Less:
        return name + " < " + low();
      case Operation::LessOrEqual:
        return name + " < " + high();
      default:
        return std::nullopt;
    }
  }

  static std::string TimeText(const FieldColumn& column) {
    const std::string seconds = column.kind == ColumnKind::TickTime
                                    ? "((" + std::string(column.column) + " - " +
                                          std::to_string(quon::datetime::kPosixEpochTicks) + ") / " +
                                          std::to_string(quon::datetime::kTicksPerSecond) + ")"
                                    : std::string(column.column);
    // The pattern and the local zone must stay the same as in LocalTimeSeconds, or direct and text
    // comparisons of one column would disagree.
    return "strftime('%Y-%m-%d %H:%M:%S', " + seconds + ", 'unixepoch', 'localtime')";
  }

  // Held by reference: the field set must outlive the translator, and Column returns pointers into
  // it.
  const FieldSet& fields_;
  std::vector<SqlValue> parameters_;
};

}  // namespace

SqlQuery TranslateFilter(const vesk::QueryFilter& filter, const FieldSet& fields) {
  Translator translator(fields);
  SqlQuery query;
  // The conditions come first so that their parameters have the lowest numbers and a count can do
  // without the rest. With two of them and an order by an additional field, the forward order has
  // ?3, the reversed one ?4, and SelectPage adds ?5 and ?6.
  query.where = translator.Where(filter);
  query.orderBy = translator.OrderBy(ToStoredText(filter.extraText), false);
  query.reversedOrderBy = translator.OrderBy(ToStoredText(filter.extraText), true);
  query.parameters = translator.TakeParameters();
  return query;
}

}  // namespace service::store
