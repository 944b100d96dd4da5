// Conversions of the enumeration name registry: generic ones by type key, and the per-enumeration
// families, with their fallbacks and error texts.
#include "vesk_common/types/enum_name_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vesk::types {
namespace {

// Runs a conversion and turns its outcome into a text, so that tests can compare the exact error
// message. The tests go from the name ordering to a single table, then to the array of tables, and
// then to the conversions built on them. Those come in two families: one picks the table by a type
// key text, the other by the C++ enumeration type. They treat unknown input differently, and most
// expectations here pin those differences.
template <typename Call>
std::string ErrorText(Call call) {
  // Only std::runtime_error is caught. Another kind of exception leaves the helper and fails the
  // test.
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

TEST(CaseInsensitiveLess, FoldsOnlyAsciiLettersAndComparesSignedBytes) {
  const CaseInsensitiveLess less;
  // False in both orders means the two texts are the same name to an ordered container.
  EXPECT_FALSE(less("medium", "MEDIUM"));
  EXPECT_FALSE(less("MEDIUM", "medium"));
  EXPECT_TRUE(less("Med", "medium"));
  // 'a' sorts as 'A', so below '_' although its own byte is above it.
  EXPECT_TRUE(less("a", "_"));
  // A byte of 0x80 and above is negative and sorts before every ASCII byte.
  EXPECT_TRUE(less("\xC3\xA9", "A"));
  // Letters beyond ASCII are not folded: these two stay different names.
  EXPECT_TRUE(less("\xC3\x89", "\xC3\xA9"));
}

// Names must be unique without regard to case, but values may repeat. FIRST repeats First, so its
// row is dropped and value 1 has no name: four rows leave three. Value 0 keeps two names; the
// earlier one is given for the value, and both are found by name.
TEST(EnumNameTable, LeavesOutARowWhoseNameRepeatsWithOtherCase) {
  const EnumNameRow rows[] = {{0, "First"}, {0, "Second"}, {1, "FIRST"}, {4, "Third"}};
  const EnumNameTable table(std::begin(rows), std::end(rows));
  EXPECT_EQ(table.size(), 3u);
  EXPECT_STREQ(table.FindByValue(0)->name, "First");
  EXPECT_EQ(table.FindByValue(1), nullptr);
  EXPECT_EQ(table.FindByName("first")->value, 0);
  EXPECT_EQ(table.FindByName("second")->value, 0);
  // 3 lies in a gap, 5 is just past the largest value and the last one is the 32-bit maximum. Each
  // must give null.
  EXPECT_EQ(table.FindByValue(3), nullptr);
  EXPECT_EQ(table.FindByValue(5), nullptr);
  EXPECT_EQ(table.FindByValue(0xFFFFFFFFu), nullptr);
}

// Tables are reached by position, so the empty one at 23 must stay. Without it the tables behind
// it would move down by one, which the checks of 24 and 69 would show.
TEST(EnumNameTables, KeepTheUnusedIndexEmptyAndEveryOtherAtItsPlace) {
  const EnumNameTableArray& tables = EnumNameTables();
  EXPECT_EQ(tables[23].size(), 0u);
  EXPECT_STREQ(tables[0].FindByValue(1)->name, "Yes");
  EXPECT_STREQ(tables[24].FindByValue(1)->name, "ObjectAccessControlAttributesChanged");
  EXPECT_STREQ(tables[69].FindByValue(1)->name, "Info");
  EXPECT_EQ(tables[11].size(), 115u);
  EXPECT_EQ(tables[12].size(), 120u);
}

// There are two fallbacks. A known key with an unnamed value gives an empty text, while an unknown
// key gives the number in decimal. Keys match by exact case and as a whole, so dangerlevel and
// General.TraceLevel count as unknown.
TEST(EnumToString, NamesValuesThroughTheTypeKey) {
  EXPECT_EQ(EnumToString("DangerLevel", 2), "Medium");
  EXPECT_EQ(EnumToString("DangerLevel", 6), "");
  EXPECT_EQ(EnumToString("dangerlevel", 2), "2");
  EXPECT_EQ(EnumToString("NoSuchKey", 4294967295u), "4294967295");
  EXPECT_EQ(EnumToString("FirstAction", 0), "Disinfect");
  EXPECT_EQ(EnumToString("TraceLevel", 2), "Detailed");
  EXPECT_EQ(EnumToString("General.TraceLevel", 2), "2");
  EXPECT_EQ(EnumToString("Access", 0), "Block");
  EXPECT_EQ(EnumToString("NetworkAdapter", 1), "");
  EXPECT_EQ(EnumToString("RemovableDrive", 3), "ByRule");
  EXPECT_EQ(EnumToString("Printer", 2), "DependsOnBus");
  EXPECT_EQ(EnumToString("EventType", 7), "");
  EXPECT_EQ(EnumToString("EventType", 134), "RemoteConnectionRejected");
}

TEST(EnumFromString, StoresTheNumberOfANameInAnyCase) {
  EXPECT_EQ(EnumFromString("DangerLevel", "Medium"), "2");
  EXPECT_EQ(EnumFromString("DangerLevel", "mEDIUM"), "2");
  // CURE is read as 0, while the Cure value of Action is written as Disinfect in a later test.
  // Reading a name and writing it back need not give the same text.
  EXPECT_EQ(EnumFromString("Action", "CURE"), "0");
  EXPECT_EQ(EnumFromString("UseProxy", "yes"), "1");
  EXPECT_EQ(EnumFromString("ScanArchived", "No"), "0");
  EXPECT_EQ(EnumFromString("EventType", "taskstatechanged"), "1");
  EXPECT_EQ(EnumFromString("Access", "Allow"), "1");
}

// A name is the only accepted form for an enumerated type. The text 2 is refused although 2 is a
// valid value, spaces are not trimmed, and a yes or no setting takes neither true nor 1.
TEST(EnumFromString, RefusesTextsThatAreNotNamesOfTheType) {
  for (const char* value : {"2", " Medium", "Medium ", "", "Mediums"}) {
    EXPECT_EQ(ErrorText([&] { EnumFromString("DangerLevel", value); }),
              std::string("Invalid value provided: ") + value + " for type DangerLevel");
  }
  EXPECT_EQ(ErrorText([] { EnumFromString("UseProxy", "true"); }),
            "Invalid value provided: true for type UseProxy");
  EXPECT_EQ(ErrorText([] { EnumFromString("UseProxy", "1"); }),
            "Invalid value provided: 1 for type UseProxy");
}

// The limit is the value and not the length: 04294967295 has eleven characters and passes, while
// 4294967296 is one too large. Accepted texts come back unchanged, so 007 keeps its zeros. A minus
// sign is refused even before zero.
TEST(EnumFromString, AcceptsANumericSettingOnlyAsANonNegativeNumberKeptAsGiven) {
  for (const char* accepted : {"0", "15", "007", "+15", "+0", "4294967295", "04294967295"}) {
    EXPECT_EQ(EnumFromString("BlockDurationMinutes", accepted), accepted);
  }
  for (const char* refused : {"4294967296", "99999999999", "-1", "-0", "", "+", " 1", "1 ", "1,000", "1 000",
                              "0x10", "1e3", "++1"}) {
    EXPECT_EQ(ErrorText([&] { EnumFromString("TimeLimit", refused); }),
              std::string("Invalid value provided: ") + refused + " for type TimeLimit");
  }
}

// A key that is neither enumerated nor numeric takes any value. The last part of a dotted key is
// not looked up, so whatever is not refused as a DangerLevel.
TEST(EnumFromString, PassesOtherTypesThrough) {
  for (const char* value : {"", "anything at all", "-5"}) {
    EXPECT_EQ(EnumFromString("ScanScope", value), value);
  }
  EXPECT_EQ(EnumFromString("danger.DangerLevel", "whatever"), "whatever");
}

// The text is read as a number and then named. A minus wraps to 32 bits, so -1 becomes 4294967295:
// DangerLevel has no name for it and gives an empty text, while an unknown key prints the number.
// A number too large for 32 bits comes back as it was given.
TEST(EnumValueTextToName, NamesNumberTextsAndLeavesOtherTexts) {
  for (const char* one : {"1", "+1", "0001"}) {
    EXPECT_EQ(EnumValueTextToName("DangerLevel", one), "High") << one;
  }
  EXPECT_EQ(EnumValueTextToName("DangerLevel", "High"), "High");
  EXPECT_EQ(EnumValueTextToName("DangerLevel", "-1"), "");
  EXPECT_EQ(EnumValueTextToName("DangerLevel", "-0"), "Critical");
  EXPECT_EQ(EnumValueTextToName("DangerLevel", ""), "");
  EXPECT_EQ(EnumValueTextToName("DangerLevel", "12345678901"), "12345678901");
  EXPECT_EQ(EnumValueTextToName("UseProxy", "1"), "Yes");
  EXPECT_EQ(EnumValueTextToName("NoSuchKey", "-1"), "4294967295");
  EXPECT_EQ(EnumValueTextToName("NoSuchKey", "+07"), "7");
}

// The argument's C++ type picks the table, so two enumerations can both have a name like
// IntegrityCheckFailed. Values without a row, forced in by a cast, give an empty text.
TEST(ToString, NamesValuesOfEachEnumerationFromItsOwnTable) {
  EXPECT_EQ(ToString(true), "Yes");
  EXPECT_EQ(ToString(false), "No");
  EXPECT_EQ(ToString(TaskState::Unknown), "Unknown");
  EXPECT_EQ(ToString(static_cast<DangerLevel::Type>(9)), "");
  EXPECT_EQ(ToString(DangerLevel::Error), "Error");
  EXPECT_EQ(ToString(EventName::IntegrityCheckFailed), "IntegrityCheckFailed");
  EXPECT_EQ(ToString(ApplicationStopReason::IntegrityCheckFailed), "IntegrityCheckFailed");
  EXPECT_EQ(ToString(static_cast<EventName::Type>(7)), "");
  EXPECT_EQ(ToString(AdditionalName::RestartCommand), "RestartCommand");
  EXPECT_EQ(ToString(static_cast<AdditionalName::Type>(44)), "");
  EXPECT_EQ(ToString(Action::Cure), "Disinfect");
  EXPECT_EQ(ToString(DeviceClass::SoundAdapter), "SoundAdapter");
  EXPECT_EQ(ToString(static_cast<DeviceClass::Type>(8)), "");
  EXPECT_EQ(ToString(DeviceBus::Firewire), "Firewire");
  EXPECT_EQ(ToString(static_cast<UserRole::Type>(0)), "");
  EXPECT_EQ(ToString(UserRole::Auditor), "Auditor");
  EXPECT_EQ(ToString(UpgradeState::UpgradeWithRenaming), "UpgradeWithRenaming");
  EXPECT_EQ(ToString(PatchImportance::Critical), "Critical");
  EXPECT_EQ(ToString(AppControlAccess::Allow), "Allow");
  EXPECT_EQ(ToString(BehaviorDetectionTaskMode::Info), "Info");
  EXPECT_EQ(ToString(static_cast<HvnState::Type>(0xFFFFFFFFu)), "");
}

TEST(FromString, TurnsNamesInAnyCaseIntoValues) {
  EXPECT_EQ(FromString<TraceLevel::Type>("detailed"), TraceLevel::Detailed);
  EXPECT_EQ(FromString<TraceLevel::Type>("MediumDetailed"), TraceLevel::MediumDetailed);
  EXPECT_TRUE(FromString<bool>("YES"));
  EXPECT_FALSE(FromString<bool>("no"));
  EXPECT_EQ(FromString<EventName::Type>("taskSTATEchanged"), EventName::TaskStateChanged);
  EXPECT_EQ(FromString<AdditionalName::Type>("url"), AdditionalName::URL);
  EXPECT_EQ(FromString<HvnUsage::Type>("No"), HvnUsage::No);
  EXPECT_EQ(FromString<AppControlRuleStatus::Type>("test"), AppControlRuleStatus::Test);
  EXPECT_EQ(FromString<EncryptedConnectionsScanErrorAction::Type>("Disconnect"),
            EncryptedConnectionsScanErrorAction::Disconnect);
}

// Numbers are not accepted as names. The message holds the type as it is spelled in C++, with the
// ::Type part for the enumerations but plain bool.
TEST(FromString, NamesTheEnumerationWhenNoRowMatches) {
  EXPECT_EQ(ErrorText([] { FromString<bool>("1"); }), "There is no such 'bool' value: 1");
  EXPECT_EQ(ErrorText([] { FromString<DangerLevel::Type>("2"); }),
            "There is no such 'DangerLevel::Type' value: 2");
  EXPECT_EQ(ErrorText([] { FromString<HvnUsage::Type>("Off"); }),
            "There is no such 'HvnUsage::Type' value: Off");
  EXPECT_EQ(ErrorText([] { FromString<TraceLevel::Type>(""); }),
            "There is no such 'TraceLevel::Type' value: ");
}

// Each thread uses both conversion families, so a thread that saw unfinished tables would get an
// incomplete text.
TEST(EnumNameTables, AreCompleteForThreadsThatRaceTheFirstBuild) {
  // Sized before the threads start, so no element moves while they write. Each thread writes only
  // its own string and needs no lock.
  std::vector<std::string> names(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The index is captured by value because the loop changes it while earlier threads may still
    // run.
    threads.emplace_back([&names, i] { names[i] = EnumToString("EventType", 134) + ToString(true); });
  }
  for (std::thread& thread : threads) {
    // All threads are joined before the texts are read, which makes their writes visible here.
    thread.join();
  }
  for (const std::string& name : names) {
    EXPECT_EQ(name, "RemoteConnectionRejectedYes");
  }
}

}  // namespace
}  // namespace vesk::types
