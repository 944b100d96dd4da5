// The stand-in product service as one object: its root locator, task manager and event subscription,
// served on a control socket.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/app_core/root_services.h"
#include "platform/remoting/server.h"
#include "platform/service/backup_manager.h"
#include "platform/service/call_gate.h"
#include "platform/service/categories_manager.h"
#include "platform/service/event_hub.h"
#include "platform/service/event_storer.h"
#include "platform/service/info_providers.h"
#include "platform/service/mdr_blob_manager.h"
#include "platform/service/network_state.h"
#include "platform/service/patch_service.h"
#include "platform/service/product_settings.h"
#include "platform/service/scan_tasks.h"
#include "platform/service/scenario.h"
#include "platform/service/settings_handlers.h"
#include "platform/service/store/backup_store.h"
#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/event_store.h"
#include "platform/service/task_manager.h"
#include "platform/service/threats_provider.h"
#include "platform/service/type_services.h"
#include "platform/service/user_manager.h"
#include "quon/base/objptr.h"
#include "vesk_common/layout/product_layout.h"

namespace service {

// The product's private directory without its final slash, since the state file's name begins with one.
inline constexpr std::string_view kStateDirectory{vesk::layout::kPrivateDirectory,
                                                  sizeof(vesk::layout::kPrivateDirectory) - 2};

// The product's fixed places; tests give their own.
struct ServiceOptions {
  std::string socketPath = vesk::layout::kControlSocket;
  std::string stateDirectory{kStateDirectory};
  Scenario scenario;
  // The roles of a caller; tests give their own.
  RoleLookup roles = RolesOfCaller;
};

class Service {
 public:
  // Opens the database in the state directory (a refused file is moved aside, see store::Database);
  // throws store::StoreError when there is none to be had.
  explicit Service(ServiceOptions options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  result_t Listen();
  // Breaks every connection, ends event delivery and the task clock. Safe to repeat.
  void Stop();

  quon::IServiceLocator* Locator() const { return locator_.Get(); }
  EventHub& Events() { return *events_.Get(); }
  store::Database& Database() { return database_; }
  // Every event the service published, and the scenario's.
  store::EventStore& StoredEvents() { return storedEvents_; }

 private:
  // The root locator over the handlers, which are made before it.
  quon::objptr_t<quon::IServiceLocator> MakeLocator();

  ServiceOptions options_;
  // The framework services the settings tools and the transport's held structures work through.
  std::shared_ptr<app_core::platform::RootServices> tools_;
  store::Database database_;
  store::DocumentStore documents_;
  store::EventStore storedEvents_;
  ProductSettings productSettings_;
  TaskSettingsKeeper taskSettings_;
  quon::objptr_t<SettingsHandlers> settingsHandlers_;
  quon::objptr_t<EventHub> events_;
  quon::objptr_t<TaskManager> tasks_;
  quon::objptr_t<EventStorer> eventStorer_;
  quon::objptr_t<BackupManager> backups_;
  quon::objptr_t<InfoProviders> infoProviders_;
  quon::objptr_t<CategoriesManager> categories_;
  store::BackupStore scanBackups_;
  quon::objptr_t<ScanFactories> scans_;
  quon::objptr_t<ThreatsProvider> threats_;
  quon::objptr_t<NetworkState> network_;
  quon::objptr_t<UserManager> users_;
  quon::objptr_t<PatchService> patches_;
  quon::objptr_t<MdrBlobManager> mdrBlobs_;
  quon::objptr_t<quon::IServiceLocator> locator_;
  quon::objptr_t<TypeServices> types_;
  remoting::Server server_;
};

}  // namespace service
