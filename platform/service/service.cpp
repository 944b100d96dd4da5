// The stand-in service's root locator and its assembly.
#include "platform/service/service.h"

#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/product_types.h"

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

}  // namespace

Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      events_(Make<EventHub>(options_.scenario)),
      tasks_(Make<TaskManager>(options_.scenario, *events_, options_.stateDirectory)),
      locator_(new RootLocator(tasks_.Get(), events_.Get())),
      types_(Make<TypeServices>()),
      server_(locator_.Get(), types_.Get()) {
    // The same lists velt-control registers, so that every structure a client sends resolves here.
    vesk::RegisterProductTypes(types_.Get());
    server_.SetCallGate(MakeCallGate(options_.scenario, options_.roles));
}

Service::~Service() { Stop(); }

result_t Service::Listen() { return server_.Listen(options_.socketPath); }

void Service::Stop() {
    server_.Stop();
    tasks_->Shutdown();
    events_->Shutdown();
}

}  // namespace service
