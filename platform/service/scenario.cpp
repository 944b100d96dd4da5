// Reading the stand-in service's scenario file.
#include "platform/service/scenario.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/service/operation_table.h"

namespace service {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
    throw ScenarioError("scenario line " + std::to_string(line) + ": " + what);
}

std::uint64_t ParseUnsigned(int line, const std::string& text, std::uint64_t limit) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value > limit)
        Fail(line, "bad number '" + text + "'");
    return value;
}

std::uint32_t ParseMilliseconds(int line, const std::string& text) {
    return static_cast<std::uint32_t>(ParseUnsigned(line, text, UINT32_MAX));
}

// Hexadecimal codes are bit patterns ("0x80000046"); decimal ones are signed values.
result_t ParseCode(int line, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        const unsigned long long value = std::strtoull(text.c_str() + 2, &end, 16);
        if (*end != '\0' || errno == ERANGE || value > UINT32_MAX) Fail(line, "bad result code '" + text + "'");
        return static_cast<result_t>(static_cast<std::uint32_t>(value));
    }
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        Fail(line, "bad result code '" + text + "'");
    return static_cast<result_t>(value);
}

bool SplitPair(const std::string& word, std::string& key, std::string& value) {
    const auto equals = word.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    key = word.substr(0, equals);
    value = word.substr(equals + 1);
    return true;
}

ScenarioTask ParseTask(int line, const std::string& name, const std::vector<std::string>& attributes) {
    if (name.empty()) Fail(line, "task without a name");
    ScenarioTask task;
    task.name = name;
    for (const std::string& word : attributes) {
        std::string key, value;
        if (!SplitPair(word, key, value)) Fail(line, "expected key=value, got '" + word + "'");
        if (key == "type") {
            task.type = value;
        } else if (key == "id") {
            task.id = ParseUnsigned(line, value, UINT64_MAX);
        } else if (key == "state") {
            task.state = TaskStateFromName(value);
            if (!task.state) Fail(line, "unknown task state '" + value + "'");
        } else if (key == "run-time") {
            task.runTimeMs = ParseMilliseconds(line, value);
        } else {
            Fail(line, "unknown task attribute '" + key + "'");
        }
    }
    if (task.type.empty()) Fail(line, "task " + name + " without a type");
    return task;
}

InjectedResult ParseInjection(int line, const std::string& key, const std::string& value) {
    InjectedResult injected;
    const auto at = key.find('@');
    injected.operation = key.substr(0, at);
    if (at != std::string::npos) {
        injected.task = key.substr(at + 1);
        if (injected.task.empty()) Fail(line, "empty task after '@'");
    }
    if (!IsServiceOperation(injected.operation))
        Fail(line, "unknown operation '" + injected.operation + "'");
    injected.code = ParseCode(line, value);
    return injected;
}

void ParseStatement(int line, const std::vector<std::string>& words, Scenario& scenario) {
    std::string key, value;
    if (!SplitPair(words[0], key, value)) Fail(line, "expected key=value, got '" + words[0] + "'");
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (key == "task") {
        scenario.tasks.push_back(ParseTask(line, value, rest));
        return;
    }
    if (!rest.empty()) Fail(line, "unexpected '" + rest[0] + "'");
    if (key == "predefined-tasks") {
        if (value != "yes" && value != "no") Fail(line, "predefined-tasks takes yes or no");
        scenario.predefinedTasks = value == "yes";
    } else if (key == "run-time") {
        scenario.runTimeMs = ParseMilliseconds(line, value);
    } else if (key == "progress-step") {
        scenario.progressStepMs = ParseMilliseconds(line, value);
        if (scenario.progressStepMs == 0) Fail(line, "progress-step must be positive");
    } else if (key.find('.') != std::string::npos) {
        scenario.results.push_back(ParseInjection(line, key, value));
    } else {
        Fail(line, "unknown statement '" + key + "'");
    }
}

}  // namespace

std::optional<result_t> Scenario::Injected(const std::string& operation,
                                           const std::vector<std::string>& taskNames) const {
    for (const InjectedResult& injected : results) {
        if (injected.operation != operation) continue;
        if (injected.task.empty() ||
            std::find(taskNames.begin(), taskNames.end(), injected.task) != taskNames.end())
            return injected.code;
    }
    return std::nullopt;
}

Scenario ParseScenario(std::istream& input) {
    Scenario scenario;
    std::string text;
    for (int line = 1; std::getline(input, text); ++line) {
        std::istringstream words(text);
        const std::vector<std::string> split{std::istream_iterator<std::string>(words),
                                             std::istream_iterator<std::string>()};
        if (split.empty() || split[0][0] == '#') continue;
        ParseStatement(line, split, scenario);
    }
    return scenario;
}

Scenario LoadScenario(const std::string& path) {
    std::ifstream input(path);
    if (!input) throw ScenarioError("cannot open scenario " + path);
    return ParseScenario(input);
}

std::optional<vesk::types::TaskState::Type> TaskStateFromName(const std::string& name) {
    for (const auto& row : vesk::types::TaskState::Names)
        if (name == row.name) return static_cast<vesk::types::TaskState::Type>(row.value);
    return std::nullopt;
}

const char* TaskStateName(vesk::types::TaskState::Type state) {
    for (const auto& row : vesk::types::TaskState::Names)
        if (static_cast<std::int32_t>(state) == row.value) return row.name;
    return "Unknown";
}

}  // namespace service
