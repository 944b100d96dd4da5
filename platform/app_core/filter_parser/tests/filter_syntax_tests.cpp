// The filter language: accepted texts with what they select, refused texts with their error texts.
#include "platform/app_core/filter_parser/filter_syntax.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::filter_parser::BackupFields;
using platform::filter_parser::EventFields;
using platform::filter_parser::FieldVocabulary;
using platform::filter_parser::FilterSyntaxError;
using platform::filter_parser::ParsedCondition;
using platform::filter_parser::ParseFilterText;

struct Condition {
  const char* field;
  const char* operation;
  const char* value;
  std::uint64_t group;
  const char* conjunction;
};

struct GoodFilter {
  const FieldVocabulary& fields;
  const char* text;
  std::vector<Condition> conditions;
  const char* order;
};

const GoodFilter kGoodFilters[] = {
    {EventFields(), "", {}, ""},
    {EventFields(), " \t ", {}, ""},
    {EventFields(), "EventType == 1", {{"EventType", "==", "1", 0, "AND"}}, ""},
    // Names in any letter case become the records' spelling; value names become the stored numbers.
    {EventFields(), "eventtype==taskstatechanged", {{"EventType", "==", "1", 0, "AND"}}, ""},
    {EventFields(),
     "DangerLevel >= High AND taskstate != Stopped",
     {{"DangerLevel", ">=", "1", 0, "AND"}, {"TaskState", "!=", "6", 0, "AND"}},
     ""},
    {EventFields(), "Initiator < product", {{"Initiator", "<", "2", 0, "AND"}}, ""},
    // like and contains compare texts: the value stays as written.
    {EventFields(),
     "TaskState LIKE Stop% and TaskName Contains scan",
     {{"TaskState", "like", "Stop%", 0, "AND"}, {"TaskName", "contains", "scan", 0, "AND"}},
     ""},
    {EventFields(),
     R"~(TaskName == "my \"quoted\" \\ (task)")~",
     {{"TaskName", "==", R"~(my "quoted" \ (task))~", 0, "AND"}},
     ""},
    {EventFields(),
     R"(FileName == "/tmp/é x" and Date >= "2024-01-02 10:00:00")",
     {{"FileName", "==", "/tmp/é x", 0, "AND"}, {"Date", ">=", "2024-01-02 10:00:00", 0, "AND"}},
     ""},
    {EventFields(),
     "EventType == 1 or EventType == 2 OR EventType == 3",
     {{"EventType", "==", "1", 0, "OR"},
      {"EventType", "==", "2", 0, "OR"},
      {"EventType", "==", "3", 0, "OR"}},
     ""},
    {EventFields(),
     "EventType == 1 and (TaskName == a or TaskName == b) and (Initiator == User)",
     {{"EventType", "==", "1", 0, "AND"},
      {"TaskName", "==", "a", 1, "OR"},
      {"TaskName", "==", "b", 1, "OR"},
      {"Initiator", "==", "1", 2, "AND"}},
     ""},
    {EventFields(),
     "(TaskType == ODS or TaskType == BootScan)",
     {{"TaskType", "==", "ODS", 1, "OR"}, {"TaskType", "==", "BootScan", 1, "OR"}},
     ""},
    {EventFields(), "EventType == 1 order by date DESC", {{"EventType", "==", "1", 0, "AND"}}, "Date Desc"},
    {EventFields(), "ORDER BY eventid", {}, "EventId Asc"},
    {BackupFields(),
     "DetectType == trojware and FileSize > 1000 order by AddTime desc",
     {{"DetectType", "==", "2", 0, "AND"}, {"FileSize", ">", "1000", 0, "AND"}},
     "AddTime Desc"},
    {BackupFields(),
     "objectid == 7 and CompoundObject == Yes",
     {{"ObjectId", "==", "7", 0, "AND"}, {"CompoundObject", "==", "Yes", 0, "AND"}},
     ""},
};

TEST(FilterSyntaxTest, AcceptsGoodFilters) {
  for (const GoodFilter& good : kGoodFilters) {
    SCOPED_TRACE(good.text);
    const auto parsed = ParseFilterText(good.text, good.fields);
    ASSERT_EQ(parsed.conditions.size(), good.conditions.size());
    for (std::size_t i = 0; i < good.conditions.size(); ++i) {
      const Condition& expected = good.conditions[i];
      const ParsedCondition& actual = parsed.conditions[i];
      EXPECT_EQ(actual.fieldName, expected.field);
      EXPECT_EQ(actual.operation, expected.operation);
      EXPECT_EQ(actual.value, expected.value);
      EXPECT_EQ(actual.groupMark, expected.group);
      EXPECT_EQ(actual.conjunction, expected.conjunction);
    }
    EXPECT_EQ(parsed.order, good.order);
  }
}

