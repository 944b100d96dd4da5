// The information and administration actions' builders: what they store and trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remote_actions/allow_hosts.h"
#include "remote_actions/get_blocked_hosts.h"
#include "remote_actions/get_categories.h"
#include "remote_actions/get_device_list.h"
#include "remote_actions/grant_role.h"
#include "remote_actions/network_clear_web_auto.h"
#include "remote_actions/network_query.h"
#include "remote_actions/oms_info.h"
#include "remote_actions/tests/action_environment.h"
#include "test_support/fake_service_locator.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

template <class A>
quon::objptr_t<IAction> Fresh(ActionEnvironment& env) {
  quon::objptr_t<A> action;
  CreateActionObject(action, &env.locator);
  return quon::objptr_t<IAction>::Attach(action.Detach());
}

TEST(InformationActionBuilders, BuildersStoreTheirValuesAndTraceOnlyWhereSaid) {
  ActionEnvironment env;
  // The duplicate "b" and the unsorted order are deliberate input: the next check expects exactly
  // this sequence back, so a builder that sorted the hosts or dropped repeats would fail it.
  std::vector<std::string> hosts{"b", "a", "b"};
  const quon::objptr_t<IAction> allow = MakeAllowHostsAction(&env.locator, std::move(hosts));
  // The builders return the IAction base, so the getters are reached by a downcast. It is valid
  // only while the builder creates this very class.
  EXPECT_EQ(static_cast<AllowHosts*>(allow.Get())->GetHosts(), (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_TRUE(hosts.empty()) << "the list is moved into the action";
  const quon::objptr_t<IAction> grant = MakeGrantRoleAction(&env.locator, "alice", "audit");
  EXPECT_EQ(static_cast<GrantRole*>(grant.Get())->GetUser(), "alice");
  EXPECT_EQ(static_cast<GrantRole*>(grant.Get())->GetRole(), "audit");
  const quon::objptr_t<IAction> categories = MakeGetCategoriesAction(&env.locator, false);
  EXPECT_FALSE(static_cast<GetCategories*>(categories.Get())->GetJsonOutput());
  // The tracer is shared by the builders called with this environment, so one check covers the
  // three above. It has to stand before the next builder, which does leave a record.
  EXPECT_TRUE(env.tracer.Records().empty());

  const quon::objptr_t<IAction> query = MakeNetworkQueryAction(&env.locator, "");
  // The whole list is compared, not just its end: building the query adds exactly one record, and
  // an empty command is recorded too.
  EXPECT_EQ(env.tracer.Records(), std::vector<std::string>{"SetCommand"});
  const quon::objptr_t<IAction> report = MakeOmsInfoAction(&env.locator, "/tmp/out.json");
  EXPECT_EQ(static_cast<OmsInfo*>(report.Get())->GetOutputFile(), "/tmp/out.json");
  // "SetCommand" is already in the list, so the last record is taken. This setter traces its full
  // signature, so a change to its name, namespace or parameter type changes the expected text.
  EXPECT_EQ(env.tracer.Records().back(), "void vesk::remote_actions::OmsInfo::SetOutputFile(const string&)");
}

}  // namespace
}  // namespace vesk::remote_actions
