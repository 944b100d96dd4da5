// Tests of applying change lists to a settings structure through the real settings services.
#include "vesk_common/settings/settings_update.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "vesk_common/settings/tests/settings_services_fixture.h"

namespace {

using settings_testing::Limits;
using settings_testing::Sample;

// Applies change lists to a held Sample and checks the result code, the new structure, the
// messages for the user and the trace. The fixture keeps the starting structure in current, List()
// builds a list of the matching type, and Apply() runs UpdateSettings into out and messages.
// Describe() turns the messages into strings that can be compared. Both out and messages last for
// the whole test, so loops over failing cases clear the messages first, and a failed call is
// expected to leave out as it was.
constexpr result_t kUpdateFailed = quon::MakeResult(0x8000004b);

std::string Text(const quon::types::string8_t& text) { return std::string(text.data(), text.size()); }

using platform::settings::Utf8Text;

// "<id>: arg, arg" for each message.
std::vector<std::string> Describe(const vesk::ValidationMessages& messages) {
  std::vector<std::string> described;
  for (const vesk::TrMessage& message : messages) {
    std::string line = std::to_string(message.id) + ":";
    // An argument without text shows as [?], while an empty text shows as []. Message 232 with two
    // arguments reads "232: [abc] [limits.Lower]".
    for (const vesk::TrMessageArgument& argument : message.arguments)
      line += " [" + (argument.text ? Text(*argument.text) : std::string("?")) + "]";
    described.push_back(line);
  }
  return described;
}

class UpdateSettingsTest : public settings_testing::SettingsToolsTest {
 protected:
  // The values differ from the ones a reset gives, such as 4 against 0 for limits.Lower, so a kept
  // value can be told from a reset one.
  UpdateSettingsTest() {
    base.Tag = quon::types::string8_t("old");
    base.limits.Lower = 4;
    base.ports.push_back(10);
    base.ports.push_back(20);
    base.ranges.push_back(Limits{1, 2});
    current = Hold(base);
  }

  static vesk::settings::SettingsChangeList List(
      std::initializer_list<std::pair<const char*, std::string>> items) {
    vesk::settings::SettingsChangeList list;
    // UpdateSettings refuses a list whose type differs from that of the held structure, so each
    // list starts with the right one.
    list.TypeId = Sample::SERID;
    for (const auto& [key, value] : items) list.Append(key, value);
    return list;
  }

  result_t Apply(const vesk::settings::SettingsChangeList& list) {
    return vesk::tools::UpdateSettings(&locator, current, list, out, messages);
  }

  // Call this only after a successful Apply; until then out holds no object and there is nothing
  // to dereference.
  const Sample& Out() const { return *quon::AnyPtrCast<Sample>(out); }

  bool Traced(const std::string& text) const {
    // Matches any part of a record, so a negative check means that the text occurs in none of
    // them.
    for (const std::string& record : tracer.Records())
      if (record.find(text) != std::string::npos) return true;
    return false;
  }

