// The event and backup query actions: how their builders take the filter and the values over.
#include <gtest/gtest.h>

#include <string>

#include "quon/encoding/conversions.h"
#include "remote_actions/backup_query.h"
#include "remote_actions/event_query.h"
#include "remote_actions/mass_remove.h"
#include "remote_actions/restore.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/wait_events.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

// Gives each member a distinct value that is not its empty state, so a member that an action drops
// or mixes up with another shows in the checks.
QueryFilter OneConditionFilter(const char* field) {
  QueryFilter filter;
  filter.conditions.emplace_back().fieldName = quon::ConvertUtf8ToUtf16(field);
  filter.count = 10;
  filter.offset = 20;
  filter.limit = 30;
  filter.extraText = quon::ConvertUtf8ToUtf16("Date Desc");
  return filter;
}

TEST(QueryActions, EachActionTakesThePartsOfTheFilterItCarries) {
  ActionEnvironment env;
  QueryFilter source = OneConditionFilter("EventType");
  const quon::objptr_t<IAction> events = MakeEventQueryAction(&env.locator, "out", "db", source, true);
  // The cast relies on the factory having made exactly this class. The reference points into the
  // action, so it is valid only while `events` holds it.
  const QueryFilter& copied = static_cast<EventQuery*>(events.Get())->GetQuery();
  EXPECT_EQ(copied.conditions.size(), 1u);
  EXPECT_EQ(copied.limit, 30u);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(copied.extraText), "Date Desc");
  EXPECT_EQ(source.conditions.size(), 1u) << "the event query copies the filter";

  // The event query has to be built and checked before this line, because the filter is moved away
  // here and `source` must not be read afterwards.
  const quon::objptr_t<IAction> backup = MakeBackupQueryAction(&env.locator, std::move(source), true);
  const QueryFilter& taken = static_cast<BackupQuery*>(backup.Get())->GetQuery();
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(taken.conditions[0].fieldName), "EventType");
  EXPECT_EQ(taken.count, 10);
  EXPECT_EQ(taken.offset, 20);
  EXPECT_EQ(taken.limit, 30u);
  // The backup query takes the conditions, count, offset and limit, but not the sort text,
  // although the source had "Date Desc".
  EXPECT_TRUE(taken.extraText.empty());
  EXPECT_TRUE(static_cast<BackupQuery*>(backup.Get())->GetJsonOutput());

  const quon::objptr_t<IAction> removal = MakeMassRemoveAction(&env.locator, OneConditionFilter("ObjectId"));
  const QueryFilter& removed = static_cast<MassRemove*>(removal.Get())->GetQuery();
  EXPECT_EQ(removed.conditions.size(), 1u);
  EXPECT_EQ(removed.offset, 20);
  EXPECT_EQ(removed.limit, 0u) << "a removal carries no limit";
}

TEST(QueryActions, WaitEventsReplacesItsFilterAndTracesTheSetter) {
  ActionEnvironment env;
  quon::objptr_t<WaitEvents> wait;
  CreateActionObject(wait, &env.locator);
  wait->SetFilter(OneConditionFilter("EventType"));
  // The second filter must replace the first; if the setter appended, there would be two
  // conditions and the first would still name EventType.
  wait->SetFilter(OneConditionFilter("TaskName"));
  ASSERT_EQ(wait->GetFilter().conditions.size(), 1u);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(wait->GetFilter().conditions[0].fieldName), "TaskName");
  // GetFilter ran after the setter, yet the setter's record is still the last, so reading the
  // filter must leave no trace record.
  EXPECT_EQ(env.tracer.Records().back(),
            "void vesk::remote_actions::WaitEvents::SetFilter(vesk::QueryFilter)");
}

}  // namespace
}  // namespace vesk::remote_actions
