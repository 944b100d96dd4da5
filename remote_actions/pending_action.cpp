// The placeholder result of the actions whose service calls are still to come.
#include "remote_actions/pending_action.h"

#include <string>

#include "quon/result/codes.h"

namespace vesk::remote_actions {

CommandResult PendingAction::Exec(quon::IServiceLocator*) {
  TraceSignature(GetTracer(), execSignature_);
  return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
