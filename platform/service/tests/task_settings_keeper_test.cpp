// Each task's settings and schedule in the service: scan path edits, refusals that change nothing,
// defaults again on reset, and what a later keeper reads back from the task record.
#include "platform/service/task_settings_keeper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app_core/root_services.h"
#include "platform/service/product_settings.h"
#include "platform/service/service_tasks.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/task_settings/task_settings.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

class TaskSettingsKeeperTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterProductSettingsTypes(); }

  TaskSettingsKeeperTest() : tools_(app_core::platform::RootServices::Create({})) {
    task_.id = 10;
    task_.name = "Scan_My_Computer";
    task_.type = "ODS";
  }
  std::unique_ptr<TaskSettingsKeeper> Open() {
    return std::make_unique<TaskSettingsKeeper>(tools_->Locator());
  }

  static std::vector<std::string> Paths(TaskSettingsKeeper& keeper, const ServiceTask& task,
                                        bool exclusions) {
    quon::any_struct_t holder;
    EXPECT_EQ(keeper.Settings(task, holder), quon::sOk);
    const auto& ods = *quon::AnyPtrCast<vesk::settings::OdsTaskSettings>(holder);
    std::vector<std::string> paths;
    const auto collect = [&](const auto& list) {
      for (const auto& area : list) paths.emplace_back(area.AreaPath.data(), area.AreaPath.size());
    };
    if (exclusions)
      collect(ods.ExcludedFromScanScope);
    else
      collect(ods.ScanScope);
    return paths;
  }

  static SettingsChangeList Edits(std::initializer_list<vesk::settings::ScanSettingsChange> edits) {
    SettingsChangeList list;
    list.ScanChanges.emplace();
    for (const auto& edit : edits) list.ScanChanges->push_back(edit);
    return list;
  }

  std::shared_ptr<app_core::platform::RootServices> tools_;
  ServiceTask task_;
};

namespace S = vesk::settings;

TEST_F(TaskSettingsKeeperTest, ScanEditsAddOnceRemoveAndAreReadBackFromTheRecord) {
  {
    auto keeper = Open();
    vesk::ValidationMessages messages;
    EXPECT_EQ(keeper->Change(task_,
                             Edits({{S::kScanTargetPath, S::kScanOperationAdd, "/srv"},
                                    {S::kScanTargetPath, S::kScanOperationAdd, "/srv"},
                                    {S::kScanTargetExclusion, S::kScanOperationAdd, "/srv/tmp"},
                                    {S::kScanTargetPath, S::kScanOperationRemove, "/"}}),
                             messages),
              quon::sOk);
    EXPECT_TRUE(messages.empty());
  }
  auto restarted = Open();
  EXPECT_EQ(Paths(*restarted, task_, false), std::vector<std::string>{"/srv"});
  EXPECT_EQ(Paths(*restarted, task_, true), std::vector<std::string>{"/srv/tmp"});
}

TEST_F(TaskSettingsKeeperTest, ARefusedPartLeavesEverythingAsItWas) {
  auto keeper = Open();
  const auto before = Paths(*keeper, task_, false);
  vesk::ValidationMessages messages;
  SettingsChangeList changes = Edits({{S::kScanTargetPath, S::kScanOperationAdd, "/srv"},
                                      {S::kScanTargetExclusion, S::kScanOperationRemove, "/absent"}});
  changes.Append("ScanPriority", "Low");
  EXPECT_EQ(keeper->Change(task_, changes, messages), quon::MakeResult(0x80000046));
  EXPECT_FALSE(messages.empty());
  EXPECT_EQ(Paths(*keeper, task_, false), before);

  SettingsChangeList missing = Edits({{S::kScanTargetExclusion, S::kScanOperationRemove, "/absent"}});
  messages.clear();
  EXPECT_EQ(keeper->Change(task_, missing, messages), quon::MakeResult(0x80000046));
  EXPECT_EQ(Paths(*keeper, task_, false), before);
}

TEST_F(TaskSettingsKeeperTest, ExcludingTheRootNeedsTheAdministratorsAcceptance) {
  auto keeper = Open();
  vesk::ValidationMessages messages;
  SettingsChangeList root = Edits({{S::kScanTargetExclusion, S::kScanOperationAdd, "/"}});
  EXPECT_EQ(keeper->Change(task_, root, messages), quon::MakeResult(0x2d28004a));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(Paths(*keeper, task_, true).empty());

  root.ServiceFlag = true;
  messages.clear();
  EXPECT_EQ(keeper->Change(task_, root, messages), quon::sOk);
  EXPECT_EQ(Paths(*keeper, task_, true), std::vector<std::string>{"/"});
  // Once accepted, other changes of the task do not ask again.
  SettingsChangeList priority;
  priority.Append("ScanPriority", "Idle");
  EXPECT_EQ(keeper->Change(task_, priority, messages), quon::sOk);
}

TEST_F(TaskSettingsKeeperTest, ResetBringsTheDefaultsBack) {
  auto keeper = Open();
  const auto defaults = Paths(*keeper, task_, false);
  vesk::ValidationMessages messages;
  ASSERT_EQ(keeper->Change(task_, Edits({{S::kScanTargetPath, S::kScanOperationAdd, "/srv"}}), messages),
            quon::sOk);
  ASSERT_EQ(keeper->Reset(task_), quon::sOk);
  EXPECT_EQ(Paths(*keeper, task_, false), defaults);
}

TEST_F(TaskSettingsKeeperTest, ScheduleTakesRuleNamesAndRefusesUnknownOnes) {
  auto keeper = Open();
  vesk::ValidationMessages messages;
  SettingsChangeList daily;
  daily.Append("RuleType", "Daily");
  daily.Append("StartTime", "10:00");
  ASSERT_EQ(keeper->ChangeSchedule(task_, daily, messages), quon::sOk);
  SettingsChangeList never;
  never.Append("RuleType", "Never");
  EXPECT_EQ(keeper->ChangeSchedule(task_, never, messages), quon::MakeResult(0x80000046));
  SettingsChangeList beyond;
  beyond.Append("RuleType", "9");
  EXPECT_EQ(keeper->ChangeSchedule(task_, beyond, messages), quon::MakeResult(0x80000046));

  quon::any_struct_t holder;
  ASSERT_EQ(Open()->Schedule(task_, holder), quon::sOk);
  const auto& schedule = *quon::AnyPtrCast<vesk::TaskSchedule>(holder);
  EXPECT_EQ(schedule.RuleType, 3u);
  EXPECT_EQ(schedule.StartTime, quon::types::string16_t(u"10:00"));
}

TEST_F(TaskSettingsKeeperTest, TypesWithoutSettingsAreRefused) {
  auto keeper = Open();
  ServiceTask antivirus = task_;
  antivirus.id = 2;
  antivirus.type = "AVS";
  quon::any_struct_t holder;
  EXPECT_EQ(keeper->Settings(antivirus, holder), quon::MakeResult(0x80000042));
  EXPECT_EQ(keeper->Reset(antivirus), quon::MakeResult(0x80000042));
}

}  // namespace
}  // namespace service
