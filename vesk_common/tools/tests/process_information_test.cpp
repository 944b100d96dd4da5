// The owner of a process through fake process manager services.
#include <gtest/gtest.h>

#include <atomic>

#include "quon/result/codes.h"
#include "quon/services/process.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/tools/process_information.h"

namespace vesk::tools {
namespace {

class FakeProcess : public quon::IProcessInformation {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  quon::result_t GetInformation(quon::ProcessInformationRecord& information) override {
    information.OwnerUserId = owner;
    return result;
  }

  std::atomic<std::uint32_t> references{0};
  quon::result_t result = quon::sOk;
  std::uint32_t owner = 0;
};

class FakeManager : public quon::IProcessManager {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  quon::result_t GetInformation(std::uint32_t pid, quon::IProcessInformation** out) override {
    askedPid = pid;
    if (QUON_FAILED(result)) return result;
    process.AddRef();
    *out = &process;
    return quon::sOk;
  }

  std::atomic<std::uint32_t> references{0};
  quon::result_t result = quon::sOk;
  std::uint32_t askedPid = 0;
  FakeProcess process;
};

class ProcessInformation : public ::testing::Test {
 protected:
  ProcessInformation() {
    locator.Register(&tracer);
    locator.Register(&manager);
  }
  void TearDown() override {
    EXPECT_EQ(manager.references, 0u);
    EXPECT_EQ(manager.process.references, 0u);
    EXPECT_EQ(tracer.References(), 0);
  }

  test_support::RecordingTracer tracer;
  FakeManager manager;
  test_support::FakeServiceLocator locator;
};

TEST_F(ProcessInformation, GivesTheOwnerOfTheProcess) {
  UserIdentity identity;
  EXPECT_EQ(GetProcessInformation(&locator, 4242, identity), quon::sOk);
  EXPECT_EQ(manager.askedPid, 4242u);
  EXPECT_EQ(identity.uid, 0u);
  EXPECT_EQ(identity.name, u"root");
  EXPECT_TRUE(tracer.Records().empty());
}

TEST_F(ProcessInformation, EachFailureIsTracedAndReturnedUnchanged) {
  struct Case {
    const char* what;
    quon::result_t expected;
    const char* trace;
  } cases[] = {
      {"manager", quon::errNotFound, "(quon::GetInterface(sl, manager.Ref()))"},
      {"process", quon::errAccessDenied, "Cannot get IProcessInformation for pid: 17"},
      {"info", quon::errInvalidState, "Cannot get info for pid: 17"},
  };
  for (const Case& c : cases) {
    test_support::RecordingTracer caseTracer;
    test_support::FakeServiceLocator caseLocator;
    FakeManager caseManager;
    caseLocator.Register(&caseTracer);
    caseLocator.Register(&caseManager);
    if (c.what == std::string("manager")) caseLocator.FailLookup(quon::IProcessManager::IID, c.expected);
    if (c.what == std::string("process")) caseManager.result = c.expected;
    if (c.what == std::string("info")) caseManager.process.result = c.expected;

    UserIdentity identity;
    identity.uid = 99;
    EXPECT_EQ(GetProcessInformation(&caseLocator, 17, identity), c.expected) << c.what;
    EXPECT_EQ(identity.uid, 99u);
    const auto records = caseTracer.Records();
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_NE(records[0].find(c.trace), std::string::npos) << records[0];
    EXPECT_NE(records[0].find(" failed: result = "), std::string::npos) << records[0];
    EXPECT_EQ(caseManager.references, 0u);
    EXPECT_EQ(caseManager.process.references, 0u);
  }
}

TEST_F(ProcessInformation, UnknownOwnerIsAnUnspecifiedError) {
  manager.process.owner = 4000000000u;
  EXPECT_FALSE(GetProcessInformation(&locator, 1).has_value());
  UserIdentity identity;
  EXPECT_EQ(GetProcessInformation(&locator, 1, identity), quon::eFail);
}

TEST(ProcessInformationWithoutTracer, StillAnswers) {
  FakeManager manager;
  test_support::FakeServiceLocator locator;
  locator.Register(&manager);
  const auto identity = GetProcessInformation(&locator, 1);
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->name, u"root");
}

}  // namespace
}  // namespace vesk::tools
