// Applying a settings change list to a settings structure: validation, the change tree that mirrors
// the structure's fields, and the merge into the structure's current tree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/messages/tr_message.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_lookup.h"
#include "quon/storage/storage.h"
#include "quon/strings/string.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::tools {

// A value that could not be turned into its setting: (setting key, value text). Deliberately not a
// std::exception, so handlers for those let it pass.
class ValueParseErrorException : public std::pair<std::string, std::string> {
 public:
  ValueParseErrorException(std::string key, std::string value)
      : std::pair<std::string, std::string>(std::move(key), std::move(value)) {}
};

// (owning structure's type id, field name) -> (field type id, kind word).
using FieldKindMap = std::map<std::pair<std::uint32_t, std::string>, std::pair<std::uint32_t, std::uint32_t>>;

inline constexpr std::size_t kMaxSettingValueLength = 4096;

// The result form: 0 with `out` replaced (it may be `current`), or a failure with `out` unchanged;
// what the user can mend is appended to `messages`.
result_t UpdateSettings(quon::IServiceLocator* locator, const quon::any_struct_t& current,
                        const settings::SettingsChangeList& changes, quon::any_struct_t& out,
                        ValidationMessages& messages);

// The throwing form; neither the list's TypeId nor the value lengths are checked.
quon::any_struct_t UpdateSettings(quon::IServiceLocator* locator, const quon::any_struct_t& current,
                                  const settings::SettingsChangeList& changes);

// The tree of the changes, shaped like the structure `type`; every key is checked against its fields.
quon::objptr_t<quon::IStorage> MakeNode(quon::IServiceLocator* locator, quon::types::serid_t type,
                                        const settings::SettingsChangeList& changes);

// 0, or 0x8000004b after a message for every value longer than kMaxSettingValueLength.
result_t ValidateChangeList(const settings::SettingsChangeList& changes, ValidationMessages& messages);

void AddInvalidValueMessage(ValidationMessages& messages, const std::string& value, const std::string& key);
void AddUnsupportedSettingMessage(ValidationMessages& messages, const char* text);

// Enters the fields of `type` under `owner`, and those of every structure they hold under their own
// type; base structures' fields count as the enclosing structure's.
void CollectFieldDescriptors(quon::types::serid_t type, quon::types::serid_t owner,
                             quon::ITypeInfoLookup* lookup, FieldKindMap& map);

}  // namespace vesk::tools
