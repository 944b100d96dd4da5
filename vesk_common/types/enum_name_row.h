// One row of a value and name array: the number an enumerated value travels as, and its name.
#pragma once

#include <cstdint>

namespace vesk::types {

struct EnumNameRow {
  std::int32_t value;
  const char* name;
};

}  // namespace vesk::types
