// The entry road with a stand-in application loader: exit statuses, failure texts and what escapes
// the start-up steps.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/program_entry.h"
#include "quon/result/codes.h"

namespace {

// Runs the program entry with an in-process loader and checks exit status, text on standard error
// and reference balance. The fixture's Run builds an argument vector and the start-up steps, which
// hand this loader to RunProgram. RunApplication then records what it was given and returns or
// throws as the test asked. The recorded fields are overwritten by each run, so checks after a
// loop see only the last one.
class FakeApplicationLoader final : public app_core::IApplicationLoader {
 public:
  // Only counts and never deletes, because the loader is a member of the fixture; a balanced run
  // ends at 0.
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t RunApplication(const app_core::loader::ApplicationParameters* parameters,
                          const app_core::loader::RunOptions* options,
                          const app_core::loader::CoreDumpSettings* dumps,
                          const quon::types::string16_t* reserved,
                          app_core::loader::IApplicationController* controller) override {
    runOptions = *options;
    dumpPattern = dumps->DumpNamePattern.c_str();
    traceFilePresent = parameters->TraceFile.has_value();
    reservedIsNull = reserved == nullptr;
    void* asController = nullptr;
    // A successful query hands out a reference, so it is released at once and only the answer is
    // kept.
    controllerAnswers =
        controller->QueryInterface(app_core::loader::IApplicationController::IID, &asController) == 0;
    if (controllerAnswers) controller->Release();
    // Comes after the recording, so the fields are filled even when the run throws.
    if (fail) fail();
    return result;
  }
  long references = 0;
  result_t result = quon::sOk;
  std::function<void()> fail;
  std::uint32_t runOptions = 0;
  std::string dumpPattern;
  bool traceFilePresent = false, reservedIsNull = false, controllerAnswers = false;
};

class ProgramEntry : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> words = {"velt-control"}) {
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    // The closing null is not counted in argc: one word gives argc 1 and two entries, and no words
    // give argc 0 with a null argv[0].
    argv.push_back(nullptr);
    vesk::control::ProgramSteps steps;
    steps.loadLoader = [this](void** handle, app_core::IApplicationLoader** out) {
      *handle = nullptr;
      if (provide) {
        // The reference belongs to the entry code from here on, which must give it back on
        // success, failure and exception alike.
        loader.AddRef();
        *out = &loader;
      }
      return loadResult;
    };
    steps.makeCoreDumpSettings = [this](app_core::loader::CoreDumpSettings& dumps) {
      if (dumpFailure) dumpFailure();
      dumps.DumpNamePattern = "velt-control_%d_%p.dmp";
    };
    ::testing::internal::CaptureStderr();
    const int status = vesk::control::RunProgram(static_cast<int>(words.size()), argv.data(), steps);
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }

  FakeApplicationLoader loader;
  bool provide = true;
  result_t loadResult = quon::sOk;
  std::function<void()> dumpFailure;
  std::string err;
};

TEST_F(ProgramEntry, LoaderResultBecomesTheExitStatus) {
  const struct {
    std::uint32_t result;
    int status;
    std::string err;
  } cases[] = {
      {0, 0, ""},
      {1, 65, ""},
      {0x2d280041, 64, ""},
      {0x8000004b, 164, "Unknown Error(-2147483573)\n"},
  };
  for (const auto& c : cases) {
    loader.result = static_cast<result_t>(c.result);
    EXPECT_EQ(Run(), c.status) << std::hex << c.result;
    EXPECT_EQ(err, c.err);
  }
  EXPECT_EQ(loader.runOptions, 1u);
  EXPECT_EQ(loader.dumpPattern, "velt-control_%d_%p.dmp");
  EXPECT_TRUE(loader.traceFilePresent);
  EXPECT_TRUE(loader.reservedIsNull);
  EXPECT_TRUE(loader.controllerAnswers);
  EXPECT_EQ(loader.references, 0);
}

// Covers a failure without a loader, success without a loader, and a failure that still delivers
// one. In the last case the status is 1 and the reference must still be released.
TEST_F(ProgramEntry, UnavailableLoaderEndsWithStatusOne) {
  const struct {
    result_t result;
    bool provide;
    std::string err;
  } cases[] = {
      {quon::MakeResult(0x80010100), false, "Unknown Error(-2147417856)\n"},
      {quon::sOk, false, "Unknown Error(0)\n"},
      {quon::MakeResult(0x80000043), true, "Unknown Error(-2147483581)\n"},
  };
  for (const auto& c : cases) {
    loadResult = c.result;
    provide = c.provide;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(loader.references, 0) << "the loader is given back";
  }
}

TEST_F(ProgramEntry, StartupExceptionsAreReportedNotFatal) {
  const struct {
    std::function<void()> thrower;
    bool duringRun;
    std::string err;
  } cases[] = {
      {[] { throw std::runtime_error("cannot read /proc/self/exe"); }, false,
       "Error: cannot read /proc/self/exe\n"},
      {[] { throw std::bad_alloc(); }, true, "Error: std::bad_alloc\n"},
      {[] { throw 1; }, true, "Unknown Error: \n"},
  };
  for (const auto& c : cases) {
    // Exactly one of the two hooks is set per case; clearing the other stops the previous case's
    // thrower from firing again.
    dumpFailure = c.duringRun ? nullptr : c.thrower;
    loader.fail = c.duringRun ? c.thrower : nullptr;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(loader.references, 0);
  }
}

// With argc 0 the entry must not read argv[0] as a program name, yet the application still runs.
TEST_F(ProgramEntry, EmptyArgumentVectorIsNoWords) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_TRUE(loader.controllerAnswers);
}

}  // namespace
