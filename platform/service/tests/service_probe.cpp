// service-probe: a small client of the running service for the whole-program tests. Connects to the
// control socket trusting only root, then lists the tasks, prints one task's state, starts or stops
// a task and prints its state events until the task reaches the state the command waits for, starts
// a task and prints the ids and texts of the first COUNT events of its run, progress included, or asks
// for a task whose settings are a held structure of a type the service knows or of one it does not.
//
//   service-probe list | state TASK | start TASK | stop TASK | run TASK COUNT | create known|unknown
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app_core/root_services.h"
#include "platform/service/tests/service_client.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/serialization/updater.h"
#include "vesk_common/layout/product_layout.h"
#include "vesk_common/types/enum_name_registry.h"

namespace {

namespace State = vesk::types::TaskState;
using service_test::ServiceClient;

int Failed(const char* what, result_t result) {
  std::printf("%s: 0x%08x\n", what, static_cast<unsigned>(result));
  return 1;
}

int List(ServiceClient& client) {
  vesk::TaskList tasks;
  vesk::OptionalTaskDetail detail;
  const result_t result = client.Tasks()->GetTaskList(tasks, detail);
  if (QUON_FAILED(result)) return Failed("list", result);
  for (const vesk::TaskInfo& task : tasks)
    std::printf("%llu %s %s %s\n", static_cast<unsigned long long>(task.id),
                quon::ConvertUtf16ToUtf8(task.name).c_str(), quon::ConvertUtf16ToUtf8(task.type).c_str(),
                vesk::types::ToString(task.state).c_str());
  return 0;
}

int PrintState(ServiceClient& client, const std::string& task) {
  vesk::TaskInfo info;
  vesk::OptionalTaskDetail detail;
  const result_t result = client.Tasks()->GetTaskInfo(quon::ConvertUtf8ToUtf16(task), info, detail);
  if (QUON_FAILED(result)) return Failed("state", result);
  std::printf("%s\n", vesk::types::ToString(info.state).c_str());
  return 0;
}

// Subscribes first, as the control program does, so that no event of the change is missed.
int Change(ServiceClient& client, const std::string& command, const std::string& task) {
  const bool start = command == "start";
  vesk::EventFilter filter = service_test::TaskFilter(task);
  filter.AddEventType(vesk::types::EventName::TaskStateChanged, true);
  quon::objptr_t<service_test::RecordingReceiver> receiver(new service_test::RecordingReceiver);
  vesk::OptionalSubscriptionNote note;
  result_t result = client.Subscription()->Subscribe(receiver.Get(), filter, note);
  if (QUON_FAILED(result)) return Failed("subscribe", result);

  vesk::OptionalTaskDetail detail;
  const auto name = quon::ConvertUtf8ToUtf16(task);
  result = start ? client.Tasks()->Start(name, detail) : client.Tasks()->Stop(name, detail);
  if (result != quon::sOk) return Failed(command.c_str(), result);
  const bool reached = receiver->WaitForState(start ? State::Started : State::Stopped);
  for (const vesk::Event& event : receiver->Events())
    std::printf("%s\n", service_test::Describe(event).c_str());
  client.Subscription()->Unsubscribe(receiver.Get());
  return reached ? 0 : Failed("no final state event", quon::eFail);
}

// The settings travel as velt-control sends them, through the application core's type registry and
// allocator; the unknown type is the update record under an id nobody registered.
int Create(ServiceClient& client, quon::IServiceLocator* types, const std::string& kind) {
  quon::SerObjTypeInfo stray = *updater::UpdateInfo::typeInfo;
  stray.serid = 0x7e5b00bb;
  updater::UpdateInfo update;
  update.component = u"bases";
  update.files.resize(2);
  update.files[1].filename = u"av.dat";
  quon::objptr_t<quon::IAllocator> allocator;
  result_t result = quon::GetInterface(types, allocator.Ref());
  if (QUON_FAILED(result)) return Failed("allocator", result);
  vesk::TaskInfo task;
  task.name = u"Held";
  task.type = u"Update";
  quon::any_struct_t::create(task.settings, &update, kind == "known" ? updater::UpdateInfo::typeInfo : &stray,
                             quon::abi_v1_allocator(allocator.Get()));
  vesk::ValidationOutcome outcome;
  vesk::OptionalTaskDetail detail;
  std::printf("create: 0x%08x\n", static_cast<unsigned>(client.Tasks()->Create(task, outcome, detail)));
  return 0;
}

int Run(ServiceClient& client, const std::string& task, std::size_t count) {
  vesk::EventFilter filter = service_test::TaskFilter(task);
  filter.AddEventType(vesk::types::EventName::TaskStateChanged, true);
  filter.AddEventType(vesk::types::EventName::ODSProgressChanged, true);
  quon::objptr_t<service_test::RecordingReceiver> receiver(new service_test::RecordingReceiver);
  vesk::OptionalSubscriptionNote note;
  result_t result = client.Subscription()->Subscribe(receiver.Get(), filter, note);
  if (QUON_FAILED(result)) return Failed("subscribe", result);
  vesk::OptionalTaskDetail detail;
  result = client.Tasks()->Start(quon::ConvertUtf8ToUtf16(task), detail);
  if (result != quon::sOk) return Failed("start", result);
  const bool reached = receiver->WaitUntil([count](const auto& events) { return events.size() >= count; });
  for (const vesk::Event& event : receiver->Events())
    std::printf("%lld %s\n", static_cast<long long>(event.EventId), service_test::Describe(event).c_str());
  return reached ? 0 : Failed("too few events", quon::eFail);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const bool withWord = command == "state" || command == "start" || command == "stop" || command == "create";
  if (!(command == "list" && argc == 2) && !(withWord && argc == 3) && !(command == "run" && argc == 4)) {
    std::fprintf(stderr,
                 "usage: service-probe list | state TASK | start TASK | stop TASK | run TASK COUNT | create "
                 "known|unknown\n");
    return 2;
  }
  const auto types = app_core::platform::RootServices::Create({});
  ServiceClient client;
  const result_t connected = client.Connect(vesk::layout::kControlSocket, 0, types->Locator());
  if (QUON_FAILED(connected)) return Failed("connect", connected);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (command == "list") return List(client);
  if (command == "state") return PrintState(client, argv[2]);
  if (command == "create") return Create(client, types->Locator(), argv[2]);
  if (command == "run") return Run(client, argv[2], std::strtoul(argv[3], nullptr, 10));
  return Change(client, command, argv[2]);
}