struct BadFilter {
  const FieldVocabulary& fields;
  const char* text;
  const char* error;
};

const BadFilter kBadFilters[] = {
    {EventFields(), "Foo == 1", "unknown field 'Foo' at position 1"},
    {EventFields(), "EventType", "expected an operation at position 10"},
    {EventFields(), "EventType = 1", "unknown operation '=' at position 11"},
    {EventFields(), "EventType =< 1", "unknown operation '=<' at position 11"},
    {EventFields(), "EventType ==", "expected a value at position 13"},
    {EventFields(), "EventType == (1)", "expected a value at position 14"},
    {EventFields(), "EventType == Bogus", "unknown value 'Bogus' for EventType at position 14"},
    {EventFields(), "EventType == -5", "unknown value '-5' for EventType at position 14"},
    {EventFields(), R"(TaskName == "abc)", "unterminated quoted value at position 13"},
    {EventFields(), R"(TaskName == "abc\)", "unterminated quoted value at position 17"},
    {EventFields(), R"(TaskName == "a\nb")", "unknown escape '\\n' in a quoted value at position 15"},
    {EventFields(), R"("TaskName" == a)", "expected a field name at position 1"},
    {EventFields(), "EventType == 1 EventId == 2",
     "expected 'and', 'or' or the end of the filter at position 16"},
    {EventFields(), "EventType == 1 and", "expected a field name at position 19"},
    {EventFields(), "EventType == 1 and or EventId == 2", "expected a field name at position 20"},
    {EventFields(), "EventType == 1 and EventId == 2 or DangerLevel == 0",
     "'or' after 'and' needs parentheses at position 33"},
    {EventFields(), "(EventId == 2 or DangerLevel == 0 and EventType == 1)",
     "'and' after 'or' needs parentheses at position 35"},
    {EventFields(), "EventType == 1 or (EventId == 2 and DangerLevel == 0)",
     "a parenthesised group can only be joined with 'and' at position 16"},
    {EventFields(), "(EventId == 2) or EventType == 1",
     "a parenthesised group can only be joined with 'and' at position 16"},
    {EventFields(), "((EventType == 1))", "parentheses cannot be nested at position 2"},
    {EventFields(), "(EventType == 1", "missing ')' for '(' at position 1"},
    {EventFields(), "(EventType == 1 EventId == 2)", "expected 'and', 'or' or ')' at position 17"},
    {EventFields(), "EventType == 1)", "unexpected ')' at position 15"},
    {EventFields(), "()", "expected a field name at position 2"},
    {EventFields(), "order Date", "expected 'by' at position 7"},
    {EventFields(), "order by", "expected a field name at position 9"},
    {EventFields(), "order by Date up", "expected the end of the filter at position 15"},
    {EventFields(), "order by Date and EventType == 1", "expected the end of the filter at position 15"},
    // Positions count characters: the two bytes of é are one.
    {EventFields(), "TaskName == é and", "expected a field name at position 18"},
    // Additional event fields are no fields of backup objects.
    {BackupFields(), "TaskName == a", "unknown field 'TaskName' at position 1"},
    {BackupFields(), "DetectType == nothing", "unknown value 'nothing' for DetectType at position 15"},
};

TEST(FilterSyntaxTest, RefusesBadFiltersNamingFaultAndPosition) {
  for (const BadFilter& bad : kBadFilters) {
    SCOPED_TRACE(bad.text);
    try {
      ParseFilterText(bad.text, bad.fields);
      ADD_FAILURE() << "accepted";
    } catch (const FilterSyntaxError& error) {
      EXPECT_STREQ(error.what(), bad.error);
    }
  }
}

TEST(FilterSyntaxTest, KeepsPositionOfEachValue) {
  const auto parsed = ParseFilterText(R"(TaskName == "é" and EventId > 5)", EventFields());
  ASSERT_EQ(parsed.conditions.size(), 2u);
  EXPECT_EQ(parsed.conditions[0].valuePosition, 13u);
  EXPECT_EQ(parsed.conditions[1].valuePosition, 31u);
}

}  // namespace
