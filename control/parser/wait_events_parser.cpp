// Parser of the wait query (-W --query): every word except option words is part of the event filter.
#include <string>
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/query_words.h"
#include "remote_actions/wait_events.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::WaitEvents>::Parse() const {
  FilterWords words;
  for (int index = 0; index < argc; ++index) {
    const std::string word = argv[index];
    if (word.starts_with("--")) ThrowUnknownArgument(word);
    words.Add(word);
  }
  QueryFilter filter;
  ParseEventFilter(GetServiceLocator(), GetTracer(), words, filter);

  quon::objptr_t<remote_actions::WaitEvents> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetFilter(std::move(filter));
  return AsAction(action);
}

}  // namespace vesk::control
