// Reading JSON settings files into a settings change list of dotted keys and value texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <json/value.h>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "vesk_common/types/native_path.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::tools::json {

// The key component chosen at each depth of the walk; 0 is the depth of the root's members.
using JsonPathComponents = std::map<std::int32_t, std::string>;

// Appends the items of the JSON file at `path` to `list` and marks the list as describing the nested
// settings completely. 0 on success, 0x8000004b on any failure; items appended before a failure stay.
result_t LoadChangeListJson(quon::IServiceLocator* locator, const vesk::NativePath& path,
                            vesk::settings::SettingsChangeList& list);

// Appends one item per scalar member below `node`, in the order the JSON tree keeps its members.
// Digit-only names become "item_%04d"; null members, empty arrays and objects and scalars named
// "nodisplay_..." add nothing. Throws std::out_of_range for a digit-only name beyond 32 bits.
void FlattenJsonToChangeList(const Json::Value& node, JsonPathComponents path,
                             vesk::settings::SettingsChangeList& list, int depth);

}  // namespace vesk::tools::json