  Sample base;
  quon::any_struct_t current;
  quon::any_struct_t out;
  vesk::ValidationMessages messages;
};

TEST_F(UpdateSettingsTest, ListOfAnotherTypeIsRefusedWithoutMessage) {
  auto list = List({{"Tag", "x"}});
  list.TypeId = 0;
  // A wrong type has a result code of its own, apart from kUpdateFailed, and leaves only a trace
  // record.
  EXPECT_EQ(Apply(list), quon::MakeResult(0x80000046));
  EXPECT_TRUE(Traced("Expected settings type 0x5a3e0003 but current type is 0")) << tracer.Records().size();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(out.object(), nullptr);
}

TEST_F(UpdateSettingsTest, EmptyPatchGivesAnEqualCopy) {
  ASSERT_EQ(Apply(List({})), quon::sOk);
  EXPECT_EQ(Out(), base);
  // Even with nothing to change the result is a separate object, so editing it cannot touch the
  // current settings.
  EXPECT_NE(out.object(), current.object());
}

TEST_F(UpdateSettingsTest, AppliesValuesNestedFieldsAndEnumerationNames) {
  // Tag occurs twice and the later value wins. Note lives inside common but is addressed without
  // that prefix.
  ASSERT_EQ(Apply(List({{"Tag", "first"},
                        {"limits.Lower", "9"},
                        {"HeuristicLevel", "Deep"},
                        {"Tag", "second"},
                        {"Note", "base"}})),
            quon::sOk);
  EXPECT_EQ(Text(Out().Tag), "second");
  EXPECT_EQ(Out().limits.Lower, 9u);
  EXPECT_EQ(Out().HeuristicLevel, 2);
  EXPECT_EQ(Utf8Text(Out().common.Note), "base");
  EXPECT_EQ(Out().ports, base.ports);
  // The structure that was passed in keeps its old value, because the changes go to a copy.
  EXPECT_EQ(Text(quon::AnyPtrCast<Sample>(current)->Tag), "old");
}

TEST_F(UpdateSettingsTest, ResultMayReplaceTheCurrentHolder) {
  // The same holder is source and destination, so the old structure must stay readable until the
  // new one is complete.
  ASSERT_EQ(vesk::tools::UpdateSettings(&locator, current, List({{"Tag", "same"}}), current, messages),
            quon::sOk);
  EXPECT_EQ(Text(quon::AnyPtrCast<Sample>(current)->Tag), "same");
}

TEST_F(UpdateSettingsTest, ItemKeysSetExistingElementsAndAppendUnknownOnes) {
  // ports starts as 10, 20. item_0001 exists and is set to 21; item_0040 does not, so 30 is
  // appended at index 2, not at 40. In the same way item_0009 becomes ranges[1].
  ASSERT_EQ(
      Apply(List({{"ports.item_0001", "21"}, {"ports.item_0040", "30"}, {"ranges.item_0009.Lower", "5"}})),
      quon::sOk);
  EXPECT_EQ(Out().ports, (quon::types::vector_t<std::uint32_t, quon::abi_v1_allocator>{10, 21, 30}));
  ASSERT_EQ(Out().ranges.size(), 2u);
  EXPECT_EQ(Out().ranges[1].Lower, 5u);
}

TEST_F(UpdateSettingsTest, ListsPastTenThousandElementsKeepEveryOne) {
  // Both lengths go past index 9999, where the number in the key grows to five digits. As text
  // item_10000 sorts before item_1001, so ordering the keys as strings would put elements in the
  // wrong place.
  for (const std::uint32_t length : {10001u, 20000u}) {
    vesk::settings::SettingsChangeList list = List({});
    for (std::uint32_t index = 0; index < length; ++index) {
      // The longest key built here, ranges.item_19999.Lower, has 23 characters and fits with its
      // terminator.
      char key[48];
      std::snprintf(key, sizeof key, "ports.item_%04u", index);
      list.Append(key, std::to_string(index));
      std::snprintf(key, sizeof key, "ranges.item_%04u.Lower", index);
      list.Append(key, std::to_string(index));
    }
    ASSERT_EQ(Apply(list), quon::sOk) << length;
    ASSERT_EQ(Out().ports.size(), length);
    ASSERT_EQ(Out().ranges.size(), length);
    for (std::uint32_t index = 0; index < length; ++index) {
      ASSERT_EQ(Out().ports[index], index) << length;
      ASSERT_EQ(Out().ranges[index].Lower, index) << length;
    }
  }
}

TEST_F(UpdateSettingsTest, ReplacingNestedDropsListsAndStructuresButKeepsRootValues) {
  auto list = List({{"ports.item_0000", "7"}});
  // With this flag lists and nested structures start afresh before the items are applied: ports
  // holds only the 7, ranges is empty and limits.Lower falls from 4 to 0. Root values such as Tag
  // stay.
  list.ReplaceNested = true;
  ASSERT_EQ(Apply(list), quon::sOk);
  EXPECT_EQ(Out().ports, (quon::types::vector_t<std::uint32_t, quon::abi_v1_allocator>{7}));
  EXPECT_TRUE(Out().ranges.empty());
  EXPECT_EQ(Out().limits.Lower, 0u);
  EXPECT_EQ(Text(Out().Tag), "old");
}

TEST_F(UpdateSettingsTest, OverlongValuesAreAllReportedAndNothingIsApplied) {
  // 4096 characters is the longest value accepted, and one more is refused.
  const std::string allowed(4096, 'a');
  const std::string tooLong(4097, 'b');
  ASSERT_EQ(Apply(List({{"Tag", allowed}})), quon::sOk);
  EXPECT_TRUE(messages.empty());

  // Length is checked for the whole list before keys or values are looked at. The overlong text
  // for limits.Lower is no number and Nope does not exist, yet both get message 548 and not 232 or
  // 21.
  EXPECT_EQ(Apply(List({{"Tag", tooLong}, {"limits.Lower", tooLong}, {"Tag", "short"}, {"Nope", tooLong}})),
            kUpdateFailed);
  EXPECT_EQ(Describe(messages), (std::vector<std::string>{"548: [Tag] [4096]", "548: [limits.Lower] [4096]",
                                                          "548: [Nope] [4096]"}));
  EXPECT_TRUE(Traced("Cannot validate change list"));
  // This is still the result of the first Apply, and the valid "short" in the refused list had no
  // effect.
  EXPECT_EQ(Text(Out().Tag), allowed);
}

TEST_F(UpdateSettingsTest, ValuesThatCannotBeParsedNameValueAndKey) {
  const struct {
    std::vector<std::pair<const char*, std::string>> items;
    const char* expected;
  } cases[] = {
      {{{"HeuristicLevel", "Deepest"}}, "232: [Deepest] [HeuristicLevel]"},
      {{{"HeuristicLevel", "Bad"}, {"HeuristicLevel", "Deep"}}, "232: [Bad] [HeuristicLevel]"},
      {{{"limits.Lower", "abc"}}, "232: [abc] [limits.Lower]"},
      {{{"limits.Upper", "u:pw@h:1"}}, "232: [u:pw@h:1] [limits.Upper]"},
  };
  // In the second case a valid Deep follows Bad for the same key, and the call still fails: a
  // value must parse even when a later item would replace it.
  for (const auto& c : cases) {
    messages.clear();
    vesk::settings::SettingsChangeList list = List({});
    for (const auto& [key, value] : c.items) list.Append(key, value);
    EXPECT_EQ(Apply(list), kUpdateFailed) << c.expected;
    EXPECT_EQ(Describe(messages), std::vector<std::string>{c.expected});
    // No call in this test succeeds, so out has never received an object.
    EXPECT_EQ(out.object(), nullptr);
  }
  EXPECT_TRUE(Traced("Cannot parse value 'abc' for setting 'limits.Lower'"));
  // The user is shown the value; the trace only its masked form.
  EXPECT_TRUE(Traced("Cannot parse value 'u:***@h:1' for setting 'limits.Upper'"));
  EXPECT_FALSE(Traced("pw@"));
}

TEST_F(UpdateSettingsTest, KeysOutsideTheStructureNameTheOffendingComponent) {
  const struct {
    const char* key;
    const char* component;
  } cases[] = {
      {"Missing", "Missing"},
      {"ports", "ports"},
      {"limits..Lower", ""},
      {"Tag.", ""},
      {"unique_id", "unique_id"},
      {"limits.nodisplay_x", "nodisplay_x"},
      {"item_0000", "item_0000"},
      {"ports.Lower", "Lower"},
      {"limits.item_0001", "item_0001"},
      {"ranges.item_0000.Missing", "Missing"},
      {"common", "common"},
  };
  // The message names only the component that failed, not the whole key: ranges.item_0000.Missing
  // gives Missing, and a doubled or trailing dot gives an empty name. A list as a whole, hidden
  // names, an item of something that is no list and common itself are refused too.
  for (const auto& c : cases) {
    messages.clear();
    // The value 1 suits text and number fields alike, so the key must be what fails.
    EXPECT_EQ(Apply(List({{c.key, "1"}})), kUpdateFailed) << c.key;
    EXPECT_EQ(Describe(messages), std::vector<std::string>{std::string("21: [") + c.component + "]"})
        << c.key;
  }
  EXPECT_TRUE(Traced("Cannot update settings: Missing"));
}

TEST_F(UpdateSettingsTest, MissingServiceIsAnUnexpectedErrorWithoutMessage) {
  // The locator now fails the serializer lookup. The user could not correct that by changing the
  // list, so only the trace mentions it.
  locator.FailLookup(quon::IStructSerializer::IID, quon::errNotFound);
  EXPECT_EQ(Apply(List({{"Tag", "x"}})), kUpdateFailed);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Traced("Unexpected error"));
}

TEST_F(UpdateSettingsTest, ThrowingFormIgnoresTheListType) {
  auto list = List({{"Tag", "thrown"}});
  // Type 0 makes the other overload refuse the list; this one returns the updated structure all
  // the same.
  list.TypeId = 0;
  const quon::any_struct_t updated = vesk::tools::UpdateSettings(&locator, current, list);
  EXPECT_EQ(Text(quon::AnyPtrCast<Sample>(updated)->Tag), "thrown");
  try {
    vesk::tools::UpdateSettings(&locator, current, List({{"Tag", "x"}, {"Nope", "1"}}));
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    // The exception text is the bare component, without the wording used in the trace.
    EXPECT_STREQ(error.what(), "Nope");
  }
}

}  // namespace
