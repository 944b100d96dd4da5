// Parser of --scan-container: exactly one container or image[:tag] word, handed over as typed.
#include <string>
#include <utility>
#include <vector>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/scan_container.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ScanContainer>::Parse() const {
  if (IsOptionWord(argv[0])) ThrowUnknownArgument(argv[0]);
  std::vector<std::string> names{argv[0]};

  quon::objptr_t<remote_actions::ScanContainer> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetContainerList(std::move(names));
  return AsAction(action);
}

}  // namespace vesk::control
