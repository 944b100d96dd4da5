// The source file and line that every task action's checked calls report, against the numbers their
// descriptions fix: a missing task manager, and a failed query where the action checks one.
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <string>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/delete_task.h"
#include "remote_actions/get_schedule.h"
#include "remote_actions/get_settings.h"
#include "remote_actions/get_settings_json.h"
#include "remote_actions/get_task_list.h"
#include "remote_actions/get_task_state.h"
#include "remote_actions/resume_task.h"
#include "remote_actions/start_task.h"
#include "remote_actions/stop_task.h"
#include "remote_actions/suspend_task.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_subscription.h"
#include "remote_actions/tests/fake_task_manager.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;
using testing::FakeSubscription;
using testing::FakeTaskManager;

const quon::types::string16_t kTask = u"5";

template <class A>
quon::objptr_t<IAction> Created(quon::IServiceLocator* locator) {
  quon::objptr_t<A> action;
  CreateActionObject(action, locator);
  if constexpr (requires { action->SetTask(kTask); }) action->SetTask(kTask);
  return quon::objptr_t<IAction>(action.Get());
}

template <class A>
quon::objptr_t<IAction> Built(void (*make)(quon::objptr_t<IAction>&, quon::IServiceLocator*,
                                           const std::string&),
                              quon::IServiceLocator* locator) {
  quon::objptr_t<IAction> action;
  make(action, locator, "5");
  return action;
}

// A failed start or stop keeps the signal handlers its subscription set; the next action sets its own.
void RestoreSignalHandlers() {
  for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) ::signal(signal, SIG_DFL);
}

class CheckedCallSites : public ::testing::Test {
 protected:
  ~CheckedCallSites() override { RestoreSignalHandlers(); }

  ActionEnvironment env;
};

TEST_F(CheckedCallSites, EveryTaskActionReportsTheLineItsDescriptionGives) {
  const struct {
    const char* name;
    std::function<quon::objptr_t<IAction>(quon::IServiceLocator*)> make;
    bool withManager;  // false: the task manager lookup fails; true: the manager answers errOutOfMemory
    const char* source;
    std::int32_t line;
  } cases[] = {
      {"list without manager", Created<GetTaskList>, false, "remote_actions/get_task_list", 68},
      {"list refused", Created<GetTaskList>, true, "remote_actions/get_task_list", 72},
      {"state without manager", Created<GetTaskState>, false, "remote_actions/get_task_state", 34},
      {"state refused", Created<GetTaskState>, true, "remote_actions/get_task_state", 46},
      {"suspend without manager", [](auto* l) { return Built<SuspendTask>(MakeSuspendTaskAction, l); }, false,
       "remote_actions/suspend_task", 43},
      {"resume without manager", [](auto* l) { return Built<ResumeTask>(MakeResumeTaskAction, l); }, false,
       "remote_actions/resume_task", 43},
      {"start without manager", Created<StartTask>, false, "remote_actions/start_task", 76},
      {"stop without manager", Created<StopTask>, false, "remote_actions/stop_task", 57},
      {"delete without manager", Created<DeleteTask>, false, "remote_actions/delete_task", 35},
      {"schedule without manager", Created<GetSchedule>, false, "remote_actions/get_schedule", 85},
      {"settings without manager", Created<GetSettings>, false, "remote_actions/get_settings", 40},
      {"JSON settings without manager", Created<GetSettingsJson>, false, "remote_actions/get_settings_json",
       40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSubscription service;
    FakeTaskManager manager;
    manager.result = quon::errOutOfMemory;
    test_support::FakeServiceLocator remote;
    remote.Register(&service);
    if (c.withManager)
      remote.Register(&manager);
    else
      remote.FailLookup(IVeskTaskManager::IID, quon::errNotFound);
    const quon::objptr_t<IAction> action = c.make(&env.locator);
    try {
      action->Exec(&remote);
      ADD_FAILURE() << "no error";
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_STREQ(e.SourceFile(), c.source);
      EXPECT_EQ(e.Line(), c.line);
    }
    RestoreSignalHandlers();
  }
}

}  // namespace
}  // namespace vesk::remote_actions
