// The get-settings action: one task's settings as key=value text, all of them
// or the named ones.
#include "remote_actions/get_settings.h"

#include <cstdint>
#include <set>
#include <sstream>

#include "localization/message_format.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_query.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_text.h"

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
  std::ostringstream text;
  try {
    tools::WriteSettingsText(GetServiceLocator(), settings, GetSettingList(), text);
  } catch (const tools::WriteSettingsUnusedFiltersException& unmatched) {
    const std::set<std::string>& names = unmatched;
    throw InvalidSettingsException(FormatMessage(msg::UnknownSettings1, 0, tools::JoinQuotedNames(names)));
  }
  return QueryOutput(GetFile(), text.str(), code);
}

quon::objptr_t<IAction> MakeGetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, std::vector<std::string>&& names) {
  return MakeTaskSettingNamesAction<GetSettings>(locator, task, file, std::move(names));
}

}  // namespace vesk::remote_actions
