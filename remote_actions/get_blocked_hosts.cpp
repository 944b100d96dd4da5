// The get-blocked-hosts action: the host blocker's list with the times of each block.
#include "remote_actions/get_blocked_hosts.h"

#include <sstream>
#include <string>

#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/printers.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/task_names.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_blocked_hosts";

}  // namespace

void CheckHostBlockerAvailable(quon::IServiceLocator* remote, const char* source) {
  const quon::objptr_t<IVeskTaskManager> manager = GetServiceInterface<IVeskTaskManager>(
      remote, {source, __LINE__}, "Cannot get IVeskTaskManager interface");
  TaskInfo info;
  OptionalTaskDetail detail;
  if (manager->GetTaskInfo(PredefinedTaskName::AntiCryptor, info, detail) == quon::errNotSupported)
    throw UnsupportedProductFunctionException(FormatMessage(msg::OperationIsNotAvailableInContainer, 0));
}

CommandResult GetBlockedHosts::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  CheckHostBlockerAvailable(remote, kSource);
  const quon::objptr_t<host_blocker::IHostBlockerState> blocker =
      GetServiceInterface<host_blocker::IHostBlockerState>(
          remote, {kSource, __LINE__}, "Cannot get host_blocker::IHostBlockerState interface");
  BlockedHostList hosts;
  const result_t listed = blocker->GetBlockedHosts(hosts);
  if (QUON_FAILED(listed)) {
    TraceLine(GetTracer(), quon::traceLevelDetail, {"Cannot get blocked hosts: ", std::to_string(listed)});
    throw ActionInvalidResultException(FormatMessage(msg::CannotGetBlockedHosts, 0), listed);
  }
  std::ostringstream out;
  out << FormatMessage(msg::BlockedHostsCount1, 0, static_cast<std::uint64_t>(hosts.size())) << '\n';
  for (const BlockedHost& host : hosts) PrintBlockedHost(out, host) << '\n';
  return {out.str(), listed};
}

quon::objptr_t<IAction> MakeGetBlockedHostsAction(quon::IServiceLocator* locator) {
  return MakePlainAction<GetBlockedHosts>(locator);
}

}  // namespace vesk::remote_actions
