// Creation, interface lookup and release of the framework's object implementations.
#include "quon/object/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace {

using quon::result_t;

class IWidget : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x1a2b3c4d;
  virtual int Value() const = 0;

 protected:
  ~IWidget() = default;
};

class IGadget : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x5e6f7081;
  virtual int Size() const = 0;

 protected:
  ~IGadget() = default;
};

struct Hooks {
  bool throwInConstructor = false;
  bool throwInFinalConstruct = false;
  result_t finalConstructResult = quon::sOk;
  int finalConstructs = 0;
  int finalReleases = 0;
  int destructors = 0;
};

class Widget : public IWidget, public IGadget, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<IWidget, IGadget>;

  Widget(quon::IServiceLocator* locator, Hooks* hooks) : quon::LocatorObjectRoot(locator), hooks_(hooks) {
    if (hooks_->throwInConstructor) QUON_THROW(quon::CheckFailedException, u"No widget");
  }
  ~Widget() { ++hooks_->destructors; }

  int Value() const override { return 7; }
  int Size() const override { return 3; }

 protected:
  result_t FinalConstruct() {
    ++hooks_->finalConstructs;
    if (hooks_->throwInFinalConstruct) throw std::bad_alloc();
    return hooks_->finalConstructResult;
  }
  void FinalRelease() { ++hooks_->finalReleases; }

 private:
  Hooks* hooks_;
};

using WidgetObject = quon::Object<Widget, quon::LocatorObjectFactory>;

// Frees through the counting allocator, noting how many references it still had at each free.
class WatchingAllocator : public test_support::CountingAllocator {
 public:
  void Free(void* block) override {
    referencesAtFree.push_back(References());
    CountingAllocator::Free(block);
  }
  std::vector<long> referencesAtFree;
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    locator.Register(static_cast<quon::IAllocator*>(&allocator));
    locator.Register(&tracer);
    liveBefore = quon::LiveObjectCount();
  }

  // Nothing of a creation is left once its object is gone or was never made.
  void ExpectNothingLeft() {
    EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
    EXPECT_EQ(allocator.References(), 0);
    EXPECT_EQ(tracer.References(), 0);
    EXPECT_EQ(locator.References(), 0);
  }

  WatchingAllocator allocator;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator locator;
  Hooks hooks;
  std::int32_t liveBefore = 0;
};

TEST_F(ObjectTest, CreatedObjectHoldsOneReferenceAndItsOwnServices) {
  WidgetObject* widget = nullptr;
  ASSERT_EQ(WidgetObject::CreateInstance(&locator, &widget, &hooks), quon::sOk);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(allocator.Owns(widget));
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore + 1);
  EXPECT_EQ(allocator.References(), 1);
  EXPECT_EQ(tracer.References(), 1);
  EXPECT_EQ(locator.References(), 1);
  EXPECT_EQ(widget->GetAllocator(), &allocator);
  EXPECT_EQ(widget->GetTracer(), &tracer);
  EXPECT_EQ(widget->GetServiceLocator(), &locator);
  EXPECT_EQ(hooks.finalConstructs, 1);

  EXPECT_EQ(widget->AddRef(), 2u);
  EXPECT_EQ(widget->Release(), 1u);
  EXPECT_EQ(hooks.destructors, 0);
  EXPECT_EQ(widget->Release(), 0u);
  EXPECT_EQ(hooks.finalReleases, 1);
  EXPECT_EQ(hooks.destructors, 1);
  ExpectNothingLeft();
}

TEST_F(ObjectTest, ReleaseFreesMemoryBeforeTheAllocatorGoes) {
  WidgetObject* widget = nullptr;
  ASSERT_EQ(WidgetObject::CreateInstance(&locator, &widget, &hooks), quon::sOk);
  ASSERT_EQ(allocator.References(), 1);  // the object's own is the only one
  widget->Release();
  ASSERT_EQ(allocator.referencesAtFree.size(), 1u);
  EXPECT_EQ(allocator.referencesAtFree[0], 1);
  ExpectNothingLeft();
}

TEST_F(ObjectTest, QueryInterfaceAnswersZeroAndListedInterfacesOnly) {
  WidgetObject* widget = nullptr;
  ASSERT_EQ(WidgetObject::CreateInstance(&locator, &widget, &hooks), quon::sOk);
  struct Case {
    quon::iid_t iid;
    result_t result;
    void* pointer;
  };
  const Case cases[] = {
      {0, quon::sOk, static_cast<quon::IObject*>(static_cast<IWidget*>(widget))},
      {IWidget::IID, quon::sOk, static_cast<IWidget*>(widget)},
      {IGadget::IID, quon::sOk, static_cast<IGadget*>(widget)},
      {quon::IAllocator::IID, quon::errInterfaceNotSupported, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iid);
    void* answer = &allocator;
    EXPECT_EQ(widget->QueryInterface(c.iid, &answer), c.result);
    EXPECT_EQ(answer, c.pointer);
    if (answer) {
      EXPECT_EQ(static_cast<quon::IObject*>(static_cast<IWidget*>(widget))->Release(), 1u);
    }
  }
  EXPECT_EQ(static_cast<IGadget*>(widget)->Size(), 3);
  widget->Release();
  ExpectNothingLeft();
}

struct FailureCase {
  const char* name;
  std::function<void(test_support::FakeServiceLocator&, WatchingAllocator&, Hooks&)> arrange;
  result_t result;
  const char* trace;  // the start of the one record, or null for none
  int finalConstructs;
  int releasedOnce;  // FinalRelease and the destructor ran once (1) or not at all (0)
};

