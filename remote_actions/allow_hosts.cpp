// The allow-hosts action: every host text read as an address with its mask, then one unblock call.
#include "remote_actions/allow_hosts.h"

#include <stdexcept>

#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/get_blocked_hosts.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/result_codes.h"
#include "vesk_common/tools/address_parsing.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/allow_hosts";
// "Not found" from the blocker: none of the hosts was blocked. No error text, exit status 65.
constexpr result_t kNothingBlocked = product_result::ActionFailed;

// The first text that is no address or network ends the action before anything is sent.
host_blocker::HostsToAllow ReadHosts(const std::vector<std::string>& texts) {
  host_blocker::HostsToAllow hosts;
  hosts.reserve(texts.size());
  for (const std::string& text : texts) {
    try {
      const tools::NetworkAddressWithMask read = tools::ParseAddressWithMask(text);
      hosts.push_back({read.address, read.mask});
    } catch (const std::invalid_argument&) {
      throw InvalidSyntaxException(FormatMessage(msg::InvalidValueForOption2, 0, text, "allow-hosts"));
    }
  }
  return hosts;
}

}  // namespace

CommandResult AllowHosts::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  const host_blocker::HostsToAllow hosts = ReadHosts(hosts_);
  CheckHostBlockerAvailable(remote, kSource);
  const quon::objptr_t<host_blocker::IHostBlockerState> blocker =
      GetServiceInterface<host_blocker::IHostBlockerState>(
          remote, {kSource, __LINE__}, "Cannot get host_blocker::IHostBlockerState interface");
  static const host_blocker::AllowOptions kOptions;
  const result_t allowed = blocker->AllowHosts(hosts, kOptions);
  if (!QUON_FAILED(allowed)) return {std::string(), allowed};
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Cannot allow blocked hosts: ", std::to_string(allowed)});
  if (allowed == quon::errNotFound) return {std::string(), kNothingBlocked};
  throw ActionInvalidResultException(FormatMessage(msg::CannotAllowHosts, 0), allowed);
}

quon::objptr_t<IAction> MakeAllowHostsAction(quon::IServiceLocator* locator,
                                             std::vector<std::string>&& hosts) {
  return MakeConfiguredAction<AllowHosts>(
      locator, [&hosts](AllowHosts& action) { action.SetHosts(std::move(hosts)); });
}

}  // namespace vesk::remote_actions
