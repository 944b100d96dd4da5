// The ImportSettingsJson action and its builder.
#include "remote_actions/import_settings_json.h"

#include "remote_actions/import_settings.h"

namespace vesk::remote_actions {

ImportSettingsJson::ImportSettingsJson(quon::IServiceLocator* locator)
    : SettingsAction(locator, "ImportSettingsJson",
                     "virtual vesk::CommandResult "
                     "vesk::remote_actions::ImportSettingsJson::Exec(quon::IServiceLocator*)") {}

CommandResult ImportSettingsJson::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  return RunImport(GetTracer(), GetServiceLocator(), remote, GetFile(), true);
}

quon::objptr_t<IAction> MakeImportSettingsJsonAction(quon::IServiceLocator* locator,
                                                     const std::string& file) {
  return MakeFileSettingsAction<ImportSettingsJson>(locator, file);
}

}  // namespace vesk::remote_actions
