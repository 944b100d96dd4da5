// The application controller's run against fakes of the infrastructure loader, the transport, the
// command lookup and the action, and the catch table that maps every command error.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "control/tests/temp_tree.h"
#include "control/trovex_control.h"
#include "quon/exceptions/exceptions.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_registration.h"
#include "quon/services/transport.h"
#include "remote/tests/fake_transport.h"
#include "remote_actions/command_exceptions.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/service_manager/tests/fake_infrastructure_loader.h"
#include "vesk_common/tools/arguments.h"

namespace {

using namespace vesk::remote_actions;
using Log = std::vector<std::string>;
using vesk::control::testing::TempTree;

constexpr char kVersion[] = "<PRODUCT> 11.3.0";

// Members that ignore their reference count: the test owns every fake.
#define FAKE_OBJECT_BASICS                                  \
  std::uint32_t AddRef() override { return ++references; }  \
  std::uint32_t Release() override { return --references; } \
  long references = 0;

class FakeTransport final : public quon::remoting::ITransport, public quon::remoting::ITransportControl {
 public:
  explicit FakeTransport(Log& log) : log_(log) {}
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t iid, void** object) override {
    if (iid != ITransportControl::IID || refuseControl) return quon::errInterfaceNotSupported;
    AddRef();
    *object = static_cast<ITransportControl*>(this);
    return quon::sOk;
  }
  result_t Shutdown() override {
    log_.push_back("Shutdown");
    return quon::sOk;
  }
  long references = 0;
  bool refuseControl = false;

 private:
  Log& log_;
};

// Counts the module lists velt-control registers at start-up.
class FakeRegistrar final : public quon::ISerializableTypeRegistrar {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t RegisterTypes(const quon::SerObjTypeInfo* const*, std::uint32_t) override {
    ++lists;
    return quon::sOk;
  }
  long references = 0;
  int lists = 0;
};

class FakeReporter final : public app_core::loader::IApplicationStateReporter {
 public:
  FAKE_OBJECT_BASICS
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t StateChanged(app_core::loader::application_state::type state, std::uint32_t timeout,
                        app_core::loader::application_control_code::type code, result_t result) override {
    calls.push_back({state, timeout, code, result});
    return answer;
  }
  struct Call {
    std::uint32_t state, timeout, code;
    result_t result;
  };
  std::vector<Call> calls;
  result_t answer = quon::sOk;
};

class FakeAction final : public IAction {
 public:
  FAKE_OBJECT_BASICS
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  vesk::CommandResult Exec(quon::IServiceLocator* remote) override {
    executedWith = remote;
    if (fail) fail();
    return result;
  }
  quon::IServiceLocator* executedWith = nullptr;
  std::function<void()> fail;
  vesk::CommandResult result;
};

class FakeParser final : public IParser {
 public:
  FAKE_OBJECT_BASICS
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  quon::objptr_t<IAction> Parse() const override {
    if (fail) fail();
    return quon::objptr_t<IAction>(action);
  }
  FakeAction* action = nullptr;
  std::function<void()> fail;
};

class ControllerRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root.Register(&tracer);
    auto* asTransport = static_cast<quon::remoting::ITransport*>(&transport);
    root.Register(quon::remoting::ITransport::IID, asTransport, asTransport);
    root.Register(&factory);
    root.Register(&registrar);
    loader.root = &root;
    parser.action = &action;
  }

  result_t Run(std::vector<std::string> words) {
    words_ = std::move(words);
    argv_.clear();
    for (auto& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    auto lookup = [this](quon::IServiceLocator*, int argc, char** argv, vesk::control::CommandEntry& entry) {
      seenWords.assign(argv, argv + argc);
      entry.name = "--start-task";
      if (lookupFailure) lookupFailure();
      return quon::intrusive_ptr<IParser>(&parser);
    };
    const quon::objptr_t<vesk::control::TrovexControl> controller(new vesk::control::TrovexControl(
        &environment, static_cast<int>(words_.size()), argv_.data(), lookup));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const result_t result = controller->Run(&loader, &reporter);
    out = ::testing::internal::GetCapturedStdout();
    err = ::testing::internal::GetCapturedStderr();
    return result;
  }

  void ExpectAllReleased() {
    EXPECT_EQ(tracer.References(), 0);
    EXPECT_EQ(root.References(), 0);
    EXPECT_EQ(transport.references, 0);
    EXPECT_EQ(factory.references, 0u);
    EXPECT_EQ(parser.references, 0);
    EXPECT_EQ(action.references, 0);
    EXPECT_EQ(registrar.references, 0);
  }

  vesk::control::ProductEnvironment environment;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator root;
  vesk::testing::FakeInfrastructureLoader loader;
  FakeTransport transport{loader.log};
  vesk::testing::FakeFactory factory{loader.log};
  FakeRegistrar registrar;
  FakeReporter reporter;
  FakeParser parser;
  FakeAction action;
  std::function<void()> lookupFailure;
  std::vector<std::string> seenWords;
  std::string out, err;

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

TEST_F(ControllerRun, RunsTheCommandAndTearsDownInReverseOrder) {
  action.result = {"Task started", 0};
  EXPECT_EQ(Run({"--start-task", "7"}), 0);
  EXPECT_EQ(out, "Task started\n");
  EXPECT_EQ(err, "");
  ASSERT_EQ(reporter.calls.size(), 1u);
  EXPECT_EQ(reporter.calls[0].state, 0u);
  EXPECT_EQ(reporter.calls[0].timeout, 1000u);
  EXPECT_EQ(reporter.calls[0].code, 0u);
  EXPECT_EQ(reporter.calls[0].result, 0);
  EXPECT_EQ(seenWords, (Log{"--start-task", "7"}));
  EXPECT_EQ(factory.seenEndpoint, "/var/run/bl4control");
  ASSERT_EQ(factory.connections.size(), 1u);
  EXPECT_EQ(action.executedWith, &factory.connections[0]->locator);
  EXPECT_EQ(loader.log,
            (Log{"GetRootServiceLocator", "InitServiceManager", "Disconnect", "connection 1 locator released",
                 "connection 1 released", "factory released", "Shutdown", "DeinitServiceManager"}));
  EXPECT_EQ(loader.serviceManager.flags, 2u);
  EXPECT_GE(registrar.lists, 1);
  const std::string traces = tracer.Joined();
  EXPECT_NE(traces.find("cmd: --start-task 7 "), std::string::npos) << traces;
  EXPECT_NE(traces.find("service initializer settings:\n/opt/quillmark/velt/lib64/\n"
                        "/var/opt/quillmark/velt/private/storage/kvdb-user/\nvelt-control_settings.kvdb\n"
                        "velt-control_storage.kvdb\nvelt-control.qsm\n"),
            std::string::npos)
      << traces;
  ExpectAllReleased();
}

TEST_F(ControllerRun, CommandLineTraceHidesProxyCredentials) {
  EXPECT_EQ(Run({"--set-app-settings", "Proxy=http://user:secret@proxy:3128"}), 0);
  const std::string traces = tracer.Joined();
  EXPECT_EQ(traces.find("secret"), std::string::npos) << traces;
  EXPECT_NE(traces.find("cmd: --set-app-settings "), std::string::npos) << traces;
}

TEST_F(ControllerRun, NoWordsReachTheLookupAsNone) {
  lookupFailure = [] { throw CommandHelpException("usage"); };
  EXPECT_EQ(Run({}), 0);
  EXPECT_TRUE(seenWords.empty());
  EXPECT_EQ(out, "Command Help: usage\n");
  EXPECT_TRUE(factory.connections.empty()) << "help needs no service";
}

TEST_F(ControllerRun, ResultTextGoesToTheStreamOfItsCode) {
  const struct {
    std::string text;
    result_t code;
    std::string out, err;
    result_t result;
  } cases[] = {
      {"done\n", 0, "done\n", "", 0},
      {"partly", 0x2d280049, "partly\n", "", 0x2d280049},
      {"failed", quon::errNotFound, "", "failed\n", 0x2d280042},
      {"", quon::errNotFound, "", "", quon::errNotFound},
  };
  for (const auto& c : cases) {
    action.result = {c.text, c.code};
    EXPECT_EQ(Run({"--x"}), c.result) << c.text;
    EXPECT_EQ(out, c.out) << c.text;
    EXPECT_EQ(err, c.err) << c.text;
  }
}

TEST_F(ControllerRun, EarlyFailuresReturnTheirCodeSilently) {
  const result_t failure = quon::MakeResult(0x8000004c);
  const struct {
    const char* name;
    std::function<void()> arrange;
    Log log;
  } cases[] = {
      {"reporter", [&] { reporter.answer = failure; }, {}},
      {"root locator", [&] { loader.rootResult = failure; }, {"GetRootServiceLocator"}},
      {"service manager",
       [&] { loader.serviceManagerResult = failure; },
       {"GetRootServiceLocator", "InitServiceManager"}},
  };
  for (const auto& c : cases) {
    loader.log.clear();
    reporter.answer = loader.rootResult = loader.serviceManagerResult = quon::sOk;
    c.arrange();
    EXPECT_EQ(Run({"--x"}), failure) << c.name;
    EXPECT_EQ(out + err, "") << c.name;
    EXPECT_EQ(loader.log, c.log) << c.name;
    EXPECT_EQ(root.Lookups(quon::remoting::ITransport::IID), 0) << c.name;
    ExpectAllReleased();
  }
}

TEST_F(ControllerRun, MissingTransportIsReportedAndTheServiceManagerStopped) {
  transport.refuseControl = true;
  EXPECT_EQ(Run({"--x"}), quon::MakeResult(0x8000004b));
  EXPECT_EQ(err, "Error: Cannot initialize transport\n");
  EXPECT_EQ(loader.log, (Log{"GetRootServiceLocator", "InitServiceManager", "DeinitServiceManager"}));
  ExpectAllReleased();
}

TEST_F(ControllerRun, ParserErrorsAreReportedBeforeAnyConnection) {
  parser.fail = [] { throw InvalidSyntaxException("--bogus"); };
  EXPECT_EQ(Run({"--start-task", "--bogus"}), 0x2d280002);
  EXPECT_EQ(err, "Invalid syntax: --bogus\n");
  EXPECT_TRUE(factory.connections.empty());
  EXPECT_EQ(loader.log.back(), "DeinitServiceManager");
  ExpectAllReleased();
}

TEST_F(ControllerRun, ActionExceptionsReleaseTheConnectionBeforeTheMessage) {
  action.fail = [] {
    throw quon::CheckResultFailedException(__FILE__, __LINE__, quon::remoting::errConnectionLost);
  };
  EXPECT_EQ(Run({"--start-task", "1"}), 0x2d280042);
  EXPECT_EQ(err, std::string("Connection to ") + kVersion + " has been lost\n");
  EXPECT_EQ(loader.log.back(), "DeinitServiceManager");
  ExpectAllReleased();
}

TEST_F(ControllerRun, RefusedConnectionWithSafeFilesNamesTheProduct) {
  factory.result = quon::remoting::errCannotConnect;
  const result_t result = Run({"--start-task", "1"});
  // The build tree may lie below a directory that others can write; then that directory is named.
  if (result == 0x2d28004d) {
    EXPECT_NE(err.find("Connection refused. Invalid user permissions for "), std::string::npos) << err;
    GTEST_SKIP() << "test binary lies in an unsafe tree: " << err;
  }
  EXPECT_EQ(result, 0x2d280041);
  EXPECT_EQ(err, std::string("Could not connect to '") + kVersion + "'\n");
  EXPECT_EQ(action.executedWith, nullptr);
  ExpectAllReleased();
}

TEST_F(ControllerRun, AcceptedLocaleSetsUpTheTranslatorWithoutBreakingTheRun) {
  environment.LocaleAccepted = true;
  environment.Locale = "de_DE.UTF-8";
  action.result = {"ok", 0};
  EXPECT_EQ(Run({"--x"}), 0);
  EXPECT_EQ(out, "ok\n");
}

// The exception in flight as the controller reports it.
struct Reported {
  std::string out, err;
  result_t result;
};

Reported ReportThrown(const std::function<void()>& thrower, quon::ITracer* tracer = nullptr) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  result_t result = 0;
  try {
    thrower();
  } catch (...) {
    result = vesk::control::ReportCommandException("--start-task", kVersion, tracer);
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  return {out, ::testing::internal::GetCapturedStderr(), result};
}

TEST(CatchTable, MapsEachErrorToItsMessageStreamAndCode) {
  const std::string forbidden =
      "Forbidden command: you do not have enough rights to execute '--start-task' command\n";
  const struct {
    const char* name;
    std::function<void()> thrower;
    std::string text;
    bool toStdout;
    std::uint32_t result;
  } cases[] = {
      {"unknown", [] { throw CommandNotSupportedException("--foo"); }, "Unknown command: --foo\n", false, 1},
      {"syntax", [] { throw InvalidSyntaxException("bad"); }, "Invalid syntax: bad\n", false, 0x2d280002},
      {"key-value", [] { throw vesk::tools::InvalidKeyValueException("word"); },
       "Invalid syntax: Not a key-value pair: word\n", false, 0x2d280002},
      {"path", [] { throw InvalidPathException("Invalid path: x"); }, "Invalid path: x\n", false, 0x2d280002},
      {"task id", [] { throw InvalidTaskIdentifierException("0x"); }, "Invalid task ID: 0x\n", false,
       0x2d280002},
      {"missing", [] { throw MissingRequiredParameter("--task"); }, "Missing required argument: --task\n",
       false, 0x2d280002},
      {"settings policy", [] { throw SettingsBlockedByPolicyException("locked"); },
       "Settings error: locked\n", false, 0x2d280045},
      {"task policy", [] { throw TaskBlockedByPolicyException("locked"); }, "Task error: locked\n", false,
       0x2d280045},
      {"task", [] { throw TaskManagementException("busy"); }, "Task error: busy\n", false, 1},
      {"settings", [] { throw InvalidSettingsException("s"); }, "Settings error: s\n", false, 0x2d280003},
      {"schedule", [] { throw InvalidScheduleException("s"); }, "Settings error: s\n", false, 0x2d280003},
      {"internal", [] { throw InternalQuonException("Cannot create instance", quon::errNotImplemented); },
       "Unknown Error(0x80000043)\n", false, 0x80000043},
      {"ambiguous", [] { throw AmbiguousSyntaxException("list"); }, "Ambiguous command: list\n", false,
       0x2d280002},
      {"task state", [] { throw InvalidTaskStateException("stopped"); }, "Task error: stopped\n", false,
       0x2d280047},
      {"hvn", [] { throw HvnNotAcceptedException("h"); }, "h\n", false, 0x2d280048},
      {"unsupported", [] { throw UnsupportedProductFunctionException("u"); }, "u\n", false, 0x2d280042},
      {"accept", [] { throw ExplicitAcceptRequiredException("e"); }, "e\n", false, 0x2d28004a},
      {"help", [] { throw CommandHelpException("usage"); }, "Command Help: usage\n", true, 0},
      {"no user", [] { throw UserNotFoundException("x"); }, "User not found\n", true, 1},
      {"revoke", [] { throw RevokeProhibitedException("x"); },
       "Revoking administrator privileges from yourself is not allowed\n", true, 1},
      {"refused result", [] { throw ActionInvalidResultException("x", quon::errAccessDenied); }, forbidden,
       false, 1},
      {"other result", [] { throw ActionInvalidResultException("Cannot do", quon::errNotFound); },
       "Error: Cannot do: Unknown Error(0x8000004c)\n", false, 0x8000004c},
      {"framework refused", [] { throw quon::CheckResultFailedException("f", 1, quon::errAccessDenied); },
       forbidden, false, 1},
      {"connection lost",
       [] { throw quon::ResultCodeException("f", 1, quon::remoting::errConnectionLost, u"lost"); },
       std::string("Connection to ") + kVersion + " has been lost\n", false, 0x2d280042},
      {"framework", [] { throw quon::CheckResultFailedException("f", 1, quon::errNotFound); },
       "System Error: 0x8000004c\n", false, 0x8000004b},
      {"bad cast", [] { throw std::bad_cast(); }, "Error: Invalid characters in the input data\n", false, 1},
      {"standard", [] { throw std::runtime_error("Cannot initialize transport"); },
       "Error: Cannot initialize transport\n", false, 0x8000004b},
      {"anything", [] { throw 5; }, "Unknown Error: \n", false, 0x8000004b},
  };
  for (const auto& c : cases) {
    const Reported reported = ReportThrown(c.thrower);
    EXPECT_EQ(c.toStdout ? reported.out : reported.err, c.text) << c.name;
    EXPECT_EQ(c.toStdout ? reported.err : reported.out, "") << c.name;
    EXPECT_EQ(static_cast<std::uint32_t>(reported.result), c.result) << c.name;
  }
}

TEST(CatchTable, InternalErrorsAreTracedWithTheirCode) {
  test_support::RecordingTracer tracer;
  ReportThrown([] { throw InternalQuonException("Cannot create instance", quon::errNotImplemented); },
               &tracer);
  ReportThrown([] { throw quon::CheckResultFailedException("f", 1, quon::errNotFound); }, &tracer);
  const auto records = tracer.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].starts_with("Internal server error:Cannot create instance code:0x80000043"))
      << records[0];
  EXPECT_TRUE(records[1].starts_with("Internal server error:")) << records[1];
  EXPECT_NE(records[1].find("0x8000004c"), std::string::npos) << records[1];
}

