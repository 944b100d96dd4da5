// Creation, counting, interface lookup and destruction of parser objects.
#include "control/parser/parser_objects.h"

#include <gtest/gtest.h>

#include "control/parser/parsers.h"
#include "control/parser/tests/parser_environment.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"

namespace vesk::control {
namespace {

using testing::ActionEnvironment;
using testing::Words;
using TaskListParser = ParserT<clsid::GetTaskList>;

// Follows a parser object from creation to its last release, and through the ways in which
// creation can fail, with the task list parser as the example. The environment's locator,
// allocator and tracer can be told to fail and keep counts of references and blocks. The failure
// tests arm one of them, let this helper turn the exception into its code, and then read the
// counts to see that nothing was kept. The live object count is not part of the environment, so it
// is compared with a value taken beforehand.
result_t CreationFailure(ActionEnvironment& env) {
  try {
    helper::Create<TaskListParser>()(&env.locator, 0, nullptr);
  } catch (const remote_actions::InternalQuonException& e) {
    // The text is the same for each cause of failure; the code tells them apart.
    EXPECT_STREQ(e.what(), "Cannot create instance");
    return e.Code();
  }
  ADD_FAILURE() << "creation succeeded";
  return quon::sOk;
}

TEST(ParserObjectTest, CreatorStoresTheWordsAndGivesTheOnlyReference) {
  ActionEnvironment env;
  Words words{"--json"};
  const std::int32_t liveBefore = quon::LiveObjectCount();
  {
    quon::intrusive_ptr<remote_actions::IParser> parser =
        helper::Create<TaskListParser>()(&env.locator, words.Count(), words.ConstVector());
    EXPECT_EQ(parser->argc, 1);
    // The same pointer comes back, so the word vector is not copied and must outlive the parser.
    EXPECT_EQ(parser->argv, words.ConstVector());
    EXPECT_EQ(quon::LiveObjectCount(), liveBefore + 1);
    // A count of two after one AddRef shows that the creator handed over a single reference.
    EXPECT_EQ(parser->AddRef(), 2u);
    EXPECT_EQ(parser->Release(), 1u);
    EXPECT_EQ(parser->Release(), 0u);
    // The last reference was given back by hand above, so the smart pointer has to forget the
    // object or its destructor would release it a second time.
    parser.Detach();
  }
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  EXPECT_EQ(env.allocator.References(), 0);
  EXPECT_EQ(env.tracer.References(), 0);
  EXPECT_EQ(env.locator.References(), 0);
}

TEST(ParserObjectTest, AnswersTheObjectAndParserIdentifiersOnly) {
  ActionEnvironment env;
  quon::objptr_t<TaskListParser> parser = CreateParserObject<TaskListParser>(&env.locator);
  // Without the creator the object starts with no words: a zero count and a null vector.
  EXPECT_EQ(parser->argc, 0);
  EXPECT_EQ(parser->argv, nullptr);
  for (const quon::iid_t iid : {quon::iid_t{0}, remote_actions::IParser::IID}) {
    void* answer = nullptr;
    EXPECT_EQ(parser->QueryInterface(iid, &answer), quon::sOk);
    // Both identifiers must lead to the same address.
    EXPECT_EQ(answer, static_cast<void*>(static_cast<remote_actions::IParser*>(parser.Get())));
    // A successful lookup adds a reference, which is given back here and leaves the one held by
    // the smart pointer.
    EXPECT_EQ(parser->Release(), 1u);
  }
  // Starts as non-null, so the null seen afterwards proves that the refused lookup cleared it.
  void* answer = &env;
  EXPECT_EQ(parser->QueryInterface(remote_actions::IAction::IID, &answer), quon::errInterfaceNotSupported);
  EXPECT_EQ(answer, nullptr);
}

TEST(ParserObjectTest, ConstructorTracesItsSignatureWithTheDecimalIdentifier) {
  ActionEnvironment env;
  // The returned pointer is dropped at once; the records stay in the environment.
  CreateParserObject<TaskListParser>(&env.locator);
  ASSERT_FALSE(env.tracer.Records().empty());
  EXPECT_EQ(env.tracer.Records().front(),
            "vesk::control::ParserT<CLSID>::ParserT(quon::IServiceLocator*) [with unsigned int CLSID = "
            "3132640493]");
}

TEST(ParserObjectTest, LocatorWithoutAllocatorFailsWithItsOwnCodeAndNoTrace) {
  ActionEnvironment env;
  env.locator.FailLookup(quon::IAllocator::IID, quon::errInvalidArgument);
  EXPECT_EQ(CreationFailure(env), quon::errInvalidArgument);
  // The tracer can be reached here, yet a failed allocator lookup leaves no record, unlike refused
  // storage in the next test.
  EXPECT_TRUE(env.tracer.Records().empty());
}

TEST(ParserObjectTest, RefusedStorageIsTracedAndLeavesNothingBehind) {
  ActionEnvironment env;
  env.allocator.FailAlways();
  const std::int32_t liveBefore = quon::LiveObjectCount();
  EXPECT_EQ(CreationFailure(env), quon::errOutOfMemory);
  // A single record also shows that the constructor did not run, since it would have traced its
  // signature.
  ASSERT_EQ(env.tracer.Records().size(), 1u);
  EXPECT_TRUE(env.tracer.Records().front().starts_with("Exception during object construction: "));
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  EXPECT_EQ(env.allocator.References(), 0);
  EXPECT_EQ(env.locator.References(), 0);
}

TEST(ParserObjectTest, LocatorWithoutTracerFailsWithTheLookupCodeAndFreesTheStorage) {
  ActionEnvironment env;
  env.locator.FailLookup(quon::ITracer::IID, quon::errNotImplemented);
  const std::int32_t liveBefore = quon::LiveObjectCount();
  EXPECT_EQ(CreationFailure(env), quon::errNotImplemented);
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
  // The allocator was available in this case, so a block taken before the tracer lookup failed
  // must have been returned.
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  EXPECT_EQ(env.allocator.References(), 0);
}

}  // namespace
}  // namespace vesk::control
