#include "vesk_common/tools/masks.h"

#include <cstring>
#include <exception>

namespace vesk::tools {

namespace {

bool IsLeadingPeriod(const char* name, const char* start, unsigned options) {
  if ((options & maskLeadingPeriod) == 0 || *name != '.') return false;
  if (name == start) return true;
  return (options & maskPathName) != 0 && name[-1] == '/';
}

// The mask walk; `start` is where the name began, for the leading-period test.
bool Match(const char* mask, const char* name, const char* start, unsigned options) {
  const bool pathName = (options & maskPathName) != 0;
  for (;;) {
    const char m = *mask;
    if (m == '\0') return *name == '\0';
    if (m == '?') {
      if (*name == '\0' || (pathName && *name == '/') || IsLeadingPeriod(name, start, options)) return false;
      ++mask;
      ++name;
      continue;
    }
    if (m == '*') {
      while (*mask == '*') ++mask;
      if (IsLeadingPeriod(name, start, options)) return false;
      if (*mask == '\0') return !pathName || std::strchr(name, '/') == nullptr;
      if (pathName && *mask == '/') {
        name = std::strchr(name, '/');
        if (name == nullptr) return false;
        continue;
      }
      if (*name == '\0') return false;
      const unsigned rest = options & ~maskLeadingPeriod;
      for (const char* from = name; *from != '\0'; ++from) {
        if (Match(mask, from, start, rest)) return true;
        if (pathName && *from == '/') return false;
      }
      return false;
    }
    if (m == '\\' && (options & maskNoEscape) == 0 && mask[1] != '\0') ++mask;
    if (*mask != *name) return false;
    ++mask;
    ++name;
  }
}

string8_t Absolute(const string8_t& mask) {
  if (mask.empty() || mask[0] == '/') return mask;
  string8_t absolute("/");
  absolute.append(mask.c_str());
  return absolute;
}

}  // namespace

int MatchMask(const char* mask, const char* name, unsigned options) {
  return Match(mask, name, name, options) ? 0 : 1;
}

result_t MatchesAnyMask(const string8_t& mask, const MaskNames& names) {
  try {
    for (const string8_t& name : names) {
      if (MatchMask(mask.c_str(), name.c_str(), 0) == 0) return quon::sOk;
    }
  } catch (const std::exception&) {
  }
  return quon::eFail;
}

result_t MatchesAnyMask(const string8_t& mask, const string8_t& name) {
  return MatchMask(mask.c_str(), name.c_str(), 0) == 0 ? quon::sOk : quon::eFail;
}

result_t MatchesAnyMaskAbsolute(const string8_t& mask, const MaskNames& names) {
  return MatchesAnyMask(Absolute(mask), names);
}

result_t MatchesAnyMaskAbsolute(const string8_t& mask, const string8_t& name) {
  return MatchesAnyMask(Absolute(mask), name);
}

bool IsValidMask(const char* mask) {
  const int result = MatchMask(mask, "/dummy/path", maskNoEscape);
  return result == 0 || result == 1;
}

}  // namespace vesk::tools
