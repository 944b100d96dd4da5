// The scenario file and the state file of the service.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/service/scenario.h"
#include "platform/service/service_tasks.h"

namespace {

namespace State = vesk::types::TaskState;
using service::ParseScenario;
using service::Scenario;
using service::ScenarioError;

Scenario Parse(const std::string& text) {
    std::istringstream input(text);
    return ParseScenario(input);
}

const service::ServiceTask* Named(const service::ServiceState& state, const std::string& name) {
    for (const auto& task : state.tasks)
        if (task.name == name) return &task;
    return nullptr;
}

TEST(Scenario, ReadsEveryKindOfStatement) {
    const Scenario scenario = Parse(
        "# comment\n\n"
        "run-time=300\nprogress-step=20\n"
        "task=Nightly_Scan type=ODS id=40 state=Suspended run-time=0\n"
        "task=Update type=Update state=Started\n"
        "TaskManager.Suspend=0x2d280033\n"
        "TaskManager.Start@Update=-2\n");
    EXPECT_EQ(scenario.runTimeMs, 300u);
    EXPECT_EQ(scenario.progressStepMs, 20u);
    EXPECT_EQ(scenario.Injected("TaskManager.Suspend", {}), quon::MakeResult(0x2d280033));
    EXPECT_EQ(scenario.Injected("TaskManager.Start", {"14", "Update"}), -2);
    EXPECT_EQ(scenario.Injected("TaskManager.Start", {"Scan_My_Computer"}), std::nullopt);
    EXPECT_EQ(scenario.Injected("TaskManager.Stop", {"Update"}), std::nullopt);

    const service::ServiceState state = service::InitialState(scenario);
    ASSERT_EQ(state.tasks.size(), 22u);
    const auto* added = Named(state, "Nightly_Scan");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id, 40u);
    EXPECT_EQ(added->state, State::Suspended);
    EXPECT_EQ(added->runTimeMs, 0u);
    const auto* changed = Named(state, "Update");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->state, State::Started);
    EXPECT_EQ(changed->runTimeMs, 300u);
    EXPECT_EQ(Named(state, "File_Threat_Protection")->runTimeMs, 0u);
}

TEST(Scenario, StartsEmptyWithoutThePredefinedTasks) {
    const auto state = service::InitialState(Parse("predefined-tasks=no\ntask=Only type=ODS\n"));
    ASSERT_EQ(state.tasks.size(), 1u);
    EXPECT_EQ(state.tasks[0].id, 1u);
    EXPECT_EQ(state.tasks[0].state, State::Stopped);
}

TEST(Scenario, RefusesWhatItCannotRead) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"run-time\n", "scenario line 1: expected key=value, got 'run-time'"},
        {"\nrun-time=soon\n", "scenario line 2: bad number 'soon'"},
        {"progress-step=0\n", "scenario line 1: progress-step must be positive"},
        {"task=Scan\n", "scenario line 1: task Scan without a type"},
        {"task=Scan type=ODS state=Running\n", "scenario line 1: unknown task state 'Running'"},
        {"task=Scan type=ODS colour=red\n", "scenario line 1: unknown task attribute 'colour'"},
        {"TaskManager.Pause=1\n", "scenario line 1: unknown operation 'TaskManager.Pause'"},
        {"TaskManager.Stop=0x1FFFFFFFF\n", "scenario line 1: bad result code '0x1FFFFFFFF'"},
        {"TaskManager.Stop@=1\n", "scenario line 1: empty task after '@'"},
        {"colour=red\n", "scenario line 1: unknown statement 'colour'"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const ScenarioError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velt-state-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }
    std::string directory_;
};

TEST_F(StateFileTest, KeepsTasksAndSettlesPassingStates) {
    service::ServiceState saved;
    saved.nextEventId = 77;
    saved.tasks = {{1, "Scan With Blanks", "ODS", State::Pausing, 500},
                   {2, "Update", "Update", State::Starting, 0},
                   {3, "Rollback", "Rollback", State::Stopping, 0}};
    ASSERT_TRUE(service::SaveState(directory_, saved));
    struct stat status{};
    ASSERT_EQ(::stat((directory_ + "/starter.state").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const auto loaded = service::LoadState(directory_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->nextEventId, 77u);
    ASSERT_EQ(loaded->tasks.size(), 3u);
    EXPECT_EQ(loaded->tasks[0].name, "Scan With Blanks");
    EXPECT_EQ(loaded->tasks[0].runTimeMs, 500u);
    EXPECT_EQ(loaded->tasks[0].state, State::Suspended);
    EXPECT_EQ(loaded->tasks[1].state, State::Started);
    EXPECT_EQ(loaded->tasks[2].state, State::Stopped);
}

TEST_F(StateFileTest, IgnoresAFileThatIsNotWhole) {
    EXPECT_FALSE(service::LoadState(directory_).has_value());
    service::ServiceState saved;
    saved.tasks = {{1, "Update", "Update", State::Stopped, 0}};
    ASSERT_TRUE(service::SaveState(directory_, saved));
    const std::string path = directory_ + "/starter.state";
    std::string text;
    {
        std::ifstream input(path);
        text.assign(std::istreambuf_iterator<char>(input), {});
    }
    std::ofstream(path, std::ios::trunc) << text.substr(0, text.size() - 4);
    EXPECT_FALSE(service::LoadState(directory_).has_value());
}

}  // namespace
