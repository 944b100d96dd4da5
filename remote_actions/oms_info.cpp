// The omsinfo action and its builder; gathering the report and writing it are still to come.
#include "remote_actions/oms_info.h"

namespace vesk::remote_actions {

OmsInfo::OmsInfo(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::OmsInfo::Exec(quon::IServiceLocator*)") {}

void OmsInfo::SetOutputFile(const std::string& path) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::OmsInfo::SetOutputFile(const string&)");
  outputFile_ = path;
}

quon::objptr_t<IAction> MakeOmsInfoAction(quon::IServiceLocator* locator, const std::string& path) {
  return MakeConfiguredAction<OmsInfo>(locator, [&path](OmsInfo& action) { action.SetOutputFile(path); });
}

}  // namespace vesk::remote_actions
