// The table of served operations.
#include "platform/service/operation_table.h"

#include "vesk_common/interfaces/app_info_provider.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/categories_manager.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/interfaces/event_subscription.h"
#include "vesk_common/interfaces/firewall_state.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/interfaces/inventory_info_provider.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/patch_approver.h"
#include "vesk_common/interfaces/patch_info_provider.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/interfaces/product_update_state_provider.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/interfaces/threats_info_provider.h"
#include "vesk_common/interfaces/user_manager.h"
#include "vesk_common/interfaces/web_av_info_provider.h"

namespace service {
namespace {

using vesk::IAppSettingsHandler;
using vesk::IContainerSettingsHandler;
using vesk::INetSettingsHandler;
using vesk::IPolicyManager;
using vesk::IProductSettings;
using vesk::IRemoteEventsSubscription;
using vesk::IVeskTaskManager;

constexpr ServiceOperation kOperations[] = {
    // The root object: a client reaches every other interface through it.
    {quon::IServiceLocator::IID, 3, "ServiceLocator.GetInterface", kQueryRoles},
    {IVeskTaskManager::IID, 3, "TaskManager.GetTaskList", kQueryRoles},
    {IVeskTaskManager::IID, 4, "TaskManager.GetTaskInfo", kQueryRoles},
    {IVeskTaskManager::IID, 5, "TaskManager.GetSettings", kQueryRoles},
    {IVeskTaskManager::IID, 7, "TaskManager.SetDefaultSettings", kChangeRoles},
    {IVeskTaskManager::IID, 8, "TaskManager.SetSettings", kChangeRoles},
    {IVeskTaskManager::IID, 9, "TaskManager.ApplyTaskSettings", kChangeRoles},
    {IVeskTaskManager::IID, 10, "TaskManager.ExportSettings", kQueryRoles},
    {IVeskTaskManager::IID, 11, "TaskManager.GetSchedule", kQueryRoles},
    {IVeskTaskManager::IID, 12, "TaskManager.SetSchedule", kChangeRoles},
    {IVeskTaskManager::IID, 13, "TaskManager.Start", kChangeRoles},
    {IVeskTaskManager::IID, 14, "TaskManager.Stop", kChangeRoles},
    {IVeskTaskManager::IID, 15, "TaskManager.Create", kChangeRoles},
    {IVeskTaskManager::IID, 16, "TaskManager.Delete", kChangeRoles},
    {IVeskTaskManager::IID, 19, "TaskManager.Suspend", kChangeRoles},
    {IVeskTaskManager::IID, 20, "TaskManager.Resume", kChangeRoles},
    {IRemoteEventsSubscription::IID, 3, "EventSubscription.Subscribe", kQueryRoles},
    {IRemoteEventsSubscription::IID, 4, "EventSubscription.Unsubscribe", kQueryRoles},
    {IAppSettingsHandler::IID, 3, "AppSettingsHandler.GetAppSettings", kQueryRoles},
    {IAppSettingsHandler::IID, 4, "AppSettingsHandler.SetAppSettings", kChangeRoles},
    {IContainerSettingsHandler::IID, 3, "ContainerSettingsHandler.GetContainerSettings", kQueryRoles},
    {IContainerSettingsHandler::IID, 4, "ContainerSettingsHandler.SetContainerSettings", kChangeRoles},
    {INetSettingsHandler::IID, 3, "NetSettingsHandler.GetNetSettings", kQueryRoles},
    {INetSettingsHandler::IID, 4, "NetSettingsHandler.SetNetSettings", kChangeRoles},
    {IPolicyManager::IID, 11, "PolicyManager.IsUnderPolicy", kQueryRoles},
    {IProductSettings::IID, 3, "ProductSettings.ImportSettings", kChangeRoles},
    {vesk::IEventStorer::IID, 3, "EventStorer.GetEventsListFromFile", kQueryRoles},
    {vesk::IEventStorer::IID, 4, "EventStorer.GetOwnEventsList", kQueryRoles},
    {vesk::IEventStorer::IID, 5, "EventStorer.GetEventsCountFromFile", kQueryRoles},
    {vesk::IEventStorer::IID, 6, "EventStorer.GetOwnEventsCount", kQueryRoles},
    {vesk::IVeskBackupManager::IID, 3, "BackupManager.Query", kQueryRoles},
    {vesk::IVeskBackupManager::IID, 4, "BackupManager.Remove", kChangeRoles},
    {vesk::IVeskBackupManager::IID, 6, "BackupManager.Restore", kChangeRoles},
    {vesk::AppInfoProvider::IID, 3, "AppInfoProvider.GetApplicationInfo", kQueryRoles},
    {vesk::IInventoryInfoProvider::IID, 3, "InventoryInfoProvider.GetInventory", kQueryRoles},
    {vesk::IVeskThreatsInfoProvider::IID, 3, "ThreatsInfoProvider.GetThreats", kQueryRoles},
    {vesk::ICategoriesManager::IID, 4, "CategoriesManager.GetCategories", kQueryRoles},
    {vesk::IFirewallState::IID, 3, "FirewallState.GetState", kQueryRoles},
    {vesk::host_blocker::IHostBlockerState::IID, 3, "HostBlockerState.GetBlockedHosts", kQueryRoles},
    {vesk::host_blocker::IHostBlockerState::IID, 4, "HostBlockerState.AllowHosts", kChangeRoles},
    {vesk::IDeviceListProvider::IID, 3, "DeviceListProvider.GetDeviceIds", kQueryRoles},
    {vesk::IDeviceListProvider::IID, 4, "DeviceListProvider.GetDeviceInfo", kQueryRoles},
    {vesk::IWebAvInfoProvider::IID, 3, "WebAvInfoProvider.GetAutoExclusions", kQueryRoles},
    {vesk::IWebAvInfoProvider::IID, 4, "WebAvInfoProvider.GetBuiltinExclusions", kQueryRoles},
    {vesk::IWebAvInfoProvider::IID, 5, "WebAvInfoProvider.GetUserExclusions", kQueryRoles},
    {vesk::IWebAvInfoProvider::IID, 6, "WebAvInfoProvider.ClearAutoExclusions", kChangeRoles},
    {vesk::IVeskUserManager::IID, 3, "UserManager.GetUserList", kQueryRoles},
    {vesk::IVeskUserManager::IID, 4, "UserManager.GrantRole", kChangeRoles},
    {vesk::IVeskUserManager::IID, 5, "UserManager.RevokeRole", kChangeRoles},
    {vesk::IProductUpdateStateProvider::IID, 3, "ProductUpdateStateProvider.GetUpdateState", kQueryRoles},
    {vesk::IPatchInfoProvider::IID, 3, "PatchInfoProvider.GetPatches", kQueryRoles},
    {vesk::IPatchApprover::IID, 3, "PatchApprover.Install", kChangeRoles},
    {vesk::IPatchApprover::IID, 4, "PatchApprover.SaveEulaApproval", kChangeRoles},
    {vesk::IPatchApprover::IID, 5, "PatchApprover.SaveStatementApproval", kChangeRoles},
    {vesk::IMdrBlobManager::IID, 3, "MdrBlobManager.Install", kChangeRoles},
    {vesk::IMdrBlobManager::IID, 4, "MdrBlobManager.Remove", kChangeRoles},
};

}  // namespace

const ServiceOperation* FindServiceOperation(quon::iid_t iid, std::uint32_t slot) {
  for (const ServiceOperation& operation : kOperations)
    if (operation.iid == iid && operation.slot == slot) return &operation;
  return nullptr;
}

bool IsServiceOperation(std::string_view name) {
  for (const ServiceOperation& operation : kOperations)
    if (name == operation.name) return true;
  return false;
}

}  // namespace service
