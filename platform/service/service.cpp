// The stand-in service's root locator and its assembly.
#include "platform/service/service.h"

#include <cstdio>
#include <exception>

#include "platform/app_core/settings/type_registry.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_lookup.h"
#include "vesk_common/product_types/product_types.h"
#include "vesk_common/task_settings/task_settings_types.h"

namespace service {
namespace {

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
  RootLocator(TaskManager* tasks, EventHub* events, SettingsHandlers* settings, quon::IServiceLocator* tools,
              EventStorer* storer, BackupManager* backups, InfoProviders* info, ScanFactories* scans,
              NetworkState* network, UserManager* users, ThreatsProvider* threats, PatchService* patches,
              CategoriesManager* categories, MdrBlobManager* mdrBlobs)
      : tasks_(tasks),
        events_(events),
        settings_(settings),
        tools_(tools),
        storer_(storer),
        backups_(backups),
        info_(info),
        scans_(scans),
        network_(network),
        users_(users),
        threats_(threats),
        patches_(patches),
        categories_(categories),
        mdrBlobs_(mdrBlobs) {}

  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override {
    quon::IObject* found = nullptr;
    if (iid == vesk::IVeskTaskManager::IID)
      found = static_cast<vesk::IVeskTaskManager*>(tasks_.Get());
    else if (iid == vesk::IRemoteEventsSubscription::IID)
      found = static_cast<vesk::IRemoteEventsSubscription*>(events_.Get());
    else if (iid == vesk::IAppSettingsHandler::IID)
      found = static_cast<vesk::IAppSettingsHandler*>(settings_.Get());
    else if (iid == vesk::IContainerSettingsHandler::IID)
      found = static_cast<vesk::IContainerSettingsHandler*>(settings_.Get());
    else if (iid == vesk::INetSettingsHandler::IID)
      found = static_cast<vesk::INetSettingsHandler*>(settings_.Get());
    else if (iid == vesk::IPolicyManager::IID)
      found = static_cast<vesk::IPolicyManager*>(settings_.Get());
    else if (iid == vesk::IProductSettings::IID)
      found = static_cast<vesk::IProductSettings*>(settings_.Get());
    else if (iid == vesk::IVeskScanFileFactory::IID)
      found = static_cast<vesk::IVeskScanFileFactory*>(scans_.Get());
    else if (iid == vesk::IVeskScanContainerFactory::IID)
      found = static_cast<vesk::IVeskScanContainerFactory*>(scans_.Get());
    else if (iid == vesk::IEventStorer::IID)
      found = static_cast<vesk::IEventStorer*>(storer_.Get());
    else if (iid == vesk::IVeskBackupManager::IID)
      found = static_cast<vesk::IVeskBackupManager*>(backups_.Get());
    else if (iid == vesk::AppInfoProvider::IID)
      found = static_cast<vesk::AppInfoProvider*>(info_.Get());
    else if (iid == vesk::IInventoryInfoProvider::IID)
      found = static_cast<vesk::IInventoryInfoProvider*>(info_.Get());
    else if (iid == vesk::ICategoriesManager::IID)
      found = static_cast<vesk::ICategoriesManager*>(categories_.Get());
    else if (iid == vesk::IFirewallState::IID)
      found = static_cast<vesk::IFirewallState*>(network_.Get());
    else if (iid == vesk::host_blocker::IHostBlockerState::IID)
      found = static_cast<vesk::host_blocker::IHostBlockerState*>(network_.Get());
    else if (iid == vesk::IDeviceListProvider::IID)
      found = static_cast<vesk::IDeviceListProvider*>(network_.Get());
    else if (iid == vesk::IWebAvInfoProvider::IID)
      found = static_cast<vesk::IWebAvInfoProvider*>(network_.Get());
    else if (iid == vesk::IVeskUserManager::IID)
      found = static_cast<vesk::IVeskUserManager*>(users_.Get());
    else if (iid == vesk::IVeskThreatsInfoProvider::IID)
      found = static_cast<vesk::IVeskThreatsInfoProvider*>(threats_.Get());
    else if (iid == vesk::IProductUpdateStateProvider::IID)
      found = static_cast<vesk::IProductUpdateStateProvider*>(patches_.Get());
    else if (iid == vesk::IPatchInfoProvider::IID)
      found = static_cast<vesk::IPatchInfoProvider*>(patches_.Get());
    else if (iid == vesk::IPatchApprover::IID)
      found = static_cast<vesk::IPatchApprover*>(patches_.Get());
    else if (iid == vesk::IMdrBlobManager::IID)
      found = static_cast<vesk::IMdrBlobManager*>(mdrBlobs_.Get());
    else if (iid == quon::ITypeInfoLookup::IID || iid == quon::IAllocator::IID)
      return tools_->GetInterface(iid, reserved, object);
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
  quon::objptr_t<SettingsHandlers> settings_;
  quon::objptr_t<quon::IServiceLocator> tools_;
  quon::objptr_t<EventStorer> storer_;
  quon::objptr_t<BackupManager> backups_;
  quon::objptr_t<InfoProviders> info_;
  quon::objptr_t<ScanFactories> scans_;
  quon::objptr_t<NetworkState> network_;
  quon::objptr_t<UserManager> users_;
  quon::objptr_t<ThreatsProvider> threats_;
  quon::objptr_t<PatchService> patches_;
  quon::objptr_t<CategoriesManager> categories_;
  quon::objptr_t<MdrBlobManager> mdrBlobs_;
};

// An event that cannot be stored is still delivered; the failure goes to stderr.
quon::objptr_t<EventHub> StoringHub(const Scenario& scenario, store::EventStore& stored) {
  auto hub = Make<EventHub>(scenario);
  hub->SetPublishSink([&stored](const vesk::Event& event) {
    try {
      stored.Add(event);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "velt-starter: cannot store event %lld: %s\n",
                   static_cast<long long>(event.EventId), error.what());
    }
  });
  return hub;
}

}  // namespace

Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      tools_(MakeTools()),
      database_(store::Database::OpenOrCreate(options_.stateDirectory + "/" + store::Database::kFileName)),
      documents_(database_),
      storedEvents_(database_),
      productSettings_(tools_->Locator(), documents_, options_.scenario.underPolicy),
      taskSettings_(tools_->Locator()),
      settingsHandlers_(Make<SettingsHandlers>(options_.scenario, productSettings_)),
      events_(StoringHub(options_.scenario, storedEvents_)),
      tasks_(Make<TaskManager>(options_.scenario, *events_, database_)),
      eventStorer_(Make<EventStorer>(storedEvents_)),
      backups_(Make<BackupManager>(database_)),
      infoProviders_(Make<InfoProviders>(options_.scenario, *tasks_)),
      categories_(Make<CategoriesManager>(options_.scenario.categories, tools_->Locator())),
      scanBackups_(database_),
      scans_(Make<ScanFactories>(options_.scenario, scanBackups_, tools_->Locator())),
      threats_(Make<ThreatsProvider>(options_.scenario, scans_.Get())),
      network_(Make<NetworkState>(options_.scenario, documents_)),
      users_(Make<UserManager>()),
      patches_(Make<PatchService>(options_.scenario, *events_, documents_,
                                  [tasks = tasks_.Get()] { return tasks->TakeEventId(); })),
      mdrBlobs_(Make<MdrBlobManager>(documents_)),
      locator_(new RootLocator(tasks_.Get(), events_.Get(), settingsHandlers_.Get(), tools_->Locator(),
                               eventStorer_.Get(), backups_.Get(), infoProviders_.Get(), scans_.Get(),
                               network_.Get(), users_.Get(), threats_.Get(), patches_.Get(),
                               categories_.Get(), mdrBlobs_.Get())),
      types_(Make<TypeServices>()),
      server_(locator_.Get(), types_.Get()) {
  tasks_->UseProductSettings(&productSettings_);
  tasks_->UseTools(tools_->Locator());
  server_.SetCallGate(MakeCallGate(options_.scenario, options_.roles));
  tasks_->UseTaskSettings(&taskSettings_);
  infoProviders_->UseMdrBlobs(mdrBlobs_.Get());
}

Service::~Service() { Stop(); }

result_t Service::Listen() { return server_.Listen(options_.socketPath); }

void Service::Stop() {
  server_.Stop();
  tasks_->Shutdown();
  events_->Shutdown();
}

}  // namespace service
