// Reading a name from a storage through its two-call protocol.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "quon/result/codes.h"

namespace vesk::tools {

// `call(buffer, length)` is asked for the size with the terminator first, then for the name itself,
// which is read into `name` in place: a name read into a string kept from the last one costs no
// allocation.
template <class Call>
result_t ReadStorageName(const Call& call, std::string& name) {
  name.clear();
  std::uint32_t length = 0;
  result_t result = call(nullptr, &length);
  if (QUON_FAILED(result) || length == 0) return result;
  name.resize(length);
  result = call(name.data(), &length);
  if (QUON_FAILED(result)) {
    name.clear();
    return result;
  }
  if (length < name.size()) name.resize(length);
  name.resize(std::strlen(name.c_str()));
  return result;
}

}  // namespace vesk::tools
