// Glob matching of masks, with the options of the POSIX fnmatch flags.
#pragma once

#include <cstdint>

#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace vesk::tools {

constexpr unsigned maskPathName = 1;       // '/' is matched only by '/'
constexpr unsigned maskNoEscape = 2;       // a backslash is an ordinary character
constexpr unsigned maskLeadingPeriod = 4;  // a leading '.' is matched only by '.'

using MaskNames = quon::types::vector_t<string8_t, quon::abi_v1_allocator>;

// 0 on a match, 1 otherwise.
int MatchMask(const char* mask, const char* name, unsigned options);

// 0 when the mask matches at least one name, 0x8000004b otherwise (an empty list included).
result_t MatchesAnyMask(const string8_t& mask, const MaskNames& names);
result_t MatchesAnyMask(const string8_t& mask, const string8_t& name);
// As MatchesAnyMask, with "/" put in front of a mask that is not empty and not absolute.
result_t MatchesAnyMaskAbsolute(const string8_t& mask, const MaskNames& names);
result_t MatchesAnyMaskAbsolute(const string8_t& mask, const string8_t& name);

bool IsValidMask(const char* mask);

}  // namespace vesk::tools
