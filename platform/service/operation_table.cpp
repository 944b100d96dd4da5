// The table of served operations, derived from the wire declarations of the served interfaces.
#include "platform/service/operation_table.h"

#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/remoting/framework_bindings.h"
#include "platform/remoting/wire_structures.h"
#include "quon/remoting/wire_declaration.h"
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

using quon::remoting::SlotAccess;
using quon::remoting::SlotList;
using quon::remoting::WireDeclaration;

// Never holds data: it carries the interface types as a parameter pack, which MakeOperations
// deduces from an empty value.
template <class... Interfaces>
struct InterfaceList {};

// The interfaces velt-starter serves; the root object comes first, since a client reaches every other
// interface through it.
using ServedInterfaces =
    InterfaceList<quon::IServiceLocator, vesk::IVeskTaskManager, vesk::IRemoteEventsSubscription,
                  vesk::IAppSettingsHandler, vesk::IContainerSettingsHandler, vesk::INetSettingsHandler,
                  vesk::IPolicyManager, vesk::IProductSettings, vesk::IEventStorer, vesk::IVeskBackupManager,
                  vesk::AppInfoProvider, vesk::IInventoryInfoProvider, vesk::IVeskThreatsInfoProvider,
                  vesk::ICategoriesManager, vesk::IFirewallState, vesk::host_blocker::IHostBlockerState,
                  vesk::IDeviceListProvider, vesk::IWebAvInfoProvider, vesk::IVeskUserManager,
                  vesk::IProductUpdateStateProvider, vesk::IPatchInfoProvider, vesk::IPatchApprover,
                  vesk::IMdrBlobManager>;

// Takes the key's argument types from the signature of its Of function, so the key states once
// what it reads. For an Of taking (const std::string&, std::uint32_t) the tuple holds a string and
// a 32-bit number, which are read and then passed to Of.
template <class... Arguments>
std::string ReadKeyOf(std::string (*of)(Arguments...), remoting::WireReader& in) {
  std::tuple<std::remove_cvref_t<Arguments>...> values;
  // The comma fold runs from left to right, so the values are taken in the order of Of's
  // parameters; that order must therefore be the one on the wire.
  std::apply([&](auto&... value) { (remoting::ReadValue(in, value), ...); }, values);
  return std::apply(of, values);
}

// Binds a key type into a plain function, so that keys with different arguments fit the same
// readKey pointer. Of must not be overloaded, or its address could not be deduced.
template <class Key>
std::string ReadKey(remoting::WireReader& in) {
  return ReadKeyOf(&Key::Of, in);
}

// A key type opts in by declaring kNamesTask; one without the member compiles all the same and
// counts as false.
template <class Key>
constexpr bool NamesTask() {
  if constexpr (requires { Key::kNamesTask; })
    return Key::kNamesTask;
  else
    return false;
}

// Any access other than Query gets the change roles, so a kind of access added later falls on that
// side until it is given a case here.
constexpr std::uint32_t RolesFor(SlotAccess access) {
  return access == SlotAccess::Query ? kQueryRoles : kChangeRoles;
}

// Only named slots are served; the others stay for administrators alone.
template <class I, class S>
void AddSlot(std::vector<ServiceOperation>& operations) {
  if (S::name[0] == '\0') return;
  // The name joins interface and slot with a dot, the form that IsServiceOperation compares
  // against.
  ServiceOperation operation{I::IID, S::number, std::string(WireDeclaration<I>::name) + "." + S::name,
                             RolesFor(S::access)};
  using Key = typename S::CallKey;
  // A slot with a void CallKey keeps the operation's default readKey and keyNamesTask; the test
  // must be if constexpr, since ReadKey cannot be instantiated for void.
  if constexpr (!std::is_void_v<Key>) {
    operation.readKey = &ReadKey<Key>;
    operation.keyNamesTask = NamesTask<Key>();
  }
  operations.push_back(std::move(operation));
}

// The SlotList argument is there for deduction alone; the fold then adds the slots in their
// declared order.
template <class I, class... Slots>
void AddSlots(std::vector<ServiceOperation>& operations, SlotList<Slots...>) {
  (AddSlot<I, Slots>(operations), ...);
}

// Operations stand in the order of ServedInterfaces and, within an interface, of its slots. An
// interface added to that list needs a WireDeclaration, or this does not compile.
template <class... Interfaces>
std::vector<ServiceOperation> MakeOperations(InterfaceList<Interfaces...>) {
  std::vector<ServiceOperation> operations;
  (AddSlots<Interfaces>(operations, typename WireDeclaration<Interfaces>::Slots{}), ...);
  return operations;
}

// Built on the first call, which the language makes safe for concurrent callers, and constant from
// then on, so lookups need no lock.
const std::vector<ServiceOperation>& Operations() {
  static const std::vector<ServiceOperation> operations = MakeOperations(ServedInterfaces{});
  return operations;
}

}  // namespace

// The pointer goes into the static table, so callers may keep it and must not free it. Null means
// that the interface is not listed or that the slot is unknown or has no name.
const ServiceOperation* FindServiceOperation(quon::iid_t iid, std::uint32_t slot) {
  for (const ServiceOperation& operation : Operations())
    if (operation.iid == iid && operation.slot == slot) return &operation;
  return nullptr;
}

// Takes the full dotted name and compares it exactly, including case; an interface name alone does
// not match.
bool IsServiceOperation(std::string_view name) {
  for (const ServiceOperation& operation : Operations())
    if (name == operation.name) return true;
  return false;
}

}  // namespace service
