// The query filter: the selection that one command applies to product events or to objects of the
// backup storage, as the filter parser services fill it and the actions and storages carry it.
#pragma once

#include <cstdint>

#include "quon/containers/vector.h"
#include "quon/serialization/variant.h"
#include "quon/strings/string.h"

namespace vesk {

struct QueryCondition {
  quon::types::string16_t fieldName;
  quon::types::string16_t operation;
  quon::Variant value;
  // The group mark: 0 outside parentheses, n for the conditions of the n-th parenthesised group.
  std::uint64_t extraValue = 0;
  // The conjunction, "AND" or "OR", that joins the conditions of this condition's group.
  quon::types::string16_t extraText;
};

struct QueryFilter {
  quon::types::vector_t<QueryCondition> conditions;
  // Items per storage request; -1 sets no bound.
  std::int32_t count = -1;
  std::int32_t offset = 0;
  // The number of items wanted from the end; 0 wants all.
  std::uint32_t limit = 0;
  // The order text, such as "Date Desc".
  quon::types::string16_t extraText;
};

}  // namespace vesk
