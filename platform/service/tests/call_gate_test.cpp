// The gate every call passes: the operation table decides who may call, the scenario what is injected.
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/remoting/framework_bindings.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "platform/service/call_gate.h"
#include "platform/service/operation_table.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/interfaces/event_subscription.h"
#include "vesk_common/interfaces/firewall_state.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/interfaces/scan_task.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/tools/local_users.h"

namespace {

namespace tools = vesk::tools;
using vesk::IVeskTaskManager;

constexpr std::uint32_t kGetTaskList = 3;
constexpr std::uint32_t kStart = 13;
constexpr std::uint32_t kStop = 14;
constexpr std::uint32_t kCreate = 15;
// Must stay without an entry in the operation table: the first test expects it refused to a plain
// user and passed for an administrator.
constexpr std::uint32_t kUnlistedSlot = 6;

// The payload of a call with these arguments.
template <class... Values>
std::vector<std::uint8_t> Arguments(const Values&... values) {
  // The comma fold writes the values in argument order, which is the order the reader takes them
  // back in.
  remoting::WireWriter writer;
  (remoting::WriteValue(writer, values), ...);
  // The writer's buffer starts with room for the frame header, while the gate's reader expects to
  // stand at the first argument, so the header bytes are cut off.
  return {writer.Buffer().begin() + remoting::kFrameHeaderSize, writer.Buffer().end()};
}

// Each call gets a fresh reader, since reading a key may move it forward. The credentials are left
// at their defaults, so this helper suits only gates whose role lookup ignores the caller.
std::optional<result_t> Ask(const remoting::CallGate& gate, quon::iid_t iid, std::uint32_t slot,
                            const std::vector<std::uint8_t>& arguments = {}) {
  const remoting::PeerCredentials caller;
  remoting::WireReader reader(arguments.data(), arguments.size());
  return gate(iid, slot, caller, reader);
}

// A malformed scenario leaves here as a ScenarioError, which the test of injected results relies
// on.
service::Scenario Parse(const std::string& text) {
  std::istringstream input(text);
  return service::ParseScenario(input);
}

TEST(CallGateTest, AllowsByTheTableAndUnlistedOperationsToAdministratorsOnly) {
  // An empty scenario injects nothing, so the answers below come from the role check alone.
  const service::Scenario scenario;
  std::uint32_t roles = 0;
  std::uint32_t askedFor = 0;
  // The lookup captures roles by reference, so one gate serves all the rows. This also requires
  // the gate to ask for the roles at each call: an answer remembered from the first row would fail
  // the later ones.
  const remoting::CallGate gate =
      service::MakeCallGate(scenario, [&](const remoting::PeerCredentials& asked) {
        askedFor = asked.uid;
        return roles;
      });
  remoting::PeerCredentials caller;
  caller.uid = 1234;
  // Holding one allowed role is enough: user plus administrator may call Start though user alone
  // may not. Holding no role is refused even for GetTaskList, which a plain user may call.
  const struct {
    std::uint32_t roles;
    std::uint32_t slot;
    std::optional<result_t> answer;
  } cases[] = {
      {tools::kRoleUser, kGetTaskList, std::nullopt},
      {tools::kRoleUser, kStart, quon::errAccessDenied},
      {tools::kRoleUser, kUnlistedSlot, quon::errAccessDenied},
      {tools::kRoleAdministrator, kStart, std::nullopt},
      {tools::kRoleAdministrator, kUnlistedSlot, std::nullopt},
      {tools::kRoleUser | tools::kRoleAdministrator, kStart, std::nullopt},
      {0, kGetTaskList, quon::errAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "roles " << c.roles << " slot " << c.slot);
    roles = c.roles;
    remoting::WireReader noArguments(nullptr, 0);
    EXPECT_EQ(gate(IVeskTaskManager::IID, c.slot, caller, noArguments), c.answer);
  }
  // Shows that the gate hands the caller's own credentials to the lookup; the value is the one
  // left by the last row.
  EXPECT_EQ(askedFor, 1234u);
}

TEST(CallGateTest, AnswersInjectedResultsOfEveryServedInterface) {
  // Unsubscribe is slot 4 of its interface and GetInterface slot 3, so both lines must be resolved
  // from a name to an interface and slot. Start has no line and passes untouched.
  const service::Scenario scenario =
      Parse("EventSubscription.Unsubscribe=0x80000041\nServiceLocator.GetInterface=0x80000042\n");
  const remoting::CallGate gate = service::MakeCallGate(
      scenario, [](const remoting::PeerCredentials&) { return tools::kRoleAdministrator; });
  EXPECT_EQ(Ask(gate, vesk::IRemoteEventsSubscription::IID, 4), quon::MakeResult(0x80000041));
  EXPECT_EQ(Ask(gate, quon::IServiceLocator::IID, 3), quon::MakeResult(0x80000042));
  EXPECT_EQ(Ask(gate, IVeskTaskManager::IID, kStart), std::nullopt);
  // A line for an operation that does not exist is refused at parsing, before there is a gate to
  // build.
  EXPECT_THROW(Parse("TaskManager.Frobnicate=1\n"), service::ScenarioError);
}

// A line with @KEY answers only the calls whose arguments give that key, a task by any of its names.
TEST(CallGateTest, AnswersKeyedLinesByTheCallsArguments) {
  const service::Scenario scenario = Parse(
      "TaskManager.Start@Plain=0x80000043\nTaskManager.Stop@40=0x80000044\n"
      "FirewallState.GetState@ipv6/nat=0x80000045\nDeviceListProvider.GetDeviceInfo@7=0x80000046\n"
      "TaskManager.Create@New=0x80000047\n");
  // The third argument turns a task name from the call into all the names that task goes by. Stop
  // called with "Nightly" yields "Nightly" and "40", and so matches the line Stop@40.
  const remoting::CallGate gate = service::MakeCallGate(
      scenario, [](const remoting::PeerCredentials&) { return tools::kRoleAdministrator; },
      [](const std::string& typed) {
        std::vector<std::string> names{typed};
        if (typed == "Nightly") names.push_back("40");
        return names;
      });
  // Task names travel as 16-bit strings while scenario keys are narrow text, so a match also
  // covers the conversion.
  const auto task = [](const char16_t* name) { return quon::types::string16_t(name); };
  // Create takes a whole TaskInfo instead of a bare name; its key is the name member.
  vesk::TaskInfo created;
  created.name = task(u"New");
  // Keyed lines are paired with a call that matches and, for most, one that differs only in the
  // key. GetState builds its key from two arguments: IPv6 and "nat" give "ipv6/nat", while IPv4
  // with the same table name gives another key and passes.
  const struct {
    quon::iid_t iid;
    std::uint32_t slot;
    std::vector<std::uint8_t> arguments;
    std::optional<result_t> answer;
  } cases[] = {
      {IVeskTaskManager::IID, kStart, Arguments(task(u"Plain")), quon::MakeResult(0x80000043)},
      {IVeskTaskManager::IID, kStart, Arguments(task(u"Other")), std::nullopt},
      {IVeskTaskManager::IID, kStop, Arguments(task(u"Nightly")), quon::MakeResult(0x80000044)},
      {IVeskTaskManager::IID, kStop, Arguments(task(u"Plain")), std::nullopt},
      {IVeskTaskManager::IID, kCreate, Arguments(created), quon::MakeResult(0x80000047)},
      {vesk::IFirewallState::IID, 3, Arguments(vesk::kFirewallFamilyIpv6, quon::types::string8_t("nat")),
       quon::MakeResult(0x80000045)},
      {vesk::IFirewallState::IID, 3, Arguments(vesk::kFirewallFamilyIpv4, quon::types::string8_t("nat")),
       std::nullopt},
      {vesk::IDeviceListProvider::IID, 4, Arguments(std::uint64_t{7}), quon::MakeResult(0x80000046)},
      {vesk::IDeviceListProvider::IID, 4, Arguments(std::uint64_t{8}), std::nullopt},
      // Arguments that cannot be read are left to the handler's own reading.
      {IVeskTaskManager::IID, kStart, {0xff}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "interface " << c.iid << " slot " << c.slot);
    EXPECT_EQ(Ask(gate, c.iid, c.slot, c.arguments), c.answer);
  }
}

// The slots of interface I that the operation table has no line for.
template <class I, class... Slots>
std::vector<std::uint32_t> Unlisted(quon::remoting::SlotList<Slots...>) {
  // Both arms of the conditional in the fold must have type void, hence the void() for a slot that
  // is found. Missing slots are collected in declaration order.
  std::vector<std::uint32_t> missing;
  ((service::FindServiceOperation(I::IID, Slots::number) ? void() : missing.push_back(Slots::number)), ...);
  return missing;
}

// Passes an empty SlotList object only so that the overload above can deduce the slot types from
// it.
template <class I>
std::vector<std::uint32_t> Unlisted() {
  return Unlisted<I>(typename quon::remoting::WireDeclaration<I>::Slots{});
}

// An operation missing from the table would be refused to every caller but administrators.
TEST(OperationTableTest, ListsEverySlotOfTheServedInterfaces) {
  using Empty = std::vector<std::uint32_t>;
  // Comparing with an empty vector, instead of asking whether the result is empty, makes a failure
  // print the missing slot numbers.
  EXPECT_EQ(Unlisted<quon::IServiceLocator>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IVeskTaskManager>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IRemoteEventsSubscription>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IAppSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IContainerSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::INetSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IPolicyManager>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IProductSettings>(), Empty{});
}

TEST(OperationTableTest, TakesNameAccessAndKeyFromTheDeclarations) {
  // Having a key and naming a task are separate properties: Start has both, Create has a key that
  // is not marked as a task's name, and GetState has a key unrelated to tasks.
  const struct {
    quon::iid_t iid;
    std::uint32_t slot;
    const char* name;
    std::uint32_t roles;
    bool keyed;
    bool namesTask;
  } cases[] = {
      {quon::IServiceLocator::IID, 3, "ServiceLocator.GetInterface", service::kQueryRoles, false, false},
      {IVeskTaskManager::IID, kStart, "TaskManager.Start", service::kChangeRoles, true, true},
      {IVeskTaskManager::IID, kCreate, "TaskManager.Create", service::kChangeRoles, true, false},
      {IVeskTaskManager::IID, kGetTaskList, "TaskManager.GetTaskList", service::kQueryRoles, false, false},
      {vesk::IPolicyManager::IID, 11, "PolicyManager.IsUnderPolicy", service::kQueryRoles, false, false},
      {vesk::IFirewallState::IID, 3, "FirewallState.GetState", service::kQueryRoles, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const service::ServiceOperation* operation = service::FindServiceOperation(c.iid, c.slot);
    // The entry is dereferenced next, so a missing one ends the whole test, not just its row.
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->name, c.name);
    EXPECT_EQ(operation->allowedRoles, c.roles);
    EXPECT_EQ(operation->readKey != nullptr, c.keyed);
    EXPECT_EQ(operation->keyNamesTask, c.namesTask);
    EXPECT_TRUE(service::IsServiceOperation(c.name));
  }
  // A slot the declaration leaves unnamed is not served by name.
  EXPECT_EQ(service::FindServiceOperation(vesk::IVeskScanTask::IID, 3), nullptr);
}

}  // namespace
