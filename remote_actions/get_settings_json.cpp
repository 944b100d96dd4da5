// The JSON get-settings action: one task's settings as JSON.
#include "remote_actions/get_settings_json.h"

#include <cstdint>
#include <sstream>

#include "remote_actions/settings_query.h"
#include "vesk_common/settings/settings_json_writer.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_settings_json";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr std::int32_t kTaskManagerLine = 40;

}  // namespace

GetSettingsJson::GetSettingsJson(quon::IServiceLocator* locator)
    : TaskSettingsReadAction(locator, "GetSettingsJson",
                             "virtual vesk::CommandResult "
                             "vesk::remote_actions::GetSettingsJson::Exec(quon:"
                             ":IServiceLocator*)") {}

// The setting names are not used: the JSON form shows the whole structure. An
// empty structure with a success code prints nothing, as the text form does.
CommandResult GetSettingsJson::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult "
                 "vesk::remote_actions::GetSettingsJson::Exec(quon::IServiceLocator*)");
  quon::any_struct_t settings;
  const result_t code =
      QueryTaskSettings(remote, {kSource, kTaskManagerLine}, GetTask(), settings, GetTracer());
  if (settings.object() == nullptr) return {std::string(), code};
  std::ostringstream text;
  tools::WriteSettingsJson(GetServiceLocator(), settings, text);
  return QueryOutput(GetFile(), text.str(), code);
}

quon::objptr_t<IAction> MakeGetSettingsJsonAction(quon::IServiceLocator* locator, const std::string& task,
                                                  const std::string& file, std::vector<std::string>&& names) {
  return MakeTaskSettingNamesAction<GetSettingsJson>(locator, task, file, std::move(names));
}

}  // namespace vesk::remote_actions
