// Service control on both kinds of host, against stand-in tools that record their argument lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "supervisor/service.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;

class ServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / fs::unique_path("service-test-%%%%-%%%%");
    fs::create_directories(dir);
    const char* path = std::getenv("PATH");
    if (path != nullptr) savedPath = path;
  }

  void TearDown() override {
    if (savedPath) setenv("PATH", savedPath->c_str(), 1);
    fs::remove_all(dir);
  }

  // A tool that appends its arguments, each followed by '|', as one line to the call record, then runs
  // `body` (a shell fragment that may exit with a chosen code).
  std::string WriteTool(const std::string& name, const std::string& body = "") {
    const fs::path tool = dir / name;
    std::ofstream(tool.string()) << "#!/bin/sh\nprintf '" << name << "|' >> '" << Calls() << "'\n"
                                 << "printf '%s|' \"$@\" >> '" << Calls() << "'\necho >> '" << Calls()
                                 << "'\n"
                                 << body << "\nexit 0\n";
    chmod(tool.c_str(), 0755);
    return tool.string();
  }

  std::string Calls() const { return (dir / "calls").string(); }

  std::vector<std::string> RecordedCalls() const {
    std::vector<std::string> calls;
    std::ifstream in(Calls());
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }

  // Runs `operation` with the log (descriptor 1) captured and returns the log text.
  static std::string CapturingLog(const std::function<void()>& operation) {
    testing::internal::CaptureStdout();
    try {
      operation();
    } catch (...) {
      testing::internal::GetCapturedStdout();
      throw;
    }
    return testing::internal::GetCapturedStdout();
  }

  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  fs::path dir;
  std::optional<std::string> savedPath;
};

TEST_F(ServiceTest, SystemdEnableAndDisableRunTheSecondCommandOnlyWhenTheProbeCallsForIt) {
  struct Case {
    const char* operation;
    int probeExit;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"enable", 0, {"systemctl|is-enabled|velt.service|"}},
      {"enable", 1, {"systemctl|is-enabled|velt.service|", "systemctl|enable|velt.service|"}},
      {"disable", 0, {"systemctl|is-enabled|velt.service|", "systemctl|disable|velt.service|"}},
      {"disable", 1, {"systemctl|is-enabled|velt.service|"}},
      // An unknown unit.
      {"disable", 4, {"systemctl|is-enabled|velt.service|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " with probe exit " + std::to_string(c.probeExit));
    fs::remove(Calls());
    SystemdService service("velt.service", WriteTool("systemctl", "[ \"$1\" = is-enabled ] && exit " +
                                                                      std::to_string(c.probeExit)));
    const std::string log = CapturingLog([&] {
      if (std::string(c.operation) == "enable") {
        service.Enable();
      } else {
        service.Disable();
      }
    });
    EXPECT_EQ(RecordedCalls(), c.calls);
    EXPECT_EQ(Count(log, "Running "), static_cast<int>(c.calls.size()));
  }
}

TEST_F(ServiceTest, OperationsPassTheirArgumentListsAndKeepTheNameOneArgument) {
  const std::string systemctl = WriteTool("systemctl");
  const std::string service = WriteTool("service");
  const std::string chkconfig = WriteTool("chkconfig");
  SystemdService unit("my unit", systemctl);
  InitService init("my unit", service, chkconfig);
  CapturingLog([&] {
    unit.Start();
    unit.Stop();
    unit.Restart();
    init.Enable();
    init.Disable();
    init.Start();
    init.Stop();
    init.Restart();
  });
  const std::vector<std::string> expected = {
      "systemctl|start|my unit|", "systemctl|stop|my unit|",  "systemctl|try-restart|my unit|",
      "chkconfig|--add|my unit|", "chkconfig|--del|my unit|", "service|my unit|start|",
      "service|my unit|stop|",    "service|my unit|restart|",
  };
  EXPECT_EQ(RecordedCalls(), expected);
}

TEST_F(ServiceTest, FailedCommandThrowsExceptForRestartWhichOnlyLogsIt) {
  const std::string systemctl = WriteTool("systemctl", "exit 5");
  SystemdService unit("velt.service", systemctl);
  try {
    CapturingLog([&] { unit.Stop(); });
    FAIL() << "Stop did not throw";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Cmd: " + systemctl + " stop velt.service failed with exit code 5");
  }
  std::string log;
  EXPECT_NO_THROW(log = CapturingLog([&] { unit.Restart(); }));
  EXPECT_NE(log.find("Cmd: " + systemctl + " try-restart velt.service failed with exit code 5"),
            std::string::npos)
      << log;
}

TEST_F(ServiceTest, EnableThrowsWhenTheEnableCommandFailsButNeverForTheProbe) {
  const std::string systemctl = WriteTool("systemctl", "exit 3");
  SystemdService unit("velt.service", systemctl);
  EXPECT_THROW(CapturingLog([&] { unit.Enable(); }), std::runtime_error);
  EXPECT_NO_THROW(CapturingLog([&] { unit.Disable(); }));
}

TEST_F(ServiceTest, RestartCommandTextNamesTheToolWithoutDirectoryAndRunsNothing) {
  const SystemdService unit("velt.service", WriteTool("systemctl"));
  const InitService init("velt", WriteTool("service"), WriteTool("chkconfig"));
  EXPECT_EQ(unit.GetRestartCommand(), "systemctl restart velt.service");
  EXPECT_EQ(init.GetRestartCommand(), "service velt restart");
  EXPECT_TRUE(RecordedCalls().empty());
}

TEST_F(ServiceTest, MakeServiceResolvesTheToolsOfTheHostKind) {
  WriteTool("systemctl");
  WriteTool("service");
  setenv("PATH", dir.c_str(), 1);
  EXPECT_THROW(
      try { detail::MakeService("velt", false); } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "chkconfig not found");
        throw;
      },
      std::runtime_error);

  WriteTool("chkconfig");
  const std::unique_ptr<Service> init = detail::MakeService("velt", false);
  ASSERT_NE(dynamic_cast<InitService*>(init.get()), nullptr);
  const std::unique_ptr<Service> unit = detail::MakeService("velt.service", true);
  ASSERT_NE(dynamic_cast<SystemdService*>(unit.get()), nullptr);
  CapturingLog([&] {
    init->Start();
    unit->Start();
  });
  const std::vector<std::string> expected = {"service|velt|start|", "systemctl|start|velt.service|"};
  EXPECT_EQ(RecordedCalls(), expected);
}

TEST_F(ServiceTest, MakeServiceOnSystemdNeedsSystemctl) {
  setenv("PATH", dir.c_str(), 1);
  EXPECT_THROW(detail::MakeService("velt.service", true), std::runtime_error);
}

}  // namespace
}  // namespace vesk::supervisor
