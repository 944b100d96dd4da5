// The parser of every command of the command list.
#pragma once

#include "control/parser/parser_ids.h"
#include "control/parser/parser_objects.h"

namespace vesk::control {

// The configured action under the action interface, with the one reference it had.
template <class A>
quon::objptr_t<remote_actions::IAction> AsAction(quon::objptr_t<A>& action) {
  return quon::objptr_t<remote_actions::IAction>::Attach(action.Detach());
}

// Each command defines Parse of its ParserT in its own source file.
#define VELT_COMMAND_PARSE(identifier, ...) \
  template <>                               \
  quon::objptr_t<remote_actions::IAction> ParserT<clsid::identifier>::Parse() const;
VELT_COMMANDS(VELT_COMMAND_PARSE)
#undef VELT_COMMAND_PARSE

}  // namespace vesk::control