TEST(InsecurePath, NamesTheFirstComponentOthersCouldChange) {
  // The shared temporary directory is writable by everyone, so the tree goes where the test runs.
  TempTree tree(std::filesystem::current_path());
  const std::string safe = tree.Path("safe");
  const std::string open = tree.Path("open");
  std::filesystem::create_directories(safe + "/bin");
  std::filesystem::create_directories(open + "/bin");
  chmod(tree.Path().c_str(), 0755);
  chmod(open.c_str(), 0775);
  // Every case below the temporary tree needs a safe way up to the root.
  const std::string above = vesk::control::FindInsecurePathComponent(tree.Path());
  if (getuid() != 0 || !above.empty()) GTEST_SKIP() << "needs root and a safe temporary directory: " << above;

  EXPECT_EQ(vesk::control::FindInsecurePathComponent(""), "");
  EXPECT_EQ(vesk::control::FindInsecurePathComponent("relative/path"), "relative/path");
  EXPECT_EQ(vesk::control::FindInsecurePathComponent("/"), "");
  EXPECT_EQ(vesk::control::FindInsecurePathComponent(safe + "/bin"), "");
  EXPECT_EQ(vesk::control::FindInsecurePathComponent(open + "/bin"), open);
  EXPECT_EQ(vesk::control::FindInsecurePathComponent(safe + "/missing"), safe + "/missing");
  ASSERT_EQ(chown((safe + "/bin").c_str(), 1000, 1000), 0);
  EXPECT_EQ(vesk::control::FindInsecurePathComponent(safe + "/bin"), safe + "/bin");
}

}  // namespace
