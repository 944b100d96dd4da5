// The owner of a process through IProcessManager and IProcessInformation.
#include "vesk_common/tools/process_information.h"

#include <string>

#include "quon/base/objptr.h"
#include "quon/services/process.h"
#include "quon/trace/trace_record.h"

namespace vesk::tools {

result_t GetProcessInformation(quon::IServiceLocator* sl, std::uint32_t pid, UserIdentity& identity) {
  quon::objptr_t<quon::ITracer> tracer;
  // Without a tracer nothing is traced; the lookup result itself does not matter.
  (void)quon::GetInterface(sl, tracer.Ref());

  quon::objptr_t<quon::IProcessManager> manager;
  result_t result = QUON_TRACE_IF_FAILED(tracer.Get(), quon::GetInterface(sl, manager.Ref()),
                                         "Cannot get IProcessManager interface");
  if (QUON_FAILED(result)) return result;

  const std::string pidText = std::to_string(pid);
  quon::objptr_t<quon::IProcessInformation> process;
  result = QUON_TRACE_IF_FAILED(tracer.Get(), manager->GetInformation(pid, process.Ref()),
                                "Cannot get IProcessInformation for pid: " + pidText);
  if (QUON_FAILED(result)) return result;

  quon::ProcessInformationRecord info;
  result = QUON_TRACE_IF_FAILED(tracer.Get(), process->GetInformation(info),
                                "Cannot get info for pid: " + pidText);
  if (QUON_FAILED(result)) return result;

  return GetUserIdentity(info.OwnerUserId, identity);
}

std::optional<UserIdentity> GetProcessInformation(quon::IServiceLocator* locator, std::uint32_t pid) {
  UserIdentity identity;
  if (QUON_FAILED(GetProcessInformation(locator, pid, identity))) return std::nullopt;
  return identity;
}

}  // namespace vesk::tools
