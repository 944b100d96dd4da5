// The clear-web-auto-excluded action: one call that empties the automatically collected exclusions.
#include "remote_actions/network_clear_web_auto.h"

#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/web_av_info_provider.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/network_clear_web_auto";
constexpr const char* kExecSignature =
    "virtual vesk::CommandResult vesk::remote_actions::NetworkClearWebAuto::Exec(quon::IServiceLocator*)";

}  // namespace

NetworkClearWebAuto::NetworkClearWebAuto(quon::IServiceLocator* locator) : PlainAction(locator) {
  TraceSignature(GetTracer(),
                 "vesk::remote_actions::NetworkClearWebAuto::NetworkClearWebAuto(quon::IServiceLocator*)");
}

CommandResult NetworkClearWebAuto::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), kExecSignature);
  const quon::objptr_t<IWebAvInfoProvider> provider = GetServiceInterface<IWebAvInfoProvider>(
      remote, {kSource, __LINE__}, "Cannot get interface IWebAvInfoProvider");
  CheckServiceResult(provider->ClearAutoExclusions(), {kSource, __LINE__}, "Cannot clear auto ssl excludes");
  return {};
}

}  // namespace vesk::remote_actions
