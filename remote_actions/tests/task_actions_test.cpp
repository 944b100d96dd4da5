// The task actions' builders and setters: what they store and trace.
#include <gtest/gtest.h>

#include <string>

#include "quon/result/codes.h"
#include "remote_actions/create_task.h"
#include "remote_actions/delete_task.h"
#include "remote_actions/get_task_list.h"
#include "remote_actions/get_task_state.h"
#include "remote_actions/start_task.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

template <class A>
CommandResult ExecFresh(ActionEnvironment& env, quon::IServiceLocator* remote) {
  quon::objptr_t<A> action;
  CreateActionObject(action, &env.locator);
  return action->Exec(remote);
}

TEST(TaskActionBuilders, SettersStoreTheirValuesAndTraceTheirSignatures) {
  ActionEnvironment env;
  quon::objptr_t<StartTask> start;
  CreateActionObject(start, &env.locator);
  // The flags are read before any setter runs, which pins false as their default; without that,
  // the checks after setting them would prove less.
  EXPECT_FALSE(start->GetWaitEvents());
  EXPECT_FALSE(start->GetShowProgress());
  start->SetTask(quon::types::string16_t(u"5"));
  start->SetWaitEvents(true);
  start->SetShowProgress(true);
  EXPECT_EQ(start->GetTask(), u"5");
  EXPECT_TRUE(start->GetWaitEvents());
  EXPECT_TRUE(start->GetShowProgress());

  quon::objptr_t<CreateTask> create;
  CreateActionObject(create, &env.locator);
  create->SetTask(quon::types::string16_t(u"nightly"));
  create->SetType(quon::types::string16_t(u"ODS"));
  create->SetFile("");
  EXPECT_FALSE(create->GetJson());
  // Takes no argument: JSON output can be switched on here, not off, unlike the list action's
  // setter, which takes a value.
  create->SetJson();
  EXPECT_EQ(create->GetType(), u"ODS");
  EXPECT_TRUE(create->GetJson());

  quon::objptr_t<GetTaskList> list;
  CreateActionObject(list, &env.locator);
  EXPECT_FALSE(list->GetJsonOutput());
  list->SetJsonOutput(true);
  EXPECT_TRUE(list->GetJsonOutput());

  const auto records = env.tracer.Records();
  // StartTask and its subscription trace their constructors; SetJsonOutput and CreateTask's SetJson none.
  ASSERT_EQ(records.size(), 8u);
  // The eight records are two constructors (0 and 1), three StartTask setters (2 to 4) and three
  // CreateTask setters (5 to 7). CreateTask's own construction and the getters add none, so a new
  // trace in any of them would shift these positions.
  EXPECT_EQ(records[2], "void vesk::remote_actions::StartTask::SetTask(const string16_t&)");
  EXPECT_EQ(records[4], "void vesk::remote_actions::StartTask::SetShowProgress(bool)");
  EXPECT_EQ(records[7], "void vesk::remote_actions::CreateTask::SetFile(const string&)");
}

}  // namespace
}  // namespace vesk::remote_actions
