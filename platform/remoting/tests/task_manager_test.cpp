// The task manager's proxy and stub, both derived from its one declaration, against a fake service.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/remoting/connection.h"
#include "platform/remoting/server.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_manager.h"

namespace remoting {
namespace {

using quon::objptr_t;
using Text = quon::types::string16_t;

// Runs a fake task manager behind a real server and calls it through the client's proxy, both ends
// in one process over a socket pair. SetUp serves one socket, connects the other, fetches the
// remote locator and asks it for the task manager; on the server that request reaches
// ServiceLocator, which hands out the fake. The tests then check results, filled-in records and,
// by reading the fake directly, the arguments that arrived. TearDown drops the proxies and stops
// the server before it gives back its own references to the fake and its locator.
class FakeTaskManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskTaskManager> {
 public:
  result_t GetTaskList(vesk::TaskList& tasks, vesk::OptionalTaskDetail&) override {
    vesk::TaskInfo task;
    task.id = 3;
    task.name = u"Scan_My_Computer";
    task.state = vesk::types::TaskState::Started;
    tasks.push_back(task);
    return quon::sOk;
  }
  result_t GetTaskInfo(const Text& task, vesk::TaskInfo& info, vesk::OptionalTaskDetail&) override {
    // Tasks are asked for by the text of their number: "7" is found, the "8" of the test is not.
    if (task != u"7") return quon::errNotFound;
    info.id = 7;
    info.displayName = u"Update";
    // The optional starts empty and needs a value before code can be set; the negative code shows
    // that the sign survives the trip.
    info.lastResult.emplace();
    info.lastResult->code = -5;
    return quon::sOk;
  }
  result_t GetSettings(const Text&, quon::any_struct_t&) override { return quon::errNotImplemented; }
  result_t GetSchedule(const Text&, quon::any_struct_t&) override { return quon::errNotImplemented; }
  result_t Start(const Text& task, vesk::OptionalTaskDetail& detail) override {
    started = task;
    // Taken before the emplace below, so it tells whether the caller's empty detail arrived empty.
    detailWasEmpty = !detail.has_value();
    detail.emplace();
    detail->text = u"started";
    // A code other than sOk, so the test can tell that this very value came back along with the
    // detail.
    return quon::MakeResult(0xa6410003);
  }
  result_t Stop(const Text&, vesk::OptionalTaskDetail&) override { return quon::sOk; }
  result_t Create(vesk::TaskInfo& task, vesk::ValidationOutcome& outcome,
                  vesk::OptionalTaskDetail&) override {
    task.id = 100;
    // The failed validation is data in the outcome; the call itself still succeeds with sOk.
    outcome.result = quon::eFail;
    outcome.messages.emplace_back(vesk::Msg{548});
    vesk::AddMessageArgument(outcome.messages.back(), string8_t("4096"));
    return quon::sOk;
  }
  result_t Delete(const Text&, vesk::OptionalTaskDetail&) override { return quon::sOk; }
  result_t Suspend(const Text&, vesk::OptionalTaskDetail&) override { return quon::sOk; }
  result_t Resume(const Text&, vesk::OptionalTaskDetail&) override { return quon::sOk; }

  Text started;
  bool detailWasEmpty = false;
};

class ServiceLocator final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator> {
 public:
  explicit ServiceLocator(vesk::IVeskTaskManager* manager) : manager_(manager) {}
  result_t GetInterface(quon::iid_t iid, std::uint32_t, void** object) override {
    if (iid != vesk::IVeskTaskManager::IID) return *object = nullptr, quon::errInterfaceNotSupported;
    // The caller gets a reference of its own and has to release it.
    manager_->AddRef();
    *object = manager_.Get();
    return quon::sOk;
  }

 private:
  objptr_t<vesk::IVeskTaskManager> manager_;
};

class TaskManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_->AddRef();
    locator_->AddRef();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    ASSERT_EQ(server_.Serve(UniqueFd(fds[0])), quon::sOk);
    // The peer is this same process, so its user is the one getuid returns.
    ASSERT_EQ(MakeClientConnection(UniqueFd(fds[1]), ::getuid(), locator_, connection_.Ref()), quon::sOk);
    ASSERT_EQ(connection_->GetServiceLocator(remote_.Ref()), quon::sOk);
    ASSERT_EQ(quon::GetInterface(remote_.Get(), tasks_.Ref()), quon::sOk);
  }
  void TearDown() override {
    // The order runs from the client inwards: proxies first, then the connection, then the server.
    tasks_.Reset();
    remote_.Reset();
    connection_->Disconnect();
    server_.Stop();
    locator_->Release();
    manager_->Release();
  }

  FakeTaskManager* manager_ = new FakeTaskManager;
  ServiceLocator* locator_ = new ServiceLocator(manager_);
  Server server_{locator_};
  objptr_t<quon::remoting::IRemoteConnection> connection_;
  objptr_t<quon::IServiceLocator> remote_;
  objptr_t<vesk::IVeskTaskManager> tasks_;
};

TEST_F(TaskManagerTest, StartCarriesTheTaskInAndTheDetailBack) {
  vesk::OptionalTaskDetail detail;
  EXPECT_EQ(tasks_->Start(u"Scan_My_Computer", detail), quon::MakeResult(0xa6410003));
  EXPECT_EQ(manager_->started, u"Scan_My_Computer");
  EXPECT_TRUE(manager_->detailWasEmpty);
  ASSERT_TRUE(detail.has_value());
  EXPECT_EQ(detail->text, u"started");
}

TEST_F(TaskManagerTest, TaskRecordsComeBackFilledInPlace) {
  vesk::TaskInfo info;
  vesk::OptionalTaskDetail detail;
  ASSERT_EQ(tasks_->GetTaskInfo(u"7", info, detail), quon::sOk);
  EXPECT_EQ(info.id, 7u);
  EXPECT_EQ(info.displayName, u"Update");
  // The fake sets neither state nor flag2, so these are the values a fresh TaskInfo has.
  EXPECT_EQ(info.state, vesk::types::TaskState::Unknown);
  EXPECT_TRUE(info.flag2);
  ASSERT_TRUE(info.lastResult.has_value());
  EXPECT_EQ(info.lastResult->code, -5);
  EXPECT_EQ(tasks_->GetTaskInfo(u"8", info, detail), quon::errNotFound);

  vesk::TaskList list;
  ASSERT_EQ(tasks_->GetTaskList(list, detail), quon::sOk);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, u"Scan_My_Computer");
  EXPECT_EQ(list[0].state, vesk::types::TaskState::Started);
}

TEST_F(TaskManagerTest, CreateReturnsTheIdentifierAndTheValidationMessages) {
  vesk::TaskInfo task;
  task.name = u"new";
  vesk::ValidationOutcome outcome;
  vesk::OptionalTaskDetail detail;
  ASSERT_EQ(tasks_->Create(task, outcome, detail), quon::sOk);
  EXPECT_EQ(task.id, 100u);
  EXPECT_EQ(outcome.result, quon::eFail);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].id, 548u);
  ASSERT_EQ(outcome.messages[0].arguments.size(), 1u);
  EXPECT_EQ(*outcome.messages[0].arguments[0].text, "4096");
}

TEST_F(TaskManagerTest, UndeclaredSlotsAreNotCarried) {
  // The fake does not override Reserved6; a call to the slot has to end in the fixed result for
  // reserved slots.
  EXPECT_EQ(tasks_->Reserved6(), quon::services::kReservedSlotResult);
}

}  // namespace
}  // namespace remoting
