// The settings interfaces of the stand-in service.
#include "platform/service/settings_handlers.h"

#include "platform/remoting/endpoint.h"
#include "platform/service/call_gate.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/local_users.h"

namespace service {

// Serves the settings interfaces by forwarding to one ProductSettings, with the group fixed by the
// method called. Getters go through Read without a role check. Setters pass the administrator
// check in Change, and ImportSettings makes the same check itself, so a refused caller gets
// errAccessDenied before the settings are reached. The caller is taken from
// remoting::CurrentCaller, and a null one passes as the product itself.
bool CallerIsAdministrator() {
  const remoting::PeerCredentials* caller = remoting::CurrentCaller();
  return caller == nullptr || (RolesOfCaller(*caller) & vesk::tools::kRoleAdministrator) != 0;
}

result_t SettingsHandlers::Read(SettingsGroup group, quon::any_struct_t& settings) {
  return settings_.Get(group, settings);
}

// The check stands here so that the three setters share it. On refusal `messages` is left as the
// caller passed it.
result_t SettingsHandlers::Change(SettingsGroup group, const vesk::settings::SettingsChangeList& changes,
                                  vesk::ValidationMessages& messages, bool acceptHvn) {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  return settings_.Change(group, changes, messages, acceptHvn);
}

result_t SettingsHandlers::GetAppSettings(quon::any_struct_t& settings) {
  return Read(SettingsGroup::App, settings);
}

result_t SettingsHandlers::SetAppSettings(const vesk::settings::SettingsChangeList& changes,
                                          vesk::ValidationMessages& messages,
                                          vesk::SetAppSettingsOptions* options) {
  // Options may be null; that counts as the statement not being accepted.
  const bool accepted = options != nullptr && options->acceptHvnStatement;
  return Change(SettingsGroup::App, changes, messages, accepted);
}

result_t SettingsHandlers::GetContainerSettings(quon::any_struct_t& settings) {
  return Read(SettingsGroup::Container, settings);
}

result_t SettingsHandlers::SetContainerSettings(const vesk::settings::SettingsChangeList& changes,
                                                vesk::ValidationMessages& messages,
                                                vesk::SetAppSettingsOptions*, vesk::OptionalNote*) {
  // The options are not read for this group, so acceptHvn is false even when the caller sets
  // acceptHvnStatement; the network settings do the same.
  return Change(SettingsGroup::Container, changes, messages, false);
}

result_t SettingsHandlers::GetNetSettings(quon::any_struct_t& settings) {
  return Read(SettingsGroup::Net, settings);
}

result_t SettingsHandlers::SetNetSettings(const vesk::settings::SettingsChangeList& changes,
                                          vesk::ValidationMessages& messages, vesk::SetAppSettingsOptions*,
                                          vesk::OptionalNote*) {
  return Change(SettingsGroup::Net, changes, messages, false);
}

result_t SettingsHandlers::IsUnderPolicy() {
  // 0 is the answer "under policy"; the callers take any other one for "not".
  return settings_.UnderPolicy() ? vesk::kUnderPolicy : 1;
}

// The service decides the policy itself: a client whose own check failed still meets the refusal here.
result_t SettingsHandlers::ImportSettings(const vesk::settings::SettingsChangeList& changes,
                                          vesk::ImportSettingsOptions*, vesk::ValidationMessages& messages) {
  // An import names no single group and so does not pass through Change; without this line it
  // would have no role check.
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  return settings_.Import(changes, messages);
}

}  // namespace service
