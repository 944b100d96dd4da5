// The task settings change: what it sends for each source, how the service's two codes combine into
// warnings and refusals, and that secrets never reach the trace; the import's policy gate.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/import_settings.h"
#include "remote_actions/set_app_settings.h"
#include "remote_actions/set_settings.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

constexpr Msg kSomeReason = 39;  // "Could not parse provided settings"

struct SentChange {
  std::int32_t target;
  std::int32_t operation;
  std::string value;
  bool operator==(const SentChange&) const = default;
};

class SettingsTaskManager : public testing::FakeTaskManager {
 public:
  result_t SetDefaultSettings(const quon::types::string16_t& task, OptionalTaskDetail&) override {
    calls += " SetDefaultSettings";
    lastTask.assign(task.data(), task.size());
    return operationResult;
  }
  result_t SetSettings(const quon::types::string16_t&, const settings::SettingsChangeList& changes,
                       SettingsValidationResult& validation, OptionalTaskDetail&) override {
    calls += " SetSettings";
    accept = changes.ServiceFlag;
    fromFile = changes.ReplaceNested;
    keys.clear();
    for (const auto& item : changes.Items) keys.emplace_back(item.Key.data(), item.Key.size());
    scan.clear();
    hadScanList = changes.ScanChanges.has_value();
    if (hadScanList)
      for (const auto& change : *changes.ScanChanges)
        scan.push_back(
            {change.Target, change.Operation, std::string(change.Value.data(), change.Value.size())});
    validation.result = validationResult;
    if (validationResult != 0) validation.messages.push_back(TrMessage(kSomeReason));
    return operationResult;
  }

  result_t validationResult = 0;
  result_t operationResult = 0;
  bool accept = false;
  bool fromFile = false;
  bool hadScanList = false;
  std::vector<std::string> keys;
  std::vector<SentChange> scan;
};

struct Fixture {
  Fixture(const char16_t* type = u"ODS") {
    env.locator.Register<IVeskTaskManager>(&tasks);
    tasks.info.name = quon::types::string16_t(u"Scan_My_Computer");
    tasks.info.type = quon::types::string16_t(type);
  }

  CommandResult Run(const std::string& task, settings::SettingsChangeList list,
                    ScanSettingsSubActions edits = {}, bool reset = false, bool accept = false,
                    const std::string& file = "") {
    const quon::objptr_t<IAction> action =
        MakeSetSettingsAction(&env.locator, task, file, reset, accept, false, list, edits);
    return action->Exec(&env.locator);
  }

  ActionEnvironment env;
  SettingsTaskManager tasks;
};

settings::SettingsChangeList Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  settings::SettingsChangeList list;
  for (const auto& [key, value] : pairs) list.Append(key, value);
  return list;
}

TEST(SetSettingsTest, SendsSubActionsInOptionNameOrderWithDuplicatesKept) {
  Fixture f;
  const ScanSettingsSubActions edits{{"--add-path", "/a"},
                                     {"--add-exclusion", "/b"},
                                     {"--del-path", "/c"},
                                     {"--add-path", "/d"},
                                     {"--add-path", "/a"}};
  EXPECT_EQ(f.Run("5", {}, edits).code, 0);
  ASSERT_TRUE(f.tasks.hadScanList);
  const std::vector<SentChange> expected = {
      {2, 1, "/b"}, {1, 1, "/a"}, {1, 1, "/d"}, {1, 1, "/a"}, {1, 2, "/c"}};
  EXPECT_EQ(f.tasks.scan, expected);
  EXPECT_EQ(f.tasks.lastTask, u"5");
}

TEST(SetSettingsTest, RefusesTaskTypesItCannotChange) {
  Fixture rollback(u"Rollback");
  try {
    rollback.Run("Rollback", {}, {}, true);
    FAIL() << "no refusal";
  } catch (const InvalidSettingsException& error) {
    EXPECT_STREQ(error.what(), "Not supported for the task type 'Rollback'");
  }
  EXPECT_EQ(rollback.tasks.calls, "GetTaskInfo");

  Fixture firewall(u"Firewall");
  try {
    firewall.Run("12", {}, {{"--del-path", "/x"}, {"--add-exclusion", "/y"}});
    FAIL() << "no refusal";
  } catch (const InvalidSettingsException& error) {
    EXPECT_STREQ(error.what(), "Could not apply '--add-exclusion' to the task 'Scan_My_Computer'");
  }
}

