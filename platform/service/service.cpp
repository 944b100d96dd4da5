// The stand-in service's root locator and its assembly.
#include "platform/service/service.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "platform/app_core/settings/type_registry.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_lookup.h"
#include "vesk_common/product_types/product_types.h"
#include "vesk_common/task_settings/task_settings_types.h"
#include "vesk_common/tools/local_users.h"

namespace service {
namespace {

// Arguments are forwarded, so constructors taking references, such as those for the event hub or
// the database, bind to the caller's objects and not to copies. Those objects must outlive the new
// one.
template <class T, class... Args>
quon::objptr_t<T> Make(Args&&... args) {
  return quon::objptr_t<T>(new T(std::forward<Args>(args)...));
}

// The framework services the settings tools work through. The product's structures are registered
// through them first, the same lists velt-control registers, before any saved settings are read.
std::shared_ptr<app_core::platform::RootServices> MakeTools() {
  auto tools = app_core::platform::RootServices::Create({});
  vesk::RegisterProductTypes(tools->Locator());
  return tools;
}

// What every client reaches first: the product-service interfaces by identifier. The transport finds the
// records and the allocator of held structures through the type services; `tools` answers in-process
// callers that look them up here.
class RootLocator final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator> {
 public:
  explicit RootLocator(quon::IServiceLocator* tools) : tools_(tools) {}

