// The event record, the subscription filter record and the service's reading of a filter.
#include <string>

#include <gtest/gtest.h>

#include "platform/service/event_filtering.h"
#include "test_support/counting_allocator.h"
#include "vesk_common/interfaces/event_records.h"

namespace {

namespace EventName = vesk::types::EventName;
namespace Field = vesk::types::AdditionalName;
namespace kind = quon::variant_kind;
using service::EventPasses;
using service::VariantsEqual;
using Types = std::vector<EventName::Type>;

// Checks the records a subscription relies on and the functions that match an event to a filter.
// The filter record keeps its included and excluded types in step, and the event record copies its
// values and looks fields up by name. EventPasses then lets an event through when its type is not
// excluded, is on the included list if that list has entries, and meets each field condition. The
// tests share no state: each builds its own events and filters from the small helpers here.
Types List(const vesk::EventTypeList& list) { return Types(list.begin(), list.end()); }

// The name goes in before the id, so AdditionalData[0] is the task name, which the copy test
// relies on. The id is held as a UInt64, so a condition of another integer kind has to match by
// value.
vesk::Event TaskEvent(EventName::Type type, const char16_t* name, std::uint64_t id) {
  vesk::Event event;
  event.EventType = type;
  event.AdditionalData.push_back({Field::TaskName, quon::Variant::Make<kind::String16>(name)});
  event.AdditionalData.push_back({Field::TaskId, quon::Variant::Make<kind::UInt64>(id)});
  return event;
}

vesk::EventDataEntry Condition(Field::Type name, quon::Variant value) { return {name, std::move(value)}; }

TEST(EventFilterRecord, StartsWithTheSixDefaultExclusionsInOrder) {
  const vesk::EventFilter filter;
  EXPECT_TRUE(filter.IncludedEventTypes.empty());
  EXPECT_TRUE(filter.FieldConditions.empty());
  EXPECT_EQ(List(filter.ExcludedEventTypes),
            (Types{EventName::UpdateProgressChanged, EventName::ODSProgressChanged,
                   EventName::ObjectProcessingStarted, EventName::VarnelUpdateDone,
                   EventName::FileUpdateFinished, EventName::UpdateMessage}));
}

TEST(EventFilterRecord, AddingATypeTakesItOffTheExcludedList) {
  vesk::EventFilter progress;
  // Of these four types only 47 and 42 are excluded by default, so six exclusions shrink to four.
  // The included list keeps the order of the calls and is not sorted.
  for (auto type : {47, 1, 42, 30}) progress.AddEventType(static_cast<EventName::Type>(type), true);
  EXPECT_EQ(List(progress.IncludedEventTypes),
            (Types{EventName::Type(47), EventName::Type(1), EventName::Type(42), EventName::Type(30)}));
  EXPECT_EQ(List(progress.ExcludedEventTypes),
            (Types{EventName::Type(14), EventName::Type(66), EventName::Type(38), EventName::Type(115)}));

  vesk::EventFilter quiet;
  // With false the type only leaves the excluded list and is not added to the included one, so 14
  // ends up on neither.
  quiet.AddEventType(EventName::Type(14), false);
  quiet.AddEventType(EventName::Type(1), true);
  // A repeated type is not merged: the included list then holds 1 twice.
  quiet.AddEventType(EventName::Type(1), true);
  EXPECT_EQ(List(quiet.IncludedEventTypes), (Types{EventName::Type(1), EventName::Type(1)}));
  EXPECT_EQ(List(quiet.ExcludedEventTypes),
            (Types{EventName::Type(42), EventName::Type(47), EventName::Type(66), EventName::Type(38),
                   EventName::Type(115)}));
}

TEST(EventFilterRecord, AMoveHandsEachListWithItsAllocator) {
  test_support::CountingAllocator counting;
  vesk::EventFilter source;
  // The list is swapped in while still empty, so the condition added next already comes from the
  // counting allocator. That allocator is declared before both filters and so outlives the lists
  // that use it.
  vesk::EventDataList(quon::abi_v1_allocator(&counting)).swap(source.FieldConditions);
  source.FieldConditions.push_back(
      Condition(Field::TaskName, quon::Variant::Make<kind::String16>(u"Update")));
  vesk::EventFilter target;
  // The target starts with an included type, so the empty list after the move shows that its old
  // contents were replaced and not merged.
  target.AddEventType(EventName::TaskStateChanged, true);

  target = std::move(source);
  EXPECT_EQ(target.FieldConditions.get_allocator().Get(), &counting);
  ASSERT_EQ(target.FieldConditions.size(), 1u);
  EXPECT_TRUE(target.IncludedEventTypes.empty());
}

TEST(EventRecord, ACopyOwnsItsOwnValues) {
  vesk::Event original = TaskEvent(EventName::TaskStateChanged, u"Update", 14);
  original.User.emplace();
  original.User->UserName = u"admin";
  vesk::Event copy = original;
  // The copy is changed both in its optional user and in a string inside a variant. If either were
  // shared with the original, the expectations below would read the new text.
  copy.User->UserName = u"other";
  *copy.AdditionalData[0].Value.GetIf<kind::String16>() = u"Changed";

  EXPECT_EQ(original.User->UserName, u"admin");
  EXPECT_EQ(*original.AdditionalData[0].Value.GetIf<kind::String16>(), u"Update");
}

TEST(EventRecord, GivesTheFirstFieldOfANameAndLeavesTheOutValueWhenThereIsNone) {
  vesk::Event event = TaskEvent(EventName::TaskStateChanged, u"First", 1);
  // A second field of the same name is allowed in an event; the lookup stops at the first, so this
  // one stays hidden.
  event.AdditionalData.push_back({Field::TaskName, quon::Variant::Make<kind::String16>(u"Second")});
  quon::Variant value;
  ASSERT_EQ(event.GetAdditionalData(Field::TaskName, value), quon::sOk);
  EXPECT_EQ(*value.GetIf<kind::String16>(), u"First");

  // The event has no TaskState field, so the call fails and the 7 put in beforehand must still be
  // there. A caller can thus preset a fallback value.
  quon::Variant kept = quon::Variant::Make<kind::Int32>(7);
  EXPECT_EQ(event.GetAdditionalData(Field::TaskState, kept), quon::eFail);
  EXPECT_EQ(*kept.GetIf<kind::Int32>(), 7);
}

TEST(ServiceFilter, ExcludedTypesWinAndIncludedTypesAreTheOnlyOnes) {
  const vesk::Event state = TaskEvent(EventName::TaskStateChanged, u"Update", 14);
  const vesk::Event progress = TaskEvent(EventName::UpdateProgressChanged, u"Update", 14);
  const vesk::Event created = TaskEvent(EventName::TaskCreated, u"Update", 14);

  // A default filter is not an open one: its built-in exclusions still hold back progress events.
  const vesk::EventFilter everything;
  EXPECT_TRUE(EventPasses(everything, state));
  EXPECT_FALSE(EventPasses(everything, progress));

  vesk::EventFilter states;
  // One included type narrows the filter to that type, so the created event fails although nothing
  // excludes it.
  states.AddEventType(EventName::TaskStateChanged, true);
  EXPECT_TRUE(EventPasses(states, state));
  EXPECT_FALSE(EventPasses(states, created));

  vesk::EventFilter contradictory;
  // Writing to the list directly bypasses AddEventType, which would have taken the type off the
  // excluded list. The type is now on both lists, and the exclusion decides.
  contradictory.IncludedEventTypes.push_back(EventName::UpdateProgressChanged);
  EXPECT_FALSE(EventPasses(contradictory, progress));
}

TEST(ServiceFilter, EveryFieldConditionMustHold) {
  const vesk::Event event = TaskEvent(EventName::TaskStateChanged, u"Scan_My_Computer", 10);
  // A condition on the task name also accepts the task's id written as text: "10" passes because
  // the event's id is 10, although its name is Scan_My_Computer, while "11" matches neither. A
  // field the event lacks fails its condition.
  const struct {
    const char* what;
    Field::Type field;
    quon::Variant value;
    bool passes;
  } cases[] = {
      {"same name", Field::TaskName, quon::Variant::Make<kind::String16>(u"Scan_My_Computer"), true},
      {"other name", Field::TaskName, quon::Variant::Make<kind::String16>(u"Update"), false},
      {"name typed as the id", Field::TaskName, quon::Variant::Make<kind::String16>(u"10"), true},
      {"another id", Field::TaskName, quon::Variant::Make<kind::String16>(u"11"), false},
      {"id of another width", Field::TaskId, quon::Variant::Make<kind::Int32>(10), true},
      {"field the event lacks", Field::TaskState, quon::Variant::Make<kind::UInt32>(1), false},
  };
  for (const auto& c : cases) {
    vesk::EventFilter filter;
    filter.FieldConditions.push_back(Condition(c.field, c.value));
    EXPECT_EQ(EventPasses(filter, event), c.passes) << c.what;
  }
  vesk::EventFilter both;
  both.FieldConditions.push_back(
      Condition(Field::TaskName, quon::Variant::Make<kind::String16>(u"Scan_My_Computer")));
  // The name matches but 11 is not the event's id 10, so one failed condition is enough to reject
  // the event.
  both.FieldConditions.push_back(Condition(Field::TaskId, quon::Variant::Make<kind::UInt64>(11)));
  EXPECT_FALSE(EventPasses(both, event));
}

TEST(ServiceFilter, ComparesValuesByMeaningNotByKind) {
  // Integers compare by value across widths and signs: Int32 5 equals UInt64 5, but -1 differs
  // from 0xffffffff even though their 32 bits are the same. Text compares across encodings and
  // respects case. A number never equals text here, so the name condition that matches an id needs
  // a rule of its own in EventPasses. Two empty variants are unequal.
  const struct {
    const char* what;
    quon::Variant a;
    quon::Variant b;
    bool equal;
  } cases[] = {
      {"widths", quon::Variant::Make<kind::Int32>(5), quon::Variant::Make<kind::UInt64>(5), true},
      {"sign", quon::Variant::Make<kind::Int32>(-1), quon::Variant::Make<kind::UInt32>(0xffffffffu), false},
      {"negatives", quon::Variant::Make<kind::Int64>(-3), quon::Variant::Make<kind::Int8>(-3), true},
      {"text widths", quon::Variant::Make<kind::String8>("Update"),
       quon::Variant::Make<kind::String16>(u"Update"), true},
      {"text case", quon::Variant::Make<kind::String16>(u"update"),
       quon::Variant::Make<kind::String16>(u"Update"), false},
      {"number and text", quon::Variant::Make<kind::UInt32>(1), quon::Variant::Make<kind::String16>(u"1"),
       false},
      {"empty", quon::Variant(), quon::Variant(), false},
      // Different units can still make the same text: every unpaired surrogate is written alike.
      {"two unpaired surrogates", quon::Variant::Make<kind::String16>(u"a\xDC00"),
       quon::Variant::Make<kind::String16>(u"a\xD800"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(VariantsEqual(c.a, c.b), c.equal) << c.what;
}

}  // namespace