TEST(SetSettingsTest, EmptyCommandSendsEmptyListWithTheAcceptFlag) {
  Fixture f;
  f.Run("ODS", {}, {}, false, true);
  EXPECT_EQ(f.tasks.calls, "GetTaskInfo SetSettings");
  EXPECT_TRUE(f.tasks.keys.empty());
  EXPECT_FALSE(f.tasks.hadScanList);
  EXPECT_TRUE(f.tasks.accept);
}

TEST(SetSettingsTest, ResetSendsNothingOfTheList) {
  Fixture f;
  EXPECT_EQ(f.Run("ODS", Pairs({{"a", "1"}}), {}, true).code, 0);
  EXPECT_EQ(f.tasks.calls, "GetTaskInfo SetDefaultSettings");
}

TEST(SetSettingsTest, CombinesValidationAndOperationCodes) {
  struct Case {
    result_t validation;
    result_t operation;
    const char* text;  // the result text, or the exception's message
    const char* exception;
  } cases[] = {
      {1, quon::MakeResult(0x2d280001),
       "Warning: Could not parse provided settings\nWarning: 'BackupFolder' configuration option has been "
       "changed. "
       "Restart the application to apply new settings.",
       ""},
      {0, quon::MakeResult(0x2d280001),
       "Warning: 'BackupFolder' configuration option has been changed. Restart the application to apply new "
       "settings.",
       ""},
      {quon::MakeResult(0x2d28004a), 0, "Could not parse provided settings", "accept"},
      {quon::MakeResult(0xad280003), 0, "Could not parse provided settings", "policy"},
      {quon::MakeResult(0x80000046), 0, "Could not parse provided settings", "invalid"},
      {0, quon::MakeResult(0xad280003), "Specifying 'ODS' task settings is blocked by policy", "task policy"},
      {0, quon::MakeResult(0xa6410008), "Settings can be changed only for stopped tasks", "state"},
      // Not a missing task here: the task was found a moment before.
      {0, quon::MakeResult(0x80000042), "Unknown Error(-2147483582)", "result"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.tasks.validationResult = c.validation;
    f.tasks.operationResult = c.operation;
    std::string outcome, message;
    try {
      const CommandResult result = f.Run("ODS", Pairs({{"a", "1"}}));
      EXPECT_EQ(result.code, 0);
      message = result.text;
    } catch (const ExplicitAcceptRequiredException& e) {
      outcome = "accept", message = e.what();
    } catch (const SettingsBlockedByPolicyException& e) {
      outcome = "policy", message = e.what();
    } catch (const TaskBlockedByPolicyException& e) {
      outcome = "task policy", message = e.what();
    } catch (const InvalidSettingsException& e) {
      outcome = "invalid", message = e.what();
    } catch (const InvalidTaskStateException& e) {
      outcome = "state", message = e.what();
    } catch (const ActionInvalidResultException& e) {
      outcome = "result", message = e.what();
      EXPECT_EQ(e.Code(), c.operation);
    }
    EXPECT_EQ(outcome, c.exception) << std::hex << c.validation << " " << c.operation;
    EXPECT_EQ(message, c.text) << std::hex << c.validation << " " << c.operation;
  }
}

TEST(SetSettingsTest, TracesSecretValuesMasked) {
  Fixture f;
  f.Run("ODS", Pairs({{"Proxy.Password", "hunter2"}, {"Level", "High"}}));
  std::string all;
  for (const std::string& record : f.env.tracer.Records()) all += record + "\n";
  EXPECT_EQ(all.find("hunter2"), std::string::npos);
  EXPECT_NE(all.find("Proxy.Password = ***"), std::string::npos);
  EXPECT_NE(all.find("Level = High"), std::string::npos);
}

TEST(SetSettingsTest, UnreadableFileSendsNothing) {
  Fixture f;
  char directory[] = "/tmp/set_settings_XXXXXX";
  ASSERT_NE(::mkdtemp(directory), nullptr);
  const std::string file = std::string(directory) + "/locked.ini";
  std::ofstream(file) << "[Scan]\nLevel=High\n";
  ::chmod(file.c_str(), 0);
  const bool root = ::geteuid() == 0;
  if (!root) {
    EXPECT_THROW(f.Run("ODS", Pairs({{"a", "1"}}), {}, false, false, file), InvalidSettingsException);
    EXPECT_EQ(f.tasks.calls, "GetTaskInfo");
  }
  try {
    f.Run("ODS", {}, {}, false, false, directory);
    FAIL() << "a directory was read";
  } catch (const InvalidSettingsException& error) {
    EXPECT_STREQ(error.what(), "File does not exist");
  }
  std::remove(file.c_str());
  ::rmdir(directory);
}

class FakeAppSettings : public IAppSettingsHandler {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t GetAppSettings(quon::any_struct_t&) override { return quon::errNotImplemented; }
  result_t SetAppSettings(const settings::SettingsChangeList& changes, ValidationMessages&,
                          SetAppSettingsOptions* options) override {
    type = changes.TypeId;
    accepted = options && options->acceptHvnStatement;
    return result;
  }
  result_t result = 0;
  quon::types::serid_t type = 0;
  bool accepted = false;
};

TEST(SetAppSettingsTest, MapsAccessAndStatementRefusals) {
  ActionEnvironment env;
  FakeAppSettings handler;
  env.locator.Register<IAppSettingsHandler>(&handler);
  const auto run = [&](bool accept) {
    settings::SettingsChangeList list;
    list.Append("UseHVN", "Basic");
    return MakeSetAppSettingsAction(&env.locator, "", accept, list, false)->Exec(&env.locator);
  };

  handler.result = quon::errAccessDenied;
  try {
    run(false);
    FAIL() << "no refusal";
  } catch (const ActionInvalidResultException& error) {
    EXPECT_EQ(error.Code(), quon::errAccessDenied);
    EXPECT_STREQ(error.what(), "Unknown Error(-2147483579)");
  }
  EXPECT_EQ(handler.type, 0x6009a125u);

  handler.result = quon::MakeResult(0xad280009);
  try {
    run(true);
    FAIL() << "no refusal";
  } catch (const HvnNotAcceptedException& error) {
    EXPECT_NE(std::string(error.what()).find("'/opt/quillmark/velt/doc/hvn_license.en'"), std::string::npos);
  }
  EXPECT_TRUE(handler.accepted);

  handler.result = 1;
  EXPECT_EQ(run(false).code, 1);
}

class FakePolicy : public IPolicyManager {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t IsUnderPolicy() override { return answer; }
  result_t answer = 1;
};

TEST(ImportSettingsTest, PolicyRefusesBeforeTheFileAndAFailedCheckLetsItThrough) {
  ActionEnvironment env;
  FakePolicy policy;
  env.locator.Register<IPolicyManager>(&policy);
  policy.answer = 0;
  const CommandResult refused = MakeImportSettingsAction(&env.locator, "/no/such/file")->Exec(&env.locator);
  EXPECT_EQ(refused.code, quon::MakeResult(0x2d280045));
  EXPECT_EQ(refused.text, "Operation is prohibited by policy");
  EXPECT_EQ(env.locator.Lookups(IProductSettings::IID), 0);

  // A failed check proceeds to the product settings, which this locator lacks.
  policy.answer = quon::errUnexpected;
  EXPECT_THROW(MakeImportSettingsAction(&env.locator, "/no/such/file")->Exec(&env.locator),
               quon::CheckResultFailedException);
  EXPECT_EQ(env.locator.Lookups(IProductSettings::IID), 1);
}

}  // namespace
}  // namespace vesk::remote_actions