  // Interface I of `object` is answered for I's identifier.
  template <class I, class O>
  RootLocator& Serve(O* object) {
    served_.push_back({I::IID, quon::objptr_t<quon::IObject>(static_cast<I*>(object))});
    return *this;
  }

  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override {
    // These two are not in the table; they are passed on to the tools' locator before the search.
    if (iid == quon::ITypeInfoLookup::IID || iid == quon::IAllocator::IID)
      return tools_->GetInterface(iid, reserved, object);
    // The first entry with the identifier wins, so serving the same interface twice would leave
    // the second object unreachable.
    for (const Served& served : served_)
      if (served.iid == iid) {
        // This reference is for the caller, who has to release it; the table keeps its own.
        served.object->AddRef();
        *object = served.object.Get();
        return quon::sOk;
      }
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

 private:
  struct Served {
    quon::iid_t iid;
    quon::objptr_t<quon::IObject> object;
  };

  quon::objptr_t<quon::IServiceLocator> tools_;
  std::vector<Served> served_;
};

// An event that cannot be stored is not delivered; the database says when the store is full, other
// failures go to stderr here.
quon::objptr_t<EventHub> StoringHub(const Scenario& scenario, store::EventStore& stored) {
  // The sink and the catch-up callback both capture `stored` by reference, so the store has to
  // live as long as the hub may call them.
  auto hub = Make<EventHub>(scenario);
  hub->SetStoreSink(
      [&stored](std::span<const vesk::Event> group, const std::function<void()>& alongside) {
        // The result tells the hub whether the group was stored. Only StoreError becomes false;
        // other exceptions, including those thrown by `alongside`, pass through to the hub.
        try {
          stored.AddAll(group, alongside);
          return true;
        } catch (const store::StoreError& error) {
          if (!error.IsFull())
            std::fprintf(stderr, "velt-starter: cannot store events %lld to %lld: %s\n",
                         static_cast<long long>(group.front().EventId),
                         static_cast<long long>(group.back().EventId), error.what());
          return false;
        }
      },
      [&stored] { stored.CatchUp(); });
  return hub;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, and many
// read earlier ones. documents_ needs database_, events_ needs storedEvents_, tasks_ needs
// events_, and server_ needs locator_ and types_. Keep both orders in step when adding a member.
// `options` is moved from at once, so everything after that reads options_.
Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      tools_(MakeTools()),
      database_(store::Database::OpenOrCreate(options_.stateDirectory + "/" + store::Database::kFileName)),
      documents_(database_),
      storedEvents_(database_),
      productSettings_(tools_->Locator(), documents_, options_.scenario.underPolicy),
      taskSettings_(tools_->Locator()),
      settingsHandlers_(Make<SettingsHandlers>(productSettings_)),
      events_(StoringHub(options_.scenario, storedEvents_)),
      tasks_(Make<TaskManager>(options_.scenario, *events_, database_)),
      eventStorer_(Make<EventStorer>(storedEvents_)),
      backups_(Make<BackupManager>(database_)),
      infoProviders_(Make<InfoProviders>(options_.scenario, *tasks_)),
      categories_(Make<CategoriesManager>(options_.scenario.categories, tools_->Locator())),
      scanBackups_(database_),
      scans_(Make<ScanFactories>(options_.scenario, scanBackups_, tools_->Locator())),
      threats_(Make<ThreatsProvider>(scans_.Get())),
      network_(Make<NetworkState>(documents_)),
      users_(Make<UserManager>()),
      patches_(Make<PatchService>(options_.scenario, *events_, documents_,
                                  [tasks = tasks_.Get()] { return tasks->TakeEventId(); })),
      mdrBlobs_(Make<MdrBlobManager>(documents_)),
      locator_(MakeLocator()),
      types_(Make<TypeServices>()),
      server_(locator_.Get(), types_.Get()) {
  // These setters complete links that the constructors above do not take. They run before the
  // constructor returns, and so before a caller can reach Listen.
  tasks_->UseProductSettings(&productSettings_);
  tasks_->UseTools(tools_->Locator());
  // Injected results may name a task by name or by id, so the gate gets a function that turns the
  // typed text into the names the task is known by.
  server_.SetCallGate(
      MakeCallGate(options_.scenario, options_.roles,
                   [tasks = tasks_.Get()](const std::string& typed) { return tasks->NamesOf(typed); }));
  // The role lookup is copied into the callback. The result is a bit mask, so a peer holding
  // further roles besides administrator still passes.
  server_.SetPrivilegedPeer([roles = options_.roles](const remoting::PeerCredentials& peer) {
    return (roles(peer) & vesk::tools::kRoleAdministrator) != 0;
  });
  tasks_->UseTaskSettings(&taskSettings_);
  infoProviders_->UseMdrBlobs(mdrBlobs_.Get());
  infoProviders_->UsePatches(patches_.Get());
}

// Runs inside the constructor's initialiser list, so every member served here must already be
// constructed when locator_ is initialised.
quon::objptr_t<quon::IServiceLocator> Service::MakeLocator() {
  auto root = Make<RootLocator>(tools_->Locator());
  // One object may appear under several identifiers. A new interface needs its own Serve entry,
  // otherwise GetInterface answers errInterfaceNotSupported for it even if the object implements
  // it.
  root->Serve<vesk::IVeskTaskManager>(tasks_.Get())
      .Serve<vesk::IRemoteEventsSubscription>(events_.Get())
      .Serve<vesk::IAppSettingsHandler>(settingsHandlers_.Get())
      .Serve<vesk::IContainerSettingsHandler>(settingsHandlers_.Get())
      .Serve<vesk::INetSettingsHandler>(settingsHandlers_.Get())
      .Serve<vesk::IPolicyManager>(settingsHandlers_.Get())
      .Serve<vesk::IProductSettings>(settingsHandlers_.Get())
      .Serve<vesk::IVeskScanFileFactory>(scans_.Get())
      .Serve<vesk::IVeskScanContainerFactory>(scans_.Get())
      .Serve<vesk::IEventStorer>(eventStorer_.Get())
      .Serve<vesk::IVeskBackupManager>(backups_.Get())
      .Serve<vesk::AppInfoProvider>(infoProviders_.Get())
      .Serve<vesk::IInventoryInfoProvider>(infoProviders_.Get())
      .Serve<vesk::ICategoriesManager>(categories_.Get())
      .Serve<vesk::IFirewallState>(network_.Get())
      .Serve<vesk::host_blocker::IHostBlockerState>(network_.Get())
      .Serve<vesk::IDeviceListProvider>(network_.Get())
      .Serve<vesk::IWebAvInfoProvider>(network_.Get())
      .Serve<vesk::IVeskUserManager>(users_.Get())
      .Serve<vesk::IVeskThreatsInfoProvider>(threats_.Get())
      .Serve<vesk::IProductUpdateStateProvider>(patches_.Get())
      .Serve<vesk::IPatchInfoProvider>(patches_.Get())
      .Serve<vesk::IPatchApprover>(patches_.Get())
      .Serve<vesk::IMdrBlobManager>(mdrBlobs_.Get());
  // A second owning pointer of the interface type, which keeps the locator alive once `root` goes
  // out of scope.
  return quon::objptr_t<quon::IServiceLocator>(root.Get());
}

// After an explicit Stop the destructor runs it again, so the calls in Stop must tolerate being
// repeated.
Service::~Service() { Stop(); }

result_t Service::Listen() { return server_.Listen(options_.socketPath); }

void Service::Stop() {
  // The order matters: the server goes first so that clients stop reaching the tasks, then the
  // tasks shut down while the event hub they refer to is still working, and the hub comes last.
  server_.Stop();
  tasks_->Shutdown();
  events_->Shutdown();
}

}  // namespace service
