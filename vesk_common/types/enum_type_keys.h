// Type keys: the setting or field names under which enumerated values are stored, mapped to the
// name registry's tables, and the settings whose values are plain non-negative numbers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vesk::types {

// Keys compare byte by byte: a lookup is exact and case-sensitive.
using TypeKeyMap = std::map<std::string, std::uint32_t, std::less<>>;
using SettingNameSet = std::set<std::string, std::less<>>;

const TypeKeyMap& EnumTypeKeyMap();
const SettingNameSet& NumericSettingNames();

// The table index of the key, or nothing when the whole text is not a key.
std::optional<std::uint32_t> FindTypeKey(std::string_view key);
bool IsNumericSettingName(std::string_view name);

}  // namespace vesk::types
