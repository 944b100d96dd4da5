// What the service's settings keepers share about the change lists they receive: a typed copy to
// apply, and the messages they answer with.
#pragma once

#include <initializer_list>
#include <string_view>

#include "quon/messages/tr_message.h"
#include "quon/serialization/type_info.h"
#include "vesk_common/types/settings_change_list.h"

namespace service {

// The items and flags of `changes` under the type `type`, which the settings tools apply them to;
// `value` may put another text in a value's place (it sees the key and the value).
template <class ValueMap>
vesk::settings::SettingsChangeList RetypedChanges(const vesk::settings::SettingsChangeList& changes,
                                                  quon::types::serid_t type, ValueMap value) {
  vesk::settings::SettingsChangeList copy;
  copy.TypeId = type;
  for (const vesk::settings::SettingsChangeItem& item : changes.Items) {
    const std::string_view key(item.Key.data(), item.Key.size());
    copy.Append(key, value(key, std::string_view(item.Value.data(), item.Value.size())));
  }
  copy.ReplaceNested = changes.ReplaceNested;
  copy.ServiceFlag = changes.ServiceFlag;
  return copy;
}

inline vesk::settings::SettingsChangeList RetypedChanges(const vesk::settings::SettingsChangeList& changes,
                                                         quon::types::serid_t type) {
  return RetypedChanges(changes, type, [](std::string_view, std::string_view value) { return value; });
}

// Appends message `id` with its arguments in order.
inline void AddMessage(vesk::ValidationMessages& messages, vesk::Msg id,
                       std::initializer_list<std::string_view> arguments = {}) {
  vesk::TrMessage message(id);
  for (std::string_view argument : arguments)
    vesk::AddMessageArgument(message, quon::types::string8_t(argument.data(), argument.size()));
  messages.push_back(std::move(message));
}

}  // namespace service
