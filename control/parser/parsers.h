// The commands whose parsers exist: each defines Parse of its ParserT in its own source file.
#pragma once

#include "control/parser/parser_ids.h"
#include "control/parser_objects.h"

namespace vesk::control {

// The configured action under the action interface, with the one reference it had.
template <class A>
quon::objptr_t<remote_actions::IAction> AsAction(quon::objptr_t<A>& action) {
    return quon::objptr_t<remote_actions::IAction>::Attach(action.Detach());
}

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::CreateTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::DeleteTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskList>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskState>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StartTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StopTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SuspendTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ResumeTask>::Parse() const;

}  // namespace vesk::control
