// Proxies of the framework and product-service interfaces, and their registration.
#include "platform/remoting/framework_bindings.h"

#include <mutex>

#include "platform/remoting/categories_proxy.h"
#include "platform/remoting/event_subscription_proxy.h"
#include "platform/remoting/info_proxies.h"
#include "platform/remoting/marshal.h"
#include "platform/remoting/mdr_blob_proxy.h"
#include "platform/remoting/network_proxies.h"
#include "platform/remoting/patch_proxies.h"
#include "platform/remoting/scan_proxies.h"
#include "platform/remoting/settings_proxies.h"
#include "platform/remoting/store_proxies.h"
#include "platform/remoting/task_manager_proxy.h"
#include "platform/remoting/threats_proxy.h"
#include "platform/remoting/user_manager_proxy.h"

namespace remoting {
namespace {

// Supplies the proxy for the server's root object and fills the process-wide table that lets
// interfaces cross a connection. Registration pairs an interface's identifier with a stub built
// from its wire declaration and a factory for the listed proxy class, so one table serves both the
// exporting and the calling end. Until it has run, lookups yield null functions, so it must come
// before any object travels. After that a client asks the locator proxy for an interface, and the
// handle in the answer is read under the identifier it asked for.
class ServiceLocatorProxy final : public Proxy<quon::IServiceLocator> {
 public:
  using Proxy::Proxy;

  // Every request is a round trip, so it also proves the connection alive.
  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override {
    // `iid` does double duty: it is sent as an argument and, being the first one, also names the
    // interface under which the `void**` result is read back. If the exchange fails or the answer
    // is malformed, a non-null `object` receives null.
    return Call<&quon::IServiceLocator::GetInterface>(iid, reserved, object);
  }
};

}  // namespace

// Concurrent callers wait until the first has filled the table. If a registration throws, the flag
// stays unset and the next call starts from the top, which works because registering an identifier
// again replaces its entry.
void RegisterRemoteInterfaces() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The wire declaration of each interface must be visible here, since the stub is instantiated
    // from it. Order is free while identifiers differ; of two equal ones the later would win.
    RegisterRemoteInterface<quon::IServiceLocator, ServiceLocatorProxy>();
    RegisterRemoteInterface<vesk::IVeskTaskManager, TaskManagerProxy>();
    RegisterRemoteInterface<vesk::IRemoteEventsSubscription, EventsSubscriptionProxy>();
    RegisterRemoteInterface<vesk::IRemoteEventsReceiver, EventsReceiverProxy>();
    RegisterRemoteInterface<vesk::IAppSettingsHandler, AppSettingsHandlerProxy>();
    RegisterRemoteInterface<vesk::IContainerSettingsHandler, ContainerSettingsHandlerProxy>();
    RegisterRemoteInterface<vesk::INetSettingsHandler, NetSettingsHandlerProxy>();
    RegisterRemoteInterface<vesk::IPolicyManager, PolicyManagerProxy>();
    RegisterRemoteInterface<vesk::IProductSettings, ProductSettingsProxy>();
    RegisterRemoteInterface<vesk::IVeskScanTask, ScanTaskProxy>();
    RegisterRemoteInterface<vesk::IVeskScanFileFactory, ScanFileFactoryProxy>();
    RegisterRemoteInterface<vesk::IVeskScanContainerFactory, ScanContainerFactoryProxy>();
    RegisterRemoteInterface<vesk::IFirewallState, FirewallStateProxy>();
    RegisterRemoteInterface<vesk::host_blocker::IHostBlockerState, HostBlockerStateProxy>();
    RegisterRemoteInterface<vesk::IDeviceListProvider, DeviceListProviderProxy>();
    RegisterRemoteInterface<vesk::IWebAvInfoProvider, WebAvInfoProviderProxy>();
    RegisterRemoteInterface<vesk::IEventStorer, EventStorerProxy>();
    RegisterRemoteInterface<vesk::IVeskBackupManager, BackupManagerProxy>();
    RegisterRemoteInterface<vesk::AppInfoProvider, AppInfoProviderProxy>();
    RegisterRemoteInterface<vesk::IInventoryInfoProvider, InventoryInfoProviderProxy>();
    RegisterRemoteInterface<vesk::IVeskUserManager, UserManagerProxy>();
    RegisterRemoteInterface<vesk::IVeskThreatsInfoProvider, ThreatsInfoProviderProxy>();
    RegisterRemoteInterface<vesk::IProductUpdateStateProvider, ProductUpdateStateProviderProxy>();
    RegisterRemoteInterface<vesk::IPatchInfoProvider, PatchInfoProviderProxy>();
    RegisterRemoteInterface<vesk::IPatchApprover, PatchApproverProxy>();
    RegisterRemoteInterface<vesk::ICategoriesManager, CategoriesManagerProxy>();
    RegisterRemoteInterface<vesk::IMdrBlobManager, MdrBlobManagerProxy>();
  });
}

}  // namespace remoting
