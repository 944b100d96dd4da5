// Settings shown as JSON for people: the framework writes the structure as JSON through a storage
// filter, and the text is then rewritten with enumeration names, Yes/No and hidden members left out.
#pragma once

#include <json/value.h>
#include <ostream>

#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"

namespace vesk::tools {

// Writes the settings as indented JSON and returns 0; every failure is thrown.
result_t WriteSettingsJson(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                           std::ostream& out);

// Enumeration numbers become names, booleans Yes/No ("1"/"0" for RunMissedStartRules). Empty arrays
// and objects stay as they are.
void RewriteSettingsJsonForDisplay(Json::Value& node);
// Removes "unique_id" and "nodisplay_" members at every depth.
void RemoveHiddenJsonMembers(Json::Value& node);

}  // namespace vesk::tools
