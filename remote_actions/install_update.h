// The update-application action: installs the application update that the product service downloaded,
// after the administrator accepted its agreements, and follows the installation's events to its end.
#pragma once

#include <cstdint>
#include <string>

#include "quon/strings/string.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

class InstallUpdate : public IAction, public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IAction, IRemoteEventsReceiver>;

  explicit InstallUpdate(quon::IServiceLocator* locator);
  virtual ~InstallUpdate() = default;

  // One object behind both interfaces: these settle which base a call through the class means.
  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  // The dialogue on standard input and output, then the installation; a refusal ends with code 1.
  CommandResult Exec(quon::IServiceLocator* remote) override;
  // Prints the patch events; 1 after an installation error.
  result_t HandleEvent(const Event& event) override;

  // A line break, `text` and two line breaks on standard output; 0.
  result_t ShowText(const std::string& text);
  result_t ShowText(const quon::types::string8_t& text);
  // Shows `text` through the pager; 0 or the pager's failure.
  result_t DisplayText(const quon::types::string8_t& text);
};

quon::objptr_t<IAction> MakeInstallUpdateAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
