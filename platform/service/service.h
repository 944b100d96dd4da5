// The stand-in product service as one object: its root locator, task manager and event subscription,
// served on a control socket.
#pragma once

#include <string>

#include "platform/remoting/server.h"
#include "platform/service/call_gate.h"
#include "platform/service/event_hub.h"
#include "platform/service/scenario.h"
#include "platform/service/task_manager.h"
#include "platform/service/type_services.h"
#include "quon/base/objptr.h"

namespace service {

// Fixed places of the product; tests give their own.
inline constexpr const char* kControlSocket = "/var/run/bl4control";
inline constexpr const char* kStateDirectory = "/var/opt/quillmark/velt/private";

struct ServiceOptions {
    std::string socketPath = kControlSocket;
    std::string stateDirectory = kStateDirectory;
    Scenario scenario;
    // The roles of a caller's account; tests give their own.
    RoleLookup roles = RolesOfAccount;
};

class Service {
public:
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    result_t Listen();
    // Breaks every connection, ends event delivery and the task clock. Safe to repeat.
    void Stop();

    quon::IServiceLocator* Locator() const { return locator_.Get(); }
    EventHub& Events() { return *events_.Get(); }

private:
    ServiceOptions options_;
    quon::objptr_t<EventHub> events_;
    quon::objptr_t<TaskManager> tasks_;
    quon::objptr_t<quon::IServiceLocator> locator_;
    quon::objptr_t<TypeServices> types_;
    remoting::Server server_;
};

}  // namespace service
