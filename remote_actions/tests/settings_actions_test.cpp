// The settings and scan actions' builders: what they hand over and the setters' traces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "remote_actions/get_schedule.h"
#include "remote_actions/set_settings.h"
#include "remote_actions/tests/action_environment.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

TEST(SettingsActionsTest, BuildersTakeTheContainersOverAndTraceEachSetter) {
  ActionEnvironment env;
  settings::SettingsChangeList list;
  list.Append("a", "1");
  ScanSettingsSubActions edits{{"--add-path", "/a"}};
  const quon::objptr_t<IAction> action =
      MakeSetSettingsAction(&env.locator, "T", "f.ini", true, false, true, list, edits);

  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(edits.empty());
  const auto* set = dynamic_cast<SetSettings*>(action.Get());
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetChanges().Items.size(), 1u);
  EXPECT_EQ(set->GetSubActions().size(), 1u);
  EXPECT_TRUE(set->GetResetToDefault());
  EXPECT_FALSE(set->GetAccept());
  EXPECT_TRUE(set->GetJson());

  const std::vector<std::string> expected = {
      "void vesk::remote_actions::SetSettings::SetTask(const string16_t&)",
      "void vesk::remote_actions::SetSettings::SetFile(const string&)",
      "void vesk::remote_actions::SetSettings::SetSettingList(SettingsChangeList&)",
      "void vesk::remote_actions::SetSettings::SetSubActionsList(ScanSettingsSubActions&)",
      "void vesk::remote_actions::SetSettings::SetResetToDefault(bool)",
      "void vesk::remote_actions::SetSettings::SetAccept(bool)",
      "void vesk::remote_actions::SetSettings::SetJson()",
  };
  EXPECT_EQ(env.tracer.Records(), expected);
}

TEST(SettingsActionsTest, GetScheduleSetsTheFileOnlyWhenOneIsNamed) {
  ActionEnvironment env;
  const quon::objptr_t<IAction> action = MakeGetScheduleAction(&env.locator, "T", false, "");
  const std::vector<std::string> expected = {
      "void vesk::remote_actions::GetSchedule::SetTask(const string16_t&)"};
  EXPECT_EQ(env.tracer.Records(), expected);
  EXPECT_FALSE(dynamic_cast<GetSchedule*>(action.Get())->GetJsonOutput());
}

}  // namespace
}  // namespace vesk::remote_actions
