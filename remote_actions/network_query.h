// The network query action: the network exclusion lists, all sections or the one named.
#pragma once

#include <string>

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class NetworkQuery : public PlainAction {
 public:
  explicit NetworkQuery(quon::IServiceLocator* locator);

  // The sections the word selects: "user" (with the trusted addresses), "qm", "auto", or all.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Empty for every section; any other word is checked only when the action runs.
  void SetCommand(const std::string& section);
  const std::string& GetCommand() const { return command_; }

 private:
  std::string command_;
};

quon::objptr_t<IAction> MakeNetworkQueryAction(quon::IServiceLocator* locator, const std::string& section);

}  // namespace vesk::remote_actions
