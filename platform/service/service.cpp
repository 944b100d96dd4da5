// The stand-in service's root locator and its assembly.
#include "platform/service/service.h"

#include <cstdio>
#include <exception>

#include "quon/object/object.h"
#include "quon/result/codes.h"

namespace service {
namespace {

template <class T, class... Args>
quon::objptr_t<T> Make(Args&&... args) {
    return quon::objptr_t<T>(new T(std::forward<Args>(args)...));
}

// What every client reaches first: the product-service interfaces by identifier.
class RootLocator final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator> {
public:
    RootLocator(TaskManager* tasks, EventHub* events) : tasks_(tasks), events_(events) {}

    result_t GetInterface(quon::iid_t iid, std::uint32_t, void** object) override {
        quon::IObject* found = nullptr;
        if (iid == vesk::IVeskTaskManager::IID)
            found = static_cast<vesk::IVeskTaskManager*>(tasks_.Get());
        else if (iid == vesk::IRemoteEventsSubscription::IID)
            found = static_cast<vesk::IRemoteEventsSubscription*>(events_.Get());
        if (!found) {
            *object = nullptr;
            return quon::errInterfaceNotSupported;
        }
        found->AddRef();
        *object = found;
        return quon::sOk;
    }

private:
    quon::objptr_t<TaskManager> tasks_;
    quon::objptr_t<EventHub> events_;
};

// An event that cannot be stored is still delivered; the failure goes to stderr.
quon::objptr_t<EventHub> StoringHub(const Scenario& scenario, store::EventStore& stored) {
    auto hub = Make<EventHub>(scenario);
    hub->SetPublishSink([&stored](const vesk::Event& event) {
        try {
            stored.Add(event);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "velt-starter: cannot store event %lld: %s\n", static_cast<long long>(event.EventId),
                         error.what());
        }
    });
    return hub;
}

}  // namespace

Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      database_(store::Database::OpenOrCreate(options_.stateDirectory + "/" + store::Database::kFileName)),
      storedEvents_(database_),
      events_(StoringHub(options_.scenario, storedEvents_)),
      tasks_(Make<TaskManager>(options_.scenario, *events_, database_)),
      locator_(new RootLocator(tasks_.Get(), events_.Get())),
      server_(locator_.Get()) {}

Service::~Service() { Stop(); }

result_t Service::Listen() { return server_.Listen(options_.socketPath); }

void Service::Stop() {
    server_.Stop();
    tasks_->Shutdown();
    events_->Shutdown();
}

}  // namespace service
