// The client side used by the service's tests and by the probe program: a connection through the real
// connection factory, and a receiver that records the events it is given.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_core/root_services.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/remoting/interfaces.h"
#include "vesk_common/interfaces/event_subscription.h"
#include "vesk_common/interfaces/task_manager.h"

namespace service_test {

class ServiceClient {
 public:
  // The task settings records are registered, so that task records with settings can be read.
  ServiceClient();
  ServiceClient(const ServiceClient&) = delete;
  ServiceClient& operator=(const ServiceClient&) = delete;
  ~ServiceClient() { Disconnect(); }

  // Connects to the socket, trusting only a server running as `expectedUid`, and fetches both interfaces.
  // Held structures that come back are resolved through `typeLocator` (none: they cannot be read).
  result_t Connect(const std::string& socket, uid_t expectedUid,
                   quon::IServiceLocator* typeLocator = nullptr);
  void Disconnect();

  vesk::IVeskTaskManager* Tasks() const { return tasks_.Get(); }
  vesk::IRemoteEventsSubscription* Subscription() const { return subscription_.Get(); }
  quon::IServiceLocator* Remote() const { return remote_.Get(); }

 private:
  // Type lookup and allocator of the held structures the service sends.
  std::shared_ptr<app_core::platform::RootServices> types_;
  quon::objptr_t<quon::remoting::IRemoteConnection> connection_;
  quon::objptr_t<quon::IServiceLocator> remote_;
  quon::objptr_t<vesk::IVeskTaskManager> tasks_;
  quon::objptr_t<vesk::IRemoteEventsSubscription> subscription_;
};

class RecordingReceiver final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IRemoteEventsReceiver> {
 public:
  result_t OnMessageReceive(const vesk::Event& event) override;
  result_t GetReceiverName(quon::types::string16_t& name) const override;

  std::vector<vesk::Event> Events();
  // Waits until `done` holds for the events so far; false when `bound` passed first.
  bool WaitUntil(const std::function<bool(const std::vector<vesk::Event>&)>& done,
                 std::chrono::milliseconds bound = std::chrono::seconds(5));
  // Waits for a TaskStateChanged event with that state.
  bool WaitForState(vesk::types::TaskState::Type state,
                    std::chrono::milliseconds bound = std::chrono::seconds(5));

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<vesk::Event> events_;
};

// The TaskState field of a TaskStateChanged event.
std::optional<vesk::types::TaskState::Type> StateOf(const vesk::Event& event);
// "TaskStateChanged Scan_My_Computer Started", "ODSProgressChanged Scan_My_Computer 40"
std::string Describe(const vesk::Event& event);
// Every event of one task, as the start and stop commands subscribe.
vesk::EventFilter TaskFilter(const std::string& task);

}  // namespace service_test
