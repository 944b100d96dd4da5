// Parser of --mass-remove: nothing, or "--query" with at most one filter word after it.
#include <string>
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/query_words.h"
#include "remote_actions/mass_remove.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::MassRemove>::Parse() const {
  if (argc >= 1 && std::string(argv[0]) != "--query") ThrowUnknownArgument(argv[0]);
  CheckWordCount();
  QueryFilter filter;
  if (argc == 2) ParseBackupFilter(GetServiceLocator(), argv[1], filter);
  return remote_actions::MakeMassRemoveAction(GetServiceLocator(), std::move(filter));
}

}  // namespace vesk::control
