// Checks the value and name arrays as a whole: their number and size, and the order and
// uniqueness rules that the name registry relies on without checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/enum_value_names.h"
#include "vesk_common/types/event_names.h"

namespace vesk::types {
namespace {

// Gathers the value and name tables into one list, kArrays, and runs the same rules over every
// entry, then checks single rows and enumerator numbers directly. The first three tests loop over
// kArrays, so a table that is not listed there escapes them. The enumeration text is more than a
// label for failure traces: the tests compare it with "Action" and "FileInterceptorType" to choose
// the two exceptions, so changing either text changes what is demanded of that table. The rows are
// spans over the tables themselves and copy nothing.
struct NamedArray {
  const char* enumeration;
  std::span<const EnumNameRow> rows;
};

// Tables of different lengths are different types; this brings them to one span type. N is deduced
// from the array reference, so the length is the declared one and no count has to be kept by hand.
template <std::size_t N>
std::span<const EnumNameRow> Rows(const EnumNameRow (&rows)[N]) {
  return rows;
}

// A new table needs an entry here and new totals in HaveTheirStatedCountAndSize. The first two
// entries hold 115 + 120 = 235 of the 571 rows, which leaves 336 for the other 73 tables.
const NamedArray kArrays[] = {
    {"EventName", Rows(EventName::Names)},
    {"AdditionalName", Rows(AdditionalName::Names)},
    {"bool", Rows(BoolNames)},
    {"DangerLevel", Rows(DangerLevel::Names)},
    {"DetectCertainty", Rows(DetectCertainty::Names)},
    {"DetectSource", Rows(DetectSource::Names)},
    {"DetectType", Rows(DetectType::Names)},
    {"DetectionMethod", Rows(DetectionMethod::Names)},
    {"TaskState", Rows(TaskState::Names)},
    {"ObjectType", Rows(ObjectType::Names)},
    {"ObjectName", Rows(ObjectName::Names)},
    {"Action", Rows(Action::Names)},
    {"HeuristicLevel", Rows(HeuristicLevel::Names)},
    {"FileInterceptorType", Rows(FileInterceptorType::Names)},
    {"ScanByAccessType", Rows(ScanByAccessType::Names)},
    {"MailTransport", Rows(MailTransport::Names)},
    {"Scope", Rows(Scope::Names)},
    {"RotatePeriod", Rows(RotatePeriod::Names)},
    {"RotateMethod", Rows(RotateMethod::Names)},
    {"TraceLevel", Rows(TraceLevel::Names)},
    {"AddressingMode", Rows(AddressingMode::Names)},
    {"ObjectNotDisinfectedReason", Rows(ObjectNotDisinfectedReason::Names)},
    {"FilesystemType", Rows(FilesystemType::Names)},
    {"RemoteFilesystemType", Rows(RemoteFilesystemType::Names)},
    {"TaskNotStartedReason", Rows(TaskNotStartedReason::Names)},
    {"ApplicationStopReason", Rows(ApplicationStopReason::Names)},
    {"FimErrorReason", Rows(FimErrorReason::Names)},
    {"SourceType", Rows(SourceType::Names)},
    {"FileModificationType", Rows(FileModificationType::Names)},
    {"IpVersion", Rows(IpVersion::Names)},
    {"FirewallAction", Rows(FirewallAction::Names)},
    {"Direction", Rows(Direction::Names)},
    {"Protocol", Rows(Protocol::Names)},
    {"FileObjectType", Rows(FileObjectType::Names)},
    {"ApplicationUpdateMode", Rows(ApplicationUpdateMode::Names)},
    {"PatchImportance", Rows(PatchImportance::Names)},
    {"UpdateInstallState", Rows(UpdateInstallState::Names)},
    {"UpgradeState", Rows(UpgradeState::Names)},
    {"ProductUpdateStatus", Rows(ProductUpdateStatus::Names)},
    {"HvnUsage", Rows(HvnUsage::Names)},
    {"HvnState", Rows(HvnState::Names)},
    {"HvnAcceptance", Rows(HvnAcceptance::Names)},
    {"Initiator", Rows(Initiator::Names)},
    {"DeviceAccess", Rows(DeviceAccess::Names)},
    {"DriveAccess", Rows(DriveAccess::Names)},
    {"RulesAction", Rows(RulesAction::Names)},
    {"NetworkAdapterAccess", Rows(NetworkAdapterAccess::Names)},
    {"BusAccess", Rows(BusAccess::Names)},
    {"Access", Rows(Access::Names)},
    {"BasesDependentSwitch", Rows(BasesDependentSwitch::Names)},
    {"ActionOnDetect", Rows(ActionOnDetect::Names)},
    {"EncryptedConnectionsScanErrorAction", Rows(EncryptedConnectionsScanErrorAction::Names)},
    {"MonitorNetworkPorts", Rows(MonitorNetworkPorts::Names)},
    {"DeviceClass", Rows(DeviceClass::Names)},
    {"DeviceBus", Rows(DeviceBus::Names)},
    {"DriveScanMode", Rows(DriveScanMode::Names)},
    {"FileScanFilter", Rows(FileScanFilter::Names)},
    {"UserRole", Rows(UserRole::Names)},
    {"ScanPriority", Rows(ScanPriority::Names)},
    {"NetworkAttackAction", Rows(NetworkAttackAction::Names)},
    {"InterceptorProtectionMode", Rows(InterceptorProtectionMode::Names)},
    {"ContainerScanAction", Rows(ContainerScanAction::Names)},
    {"ImageAction", Rows(ImageAction::Names)},
    {"UntrustedCertificateAction", Rows(UntrustedCertificateAction::Names)},
    {"CertificateStatus", Rows(CertificateStatus::Names)},
    {"InternetProtocol", Rows(InternetProtocol::Names)},
    {"CertificateVerificationPolicy", Rows(CertificateVerificationPolicy::Names)},
    {"FileType", Rows(FileType::Names)},
    {"AppControlMode", Rows(AppControlMode::Names)},
    {"AppControlRulesAction", Rows(AppControlRulesAction::Names)},
    {"AppControlRuleStatus", Rows(AppControlRuleStatus::Names)},
    {"AppControlAccess", Rows(AppControlAccess::Names)},
    {"MdrStatus", Rows(MdrStatus::Names)},
    {"MdrStatusChangeReason", Rows(MdrStatusChangeReason::Names)},
    {"BehaviorDetectionTaskMode", Rows(BehaviorDetectionTaskMode::Names)},
};

// Works on its own copy, byte by byte. The lambda takes unsigned char because std::toupper is
// undefined for negative values other than EOF, which a plain char above 0x7F can be.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The numbers are written out on purpose: a dropped row would still leave a table ascending and
// unique, so the other loops would not notice it. The two separate counts also show a row moving
// between EventName and AdditionalName, which leaves the total at 571.
TEST(ValueNameTables, HaveTheirStatedCountAndSize) {
  std::size_t rows = 0;
  for (const NamedArray& array : kArrays) {
    rows += array.rows.size();
  }
  EXPECT_EQ(std::size(kArrays), 75u);
  EXPECT_EQ(rows, 571u);
  EXPECT_EQ(std::size(EventName::Names), 115u);
  EXPECT_EQ(std::size(AdditionalName::Names), 120u);
}

// Comparing each row with its neighbour is enough to prove the whole table ascending, and where no
// repeat is allowed it also proves the values unique.
TEST(ValueNameTables, KeepValuesInAscendingOrderWithOnlyActionRepeatingOne) {
  for (const NamedArray& array : kArrays) {
    SCOPED_TRACE(array.enumeration);
    for (std::size_t i = 0; i < array.rows.size(); ++i) {
      EXPECT_GE(array.rows[i].value, 0);
      EXPECT_LE(array.rows[i].value, 134);
      // The first row has no predecessor, and i - 1 would wrap around for an unsigned i.
      if (i == 0) {
        continue;
      }
      // Values 0, 0 pass in Action and fail in any other table; a step down such as 3, 2 fails in
      // Action too, because only equality is excused.
      const bool repeats = array.rows[i].value == array.rows[i - 1].value;
      EXPECT_TRUE(array.rows[i].value > array.rows[i - 1].value ||
                  (repeats && std::strcmp(array.enumeration, "Action") == 0))
          << array.rows[i].name;
    }
  }
}

TEST(ValueNameTables, HoldNamesUniqueWithoutRegardToCaseAndMadeOfLettersAndDigits) {
  for (const NamedArray& array : kArrays) {
    SCOPED_TRACE(array.enumeration);
    // A fresh set for each table: names must differ within a table, while the same name may stand
    // in several, as "Allow" does in Access and NetworkAdapterAccess.
    std::set<std::string> seen;
    for (const EnumNameRow& row : array.rows) {
      const std::string name = row.name;
      // Folding to upper case makes "Url" and "URL" the same key, so the second insert reports
      // false.
      EXPECT_TRUE(seen.insert(Upper(name)).second) << name;
      // Needed beside the letter check below, since std::all_of is true for an empty range.
      EXPECT_FALSE(name.empty());
      EXPECT_LE(name.size(), 36u);
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](unsigned char c) {
        // std::isalnum follows the process locale and may accept high bytes; the 0x80 bound holds
        // the names to ASCII regardless.
        return std::isalnum(c) != 0 && c < 0x80;
      })) << name;
      const bool lowerInitial = std::strcmp(array.enumeration, "FileInterceptorType") == 0;
      // Names start with an upper-case letter except in FileInterceptorType, where they must not.
      // A leading digit therefore fails in the other tables. An EXPECT does not stop the test, so
      // name[0] can be reached for an empty name; std::string defines it as the zero terminator.
      EXPECT_EQ(std::isupper(static_cast<unsigned char>(name[0])) == 0, lowerInitial) << name;
    }
  }
}

