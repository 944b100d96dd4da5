// The import-settings action: application settings read from an ini-style file.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class ImportSettings : public SettingsAction {
 public:
  explicit ImportSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// The import of both forms: refused with a message while a policy governs the product, otherwise the
// whole file read (JSON when `json`) and handed to the service, whose messages become the text.
CommandResult RunImport(quon::ITracer* tracer, quon::IServiceLocator* locator, quon::IServiceLocator* remote,
                        const std::string& file, bool json);

quon::objptr_t<IAction> MakeImportSettingsAction(quon::IServiceLocator* locator, const std::string& file);

}  // namespace vesk::remote_actions
