// The frame most actions share: the trace of their own Exec signature, the JSON output switch of the
// listing actions, and the builders' common creation step.
#pragma once

#include <utility>

#include "quon/base/objptr.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

// An action that knows its own Exec signature, which each Exec traces first.
class TracedAction : public PlainAction {
 protected:
  TracedAction(quon::IServiceLocator* locator, const char* execSignature)
      : PlainAction(locator), execSignature_(execSignature) {}
  ~TracedAction() = default;

  // The detail record of the action's own Exec signature, which opens every Exec.
  void TraceExec() const { TraceSignature(GetTracer(), execSignature_); }

 private:
  const char* execSignature_;
};

// Off when the action is created: the action prints text; on, it prints JSON.
class JsonOutputSwitch {
 public:
  void SetJsonOutput(bool value) { jsonOutput_ = value; }
  bool GetJsonOutput() const { return jsonOutput_; }

 private:
  bool jsonOutput_ = false;
};

// The action A made from `locator`, configured by `configure(A&)`, returned with its one reference.
template <class A, class Configure>
quon::objptr_t<IAction> MakeConfiguredAction(quon::IServiceLocator* locator, Configure&& configure) {
  quon::objptr_t<A> action;
  CreateActionObject(action, locator);
  std::forward<Configure>(configure)(*action);
  return quon::objptr_t<IAction>::Attach(action.Detach());
}

template <class A>
quon::objptr_t<IAction> MakePlainAction(quon::IServiceLocator* locator) {
  return MakeConfiguredAction<A>(locator, [](A&) {});
}

// The switch is only ever turned on, so an action made without it keeps its default.
template <class A>
quon::objptr_t<IAction> MakeJsonSwitchAction(quon::IServiceLocator* locator, bool json) {
  return MakeConfiguredAction<A>(locator, [json](A& action) {
    if (json) action.SetJsonOutput(true);
  });
}

}  // namespace vesk::remote_actions