// Every failed creation leaves the counter, the memory and the references as they were.
TEST(ObjectCreationTest, FailedCreationLeavesNothingBehind) {
  using Locator = test_support::FakeServiceLocator;
  const FailureCase cases[] = {
      {"constructor throws",
       [](Locator&, WatchingAllocator&, Hooks& hooks) { hooks.throwInConstructor = true; },
       quon::errUnknownException,
       "Exception during object construction: CheckFailedException - No widget. At ", 0, 0},
      {"no tracer",
       [](Locator& locator, WatchingAllocator&, Hooks&) {
         locator.FailLookup(quon::ITracer::IID, quon::errNotFound);
       },
       quon::errNotFound, nullptr, 0, 0},
      {"no allocator",
       [](Locator& locator, WatchingAllocator&, Hooks&) {
         locator.FailLookup(quon::IAllocator::IID, quon::errAccessDenied);
       },
       quon::errAccessDenied, nullptr, 0, 0},
      {"memory refused", [](Locator&, WatchingAllocator& allocator, Hooks&) { allocator.FailAlways(); },
       quon::errOutOfMemory, "Exception during object construction: std::bad_alloc", 0, 0},
      {"FinalConstruct fails",
       [](Locator&, WatchingAllocator&, Hooks& hooks) {
         hooks.finalConstructResult = quon::errInvalidArgument;
       },
       quon::errInvalidArgument, nullptr, 1, 1},
      {"FinalConstruct throws",
       [](Locator&, WatchingAllocator&, Hooks& hooks) { hooks.throwInFinalConstruct = true; },
       quon::errOutOfMemory, "Exception during object construction: std::bad_alloc", 1, 1},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    WatchingAllocator allocator;
    test_support::RecordingTracer tracer;
    Locator locator;
    locator.Register(static_cast<quon::IAllocator*>(&allocator));
    locator.Register(&tracer);
    Hooks hooks;
    c.arrange(locator, allocator, hooks);
    const std::int32_t liveBefore = quon::LiveObjectCount();

    WidgetObject* widget = nullptr;
    EXPECT_EQ(WidgetObject::CreateInstance(&locator, &widget, &hooks), c.result);
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(hooks.finalConstructs, c.finalConstructs);
    EXPECT_EQ(hooks.finalReleases, c.releasedOnce);
    EXPECT_EQ(hooks.destructors, c.releasedOnce);
    const auto records = tracer.Records();
    if (c.trace) {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_EQ(records[0].rfind(c.trace, 0), 0u) << records[0];
    } else {
      EXPECT_TRUE(records.empty());
    }
    EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
    EXPECT_EQ(allocator.References(), 0);
    EXPECT_EQ(tracer.References(), 0);
    EXPECT_EQ(locator.References(), 0);
  }
}

TEST(ObjectCreationTest, MissingAllocatorIsNotFollowedByOtherLookups) {
  test_support::FakeServiceLocator locator;
  Hooks hooks;
  WidgetObject* widget = nullptr;
  EXPECT_EQ(WidgetObject::CreateInstance(&locator, &widget, &hooks), quon::errNotFound);
  EXPECT_EQ(locator.Lookups(quon::ITracer::IID), 0);
}

// Without hooks the creation still works: they are looked for, not required.
class Plain : public IWidget, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<IWidget>;
  explicit Plain(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}
  int Value() const override { return 1; }
};

TEST_F(ObjectTest, ComponentWithoutHooksIsCreatedAndReleased) {
  quon::Object<Plain, quon::LocatorObjectFactory>* plain = nullptr;
  ASSERT_EQ((quon::Object<Plain, quon::LocatorObjectFactory>::CreateInstance(&locator, &plain)), quon::sOk);
  EXPECT_EQ(plain->Value(), 1);
  EXPECT_EQ(plain->Release(), 0u);
  ExpectNothingLeft();
}

TEST(GetInterfaceOrThrowTest, FailedLookupThrowsWithTheRequestedInterface) {
  test_support::FakeServiceLocator locator;
  try {
    quon::GetInterfaceOrThrow<quon::ITracer>(&locator);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const quon::GetInterfaceException& exception) {
    EXPECT_EQ(exception.InterfaceId(), quon::ITracer::IID);
    EXPECT_STREQ(exception.SourceFile(), "objclient");
    EXPECT_EQ(exception.Line(), 55);
    EXPECT_EQ(exception.Code(), quon::errNotFound);
  }
}

class Controller : public quon::SimpleObjectBase<quon::NoServiceStrategy, IWidget, IGadget> {
 public:
  explicit Controller(bool* destroyed) : destroyed_(destroyed) {}
  ~Controller() override { *destroyed_ = true; }
  int Value() const override { return 2; }
  int Size() const override { return 4; }

 private:
  bool* destroyed_;
};

TEST(SimpleObjectBaseTest, CountsFromZeroAnswersListedInterfacesAndDeletesItself) {
  const std::int32_t liveBefore = quon::LiveObjectCount();
  bool destroyed = false;
  auto* controller = new Controller(&destroyed);
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore + 1);
  EXPECT_EQ(controller->AddRef(), 1u);

  void* answer = nullptr;
  EXPECT_EQ(controller->QueryInterface(0, &answer), quon::sOk);
  EXPECT_EQ(answer, static_cast<quon::IObject*>(static_cast<IWidget*>(controller)));
  EXPECT_EQ(controller->QueryInterface(IGadget::IID, &answer), quon::sOk);
  EXPECT_EQ(answer, static_cast<IGadget*>(controller));
  answer = controller;
  EXPECT_EQ(controller->QueryInterface(0x0bad0bad, &answer), quon::errInterfaceNotSupported);
  EXPECT_EQ(answer, nullptr);

  EXPECT_EQ(controller->Release(), 2u);
  EXPECT_EQ(controller->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(controller->Release(), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(quon::LiveObjectCount(), liveBefore);
}

}  // namespace
