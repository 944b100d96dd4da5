// The get-settings action: one task's settings as key=value text, all of them
// or the named ones.
#include "remote_actions/get_settings.h"

#include <cstdint>

#include "quon/trace/trace_record.h"
#include "remote_actions/settings_query.h"
#include "remote_actions/settings_service.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_settings";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr std::int32_t kTaskManagerLine = 40;

}  // namespace

GetSettings::GetSettings(quon::IServiceLocator* locator)
    : TaskSettingsReadAction(locator, "GetSettings",
                             "virtual vesk::CommandResult "
                             "vesk::remote_actions::GetSettings::Exec(quon::IServiceLocator*)") {}

CommandResult GetSettings::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult "
                 "vesk::remote_actions::GetSettings::Exec(quon::IServiceLocator*)");
  quon::any_struct_t settings;
  const result_t code =
      QueryTaskSettings(remote, {kSource, kTaskManagerLine}, GetTask(), settings, GetTracer());
  if (settings.object() == nullptr) return {std::string(), code};
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Settings are valid, printing"});
  return QueryOutput(GetFile(), RenderSettingsText(GetServiceLocator(), settings, GetSettingList()), code);
}

quon::objptr_t<IAction> MakeGetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, std::vector<std::string>&& names) {
  return MakeTaskSettingNamesAction<GetSettings>(locator, task, file, std::move(names));
}

}  // namespace vesk::remote_actions
