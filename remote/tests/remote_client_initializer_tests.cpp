// The connection initializer against a fake connection factory: traces of each failure and the order in
// which it lets go of what it holds.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quon/exceptions/exceptions.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"
#include "remote/remote_client_initializer.h"
#include "remote/tests/fake_transport.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace {

using Log = std::vector<std::string>;
using vesk::testing::FakeFactory;

class TracerWithLog final : public test_support::RecordingTracer {
 public:
  explicit TracerWithLog(Log& log) : log_(log) {}
  std::uint32_t Release() override {
    // The base lowers the count first; the entry is written when that leaves no reference, so it
    // marks the last release and not each one.
    const auto remaining = RecordingTracer::Release();
    if (remaining == 0) log_.push_back("tracer released");
    return remaining;
  }
  Log& log_;
};

class RemoteClient : public ::testing::Test {
 protected:
  void SetUp() override {
    root.Register(&tracer);
    root.Register(&factory);
  }
  // Detail records of the function signatures land in the same tracer, so the text " failed: " is
  // used to pick out the records of failed checks.
  std::vector<std::string> ErrorTraces() const {
    std::vector<std::string> errors;
    for (const auto& record : tracer.Records())
      if (record.find(" failed: ") != std::string::npos) errors.push_back(record);
    return errors;
  }

  // Declared before the fakes that keep a reference to it, so it is constructed earlier and
  // destroyed later than they are.
  Log log;
  TracerWithLog tracer{log};
  FakeFactory factory{log};
  test_support::FakeServiceLocator root;
};

TEST_F(RemoteClient, ConnectsAndReleasesEverythingInOrder) {
  {
    // The inner block ends the client's life before the log is compared.
    vesk::remote::QuonRemoteClientInitializer client(&root);
    ASSERT_EQ(client.Initialize("/var/run/bl4control"), 0);
    EXPECT_EQ(factory.seenEndpoint, "/var/run/bl4control");
    EXPECT_EQ(factory.seenSerid, 0xbde88fdau);
    EXPECT_EQ(client.GetRemoteServiceLocator(), &factory.connections[0]->locator);
  }
  // "Disconnect" comes from the destructor's body. The rest follows from the members being
  // destroyed in reverse order of declaration, so reordering them in the class changes this list.
  EXPECT_EQ(log, (Log{"Disconnect", "tracer released", "connection 1 locator released",
                      "connection 1 released", "factory released"}));
  EXPECT_TRUE(ErrorTraces().empty());
}

TEST_F(RemoteClient, FailedRemoteRpcReturnsItsCodeAndTracesIt) {
  factory.result = quon::remoting::errCannotConnect;
  {
    vesk::remote::QuonRemoteClientInitializer client(&root);
    EXPECT_EQ(client.Initialize("/s"), quon::remoting::errCannotConnect);
    // Connect returned before its swaps, so the member was never filled.
    EXPECT_EQ(client.GetRemoteServiceLocator(), nullptr);
  }
  EXPECT_EQ(log, (Log{"tracer released", "factory released"})) << "no Disconnect without a connection";
  const auto errors = ErrorTraces();
  ASSERT_EQ(errors.size(), 1u);
  // The expected text repeats the literal that Connect passes to TraceFailedCheck, spacing
  // included; a change to either must be made in both.
  EXPECT_NE(errors[0].find(
                "(m_factory->CreateRemoteRpc( utils::MakeAnyptr<quon::remoting::ConnectionSettings>"
                "(m_settings), connection.Ref())),(QUON_SUCCEEDED(_result)) failed: result = 0x80020221"),
            std::string::npos)
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with("Cannot create remote rpc")) << errors[0];
}

TEST_F(RemoteClient, FailedRemoteLocatorReleasesTheNewConnectionAtOnce) {
  factory.nextLocatorResult = quon::remoting::errConnectionLost;
  vesk::remote::QuonRemoteClientInitializer client(&root);
  EXPECT_EQ(client.Initialize("/s"), quon::remoting::errConnectionLost);
  // The client is still alive here, so the entry comes from the local reference in Connect. The
  // locator was never handed out and therefore logs nothing.
  EXPECT_EQ(log, (Log{"connection 1 released"}));
  EXPECT_EQ(client.GetRemoteServiceLocator(), nullptr);
  const auto errors = ErrorTraces();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("(connection->GetServiceLocator(remoteSl.Ref()))"), std::string::npos)
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with("Cannot get remote service locator")) << errors[0];
}

TEST_F(RemoteClient, SecondConnectReplacesTheFirstWithoutDisconnecting) {
  vesk::remote::QuonRemoteClientInitializer client(&root);
  ASSERT_EQ(client.Initialize("/s"), 0);
  // Uses the endpoint stored by Initialize.
  ASSERT_EQ(client.Connect(), 0);
  // The replaced pair goes locator first. No "Disconnect" appears, because the client calls it
  // just in its destructor, for the connection it holds then.
  EXPECT_EQ(log, (Log{"connection 1 locator released", "connection 1 released"}));
  EXPECT_EQ(client.GetRemoteServiceLocator(), &factory.connections[1]->locator);

  // Makes the third attempt fail at creation, so `connections` keeps two entries and index 1 is
  // still the one in use.
  factory.result = quon::remoting::errCannotConnect;
  EXPECT_EQ(client.Connect(), quon::remoting::errCannotConnect);
  EXPECT_EQ(client.GetRemoteServiceLocator(), &factory.connections[1]->locator)
      << "a failure keeps the old one";
}

TEST_F(RemoteClient, MissingRootServicesThrowWithTheirTexts) {
  const struct {
    quon::iid_t missing;
    const char16_t* text;
  } cases[] = {{quon::ITracer::IID, u"Cannot get tracer"},
               {quon::remoting::IConnectionFactory::IID, u"Cannot create connection factory"}};
  for (const auto& c : cases) {
    // A fresh locator for each case keeps the failure set for one service from reaching the next
    // case.
    test_support::FakeServiceLocator locator;
    locator.Register(&tracer);
    locator.Register(&factory);
    locator.FailLookup(c.missing, quon::errNotFound);
    try {
      vesk::remote::QuonRemoteClientInitializer client(&locator);
      ADD_FAILURE() << "no exception";
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::errNotFound);
      EXPECT_EQ(std::u16string_view(e.Message().view()), c.text);
    }
    // No destructor runs for a client whose constructor threw, but its members are destroyed. In
    // the second case the tracer had already been obtained, and the zero count shows that it was
    // given back.
    EXPECT_EQ(tracer.References(), 0);
    EXPECT_EQ(factory.references, 0u);
  }
}

}  // namespace
