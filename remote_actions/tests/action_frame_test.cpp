// Creation, identity and lifetime of action objects, and the command errors they raise.
#include <gtest/gtest.h>

#include <string>

#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "remote_actions/action.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/delete_task.h"
#include "remote_actions/tests/action_environment.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

result_t CreationFailure(quon::IServiceLocator* locator) {
  quon::objptr_t<DeleteTask> action;
  try {
    CreateActionObject(action, locator);
  } catch (const InternalQuonException& error) {
    EXPECT_STREQ(error.what(), "Cannot create instance");
    EXPECT_FALSE(action);
    return error.Code();
  }
  ADD_FAILURE() << "creation succeeded";
  return quon::sOk;
}

TEST(ActionFrame, CreatedActionHoldsOneReferenceAndFreesItsMemoryOnLastRelease) {
  ActionEnvironment env;
  const std::int32_t liveBefore = quon::LiveObjectCount();
  {
    quon::objptr_t<DeleteTask> action;
    CreateActionObject(action, &env.locator);
    ASSERT_TRUE(action);
    EXPECT_EQ(env.allocator.LiveBlocks(), 1);
    EXPECT_EQ(quon::LiveObjectCount(), liveBefore + 1);
    EXPECT_EQ(action->AddRef(), 2u);
    EXPECT_EQ(action->Release(), 1u);
  }
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  EXPECT_EQ(env.allocator.References(), 0);
  EXPECT_EQ(env.tracer.References(), 0);
  EXPECT_EQ(env.locator.References(), 0);
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
}

TEST(ActionFrame, QueryInterfaceAnswersObjectAndActionIdentifiersOnly) {
  ActionEnvironment env;
  quon::objptr_t<DeleteTask> action;
  CreateActionObject(action, &env.locator);
  IAction* asAction = action.Get();

  for (quon::iid_t iid : {quon::iid_t{0}, IAction::IID}) {
    void* answer = nullptr;
    EXPECT_EQ(action->QueryInterface(iid, &answer), quon::sOk);
    EXPECT_EQ(answer, static_cast<void*>(static_cast<quon::IObject*>(asAction)));
    EXPECT_EQ(action->Release(), 1u);
  }
  for (quon::iid_t iid : {quon::iid_t{0x4b36aded}, quon::IServiceLocator::IID, quon::iid_t{1}}) {
    void* answer = &env;
    EXPECT_EQ(action->QueryInterface(iid, &answer), quon::errInterfaceNotSupported);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(action->AddRef(), 2u);
    action->Release();
  }
}

TEST(ActionFrame, LocatorWithoutAllocatorFailsWithItsOwnResultAndTracesNothing) {
  ActionEnvironment env;
  env.locator.FailLookup(quon::IAllocator::IID, quon::errNotReady);
  EXPECT_EQ(CreationFailure(&env.locator), quon::errNotReady);
  EXPECT_TRUE(env.tracer.Records().empty());
}

TEST(ActionFrame, RefusedAllocationIsOutOfMemoryAndTraced) {
  ActionEnvironment env;
  env.allocator.FailAlways();
  EXPECT_EQ(CreationFailure(&env.locator), quon::errOutOfMemory);
  const auto records = env.tracer.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("Exception during object construction: ", 0), 0u) << records[0];
}

TEST(ActionFrame, MissingTracerFailsWithTheLookupResultAndRestoresCountAndMemory) {
  ActionEnvironment env;
  env.locator.FailLookup(quon::ITracer::IID, quon::errNotFound);
  const std::int32_t liveBefore = quon::LiveObjectCount();
  EXPECT_EQ(CreationFailure(&env.locator), quon::errNotFound);
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  EXPECT_EQ(env.allocator.References(), 0);
  EXPECT_EQ(env.locator.References(), 0);
}

TEST(CommandExceptions, PolicyBlockIsCaughtAsTaskManagementError) {
  try {
    throw TaskBlockedByPolicyException(std::string("blocked"));
  } catch (const TaskManagementException& error) {
    EXPECT_STREQ(error.what(), "blocked");
    EXPECT_NE(dynamic_cast<const TaskBlockedByPolicyException*>(&error), nullptr);
  }
}

TEST(CommandExceptions, ResultCarryingErrorsKeepTheirCodeUnchanged) {
  const ActionInvalidResultException invalid("Could not suspend task", quon::MakeResult(0xad280001));
  EXPECT_EQ(invalid.Code(), quon::MakeResult(0xad280001));
  EXPECT_STREQ(invalid.what(), "Could not suspend task");
  const InternalQuonException internal(std::string("Tracer must be avalable here"), quon::eFail);
  EXPECT_EQ(internal.Code(), quon::eFail);
  const CommandException& base = invalid;
  EXPECT_STREQ(base.what(), "Could not suspend task");
}

TEST(CommandExceptions, MessageIsKeptByteForByte) {
  const std::string name = "J\xc3\xbcrgen o'Neil";
  EXPECT_EQ(UserNotFoundException(name).what(), name);
  EXPECT_STREQ(MissingRequiredParameter("--type").what(), "--type");
  EXPECT_STREQ(InvalidSyntaxException(static_cast<const char*>(nullptr)).what(), "");
}

}  // namespace
}  // namespace vesk::remote_actions
