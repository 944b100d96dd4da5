// The gate every call passes: the operation table decides who may call, the scenario what is injected.
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/remoting/framework_bindings.h"
#include "platform/service/call_gate.h"
#include "platform/service/operation_table.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/event_subscription.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/tools/local_users.h"

namespace {

namespace tools = vesk::tools;
using vesk::IVeskTaskManager;

constexpr std::uint32_t kGetTaskList = 3;
constexpr std::uint32_t kStart = 13;
constexpr std::uint32_t kUnlistedSlot = 6;

service::Scenario Parse(const std::string& text) {
  std::istringstream input(text);
  return service::ParseScenario(input);
}

TEST(CallGateTest, AllowsByTheTableAndUnlistedOperationsToAdministratorsOnly) {
  const service::Scenario scenario;
  std::uint32_t roles = 0;
  std::uint32_t askedFor = 0;
  const remoting::CallGate gate =
      service::MakeCallGate(scenario, [&](const remoting::PeerCredentials& asked) {
        askedFor = asked.uid;
        return roles;
      });
  remoting::PeerCredentials caller;
  caller.uid = 1234;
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
    EXPECT_EQ(gate(IVeskTaskManager::IID, c.slot, caller), c.answer);
  }
  EXPECT_EQ(askedFor, 1234u);
}

TEST(CallGateTest, AnswersInjectedResultsOfEveryServedInterfaceButNotTaskBoundOnes) {
  const service::Scenario scenario = Parse(
      "EventSubscription.Unsubscribe=0x80000041\nServiceLocator.GetInterface=0x80000042\n"
      "TaskManager.Start@Plain=0x80000043\n");
  const remoting::CallGate gate = service::MakeCallGate(
      scenario, [](const remoting::PeerCredentials&) { return tools::kRoleAdministrator; });
  const remoting::PeerCredentials caller;
  EXPECT_EQ(gate(vesk::IRemoteEventsSubscription::IID, 4, caller), quon::MakeResult(0x80000041));
  EXPECT_EQ(gate(quon::IServiceLocator::IID, 3, caller), quon::MakeResult(0x80000042));
  // The task a line names is known only to the handler, which answers it.
  EXPECT_EQ(gate(IVeskTaskManager::IID, kStart, caller), std::nullopt);
  EXPECT_THROW(Parse("TaskManager.Frobnicate=1\n"), service::ScenarioError);
}

// The slots of interface I that the operation table has no line for.
template <class I, class... Slots>
std::vector<std::uint32_t> Unlisted(quon::remoting::SlotList<Slots...>) {
  std::vector<std::uint32_t> missing;
  ((service::FindServiceOperation(I::IID, Slots::number) ? void() : missing.push_back(Slots::number)), ...);
  return missing;
}

template <class I>
std::vector<std::uint32_t> Unlisted() {
  return Unlisted<I>(typename quon::remoting::WireDeclaration<I>::Slots{});
}

// An operation missing from the table would be refused to every caller but administrators.
TEST(OperationTableTest, ListsEverySlotOfTheServedInterfaces) {
  using Empty = std::vector<std::uint32_t>;
  EXPECT_EQ(Unlisted<quon::IServiceLocator>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IVeskTaskManager>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IRemoteEventsSubscription>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IAppSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IContainerSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::INetSettingsHandler>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IPolicyManager>(), Empty{});
  EXPECT_EQ(Unlisted<vesk::IProductSettings>(), Empty{});
}

}  // namespace
