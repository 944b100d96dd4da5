// Conditions become UTF-16 texts; every value travels as text, which is what the event matching
// and the storages compare.
#include "platform/app_core/filter_parser/query_filling.h"

#include <typeinfo>
#include <utility>

#include "quon/encoding/conversions.h"

namespace platform::filter_parser {

namespace {

quon::Variant TextValue(const ParsedCondition& condition) {
  try {
    return quon::Variant::Make<quon::variant_kind::String16>(quon::ConvertUtf8ToUtf16(condition.value));
  } catch (const std::bad_cast&) {
    throw SyntaxErrorAt("invalid character in the value", condition.valuePosition);
  }
}

vesk::QueryCondition ToQueryCondition(const ParsedCondition& parsed) {
  vesk::QueryCondition condition;
  condition.fieldName = quon::ConvertUtf8ToUtf16(parsed.fieldName);
  condition.operation = quon::ConvertUtf8ToUtf16(parsed.operation);
  condition.value = TextValue(parsed);
  condition.extraValue = parsed.groupMark;
  condition.extraText = quon::ConvertUtf8ToUtf16(parsed.conjunction);
  return condition;
}

}  // namespace

void FillQueryFilter(const ParsedFilter& parsed, vesk::QueryFilter& filter) {
  quon::types::vector_t<vesk::QueryCondition> conditions;
  conditions.reserve(parsed.conditions.size());
  for (const ParsedCondition& condition : parsed.conditions)
    conditions.push_back(ToQueryCondition(condition));
  quon::types::string16_t order = quon::ConvertUtf8ToUtf16(parsed.order);

  filter.conditions = std::move(conditions);
  if (!order.empty()) filter.extraText = std::move(order);
}

}  // namespace platform::filter_parser