bool SameRows(std::span<const EnumNameRow> rows, const std::vector<EnumNameRow>& expected) {
  // With both end iterators given, std::equal also requires equal lengths, so a missing or extra
  // row makes the result false.
  return std::equal(rows.begin(), rows.end(), expected.begin(), expected.end(),
                    [](const EnumNameRow& a, const EnumNameRow& b) {
                      // Compares the characters, because equal string literals need not share one
                      // address.
                      return a.value == b.value && std::strcmp(a.name, b.name) == 0;
                    });
}

TEST(ValueNameTables, SettleTheIrregularRows) {
  EXPECT_TRUE(SameRows(BoolNames, {{0, "No"}, {1, "Yes"}}));
  // The order of the two rows sharing value 0 is part of the check. first(2) requires the table to
  // have at least two rows.
  EXPECT_TRUE(SameRows(std::span(Action::Names).first(2), {{0, "Disinfect"}, {0, "Cure"}}));
  // Value 1 is left out here. The ascending check accepts gaps, so this line is what pins 0 and 2.
  EXPECT_TRUE(SameRows(NetworkAdapterAccess::Names, {{0, "Allow"}, {2, "DependsOnBus"}}));
  EXPECT_TRUE(SameRows(std::span(UserRole::Names).first(1), {{1, "Admin"}}));
  EXPECT_TRUE(SameRows(Access::Names, {{0, "Block"}, {1, "Allow"}}));
  EXPECT_TRUE(SameRows(AppControlAccess::Names, {{0, "Block"}, {1, "Allow"}}));
  // The two tables hold equal rows, which SameRows cannot tell apart; comparing start addresses
  // shows that they are separate arrays.
  EXPECT_NE(static_cast<const void*>(Access::Names), static_cast<const void*>(AppControlAccess::Names));
  EXPECT_TRUE(SameRows(MdrStatusChangeReason::Names, {{0, "AccordingToSettings"}, {1, "Enforced"}}));
}

// The loops above read rows and never the enumerators, so these lines tie the two together. They
// also show that a number means something only within its enumeration: URL is 91 in AdditionalName
// and 13 in ObjectName, UDP is 5 in InternetProtocol and 4 in Protocol.
TEST(ValueNameTables, EnumeratorsCarryTheNumbersOfTheirRows) {
  EXPECT_EQ(EventName::IntegrityCheckFailed, 0u);
  EXPECT_EQ(EventName::RemoteConnectionRejected, 134u);
  EXPECT_EQ(AdditionalName::RestartCommand, 132u);
  EXPECT_EQ(AdditionalName::URL, 91u);
  EXPECT_EQ(ObjectName::URL, 13u);
  EXPECT_EQ(Action::Cure, Action::Disinfect);
  EXPECT_EQ(DeviceClass::SoundAdapter, 21u);
  EXPECT_EQ(SourceType::OrvakServer, 1u);
  EXPECT_EQ(InternetProtocol::UDP, 5u);
  EXPECT_EQ(Protocol::UDP, 4u);
}

}  // namespace
}  // namespace vesk::types
