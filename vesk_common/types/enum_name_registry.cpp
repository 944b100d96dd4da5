// Builds the registry's tables from the value and name arrays and converts through them.
#include "vesk_common/types/enum_name_registry.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "vesk_common/types/enum_type_keys.h"

namespace vesk::types {
namespace {

// Turns enumeration numbers into names and names back into numbers through one array of tables,
// kept in the fixed order of kTableSources. The typed calls (ToString, FromString) find their
// table by the address of its row array; the calls that take the type as text get the index from
// FindTypeKey. Both paths then search the table with FindByValue or FindByName. EnumNameTables
// builds the tables on first use and hands them out as const. A number without a row gives an
// empty name, while a name without a row throws.
struct TableSource {
  // Both pointers stay null for a slot written as {}, so begin equals end and its table is built
  // with no rows.
  const EnumNameRow* begin = nullptr;
  const EnumNameRow* end = nullptr;
};

// Keeps the address of the array itself, because IndexOf later recognises a table by that address.
// N comes from the array type, so a longer array needs no change here.
template <std::size_t N>
constexpr TableSource Rows(const EnumNameRow (&rows)[N]) {
  return {rows, rows + N};
}

// Table indexes are fixed: type keys and stored settings refer to them by number, so a table that
// went away still keeps its place as an empty table.
constexpr TableSource kTableSources[kEnumNameTableCount] = {
    Rows(BoolNames),                                   // 0
    Rows(Action::Names),                               // 1
    Rows(HeuristicLevel::Names),                       // 2
    Rows(DetectType::Names),                           // 3
    Rows(DetectCertainty::Names),                      // 4
    Rows(DetectSource::Names),                         // 5
    Rows(TaskState::Names),                            // 6
    Rows(ObjectType::Names),                           // 7
    Rows(DangerLevel::Names),                          // 8
    Rows(AddressingMode::Names),                       // 9
    Rows(ScanByAccessType::Names),                     // 10
    Rows(EventName::Names),                            // 11
    Rows(AdditionalName::Names),                       // 12
    Rows(TraceLevel::Names),                           // 13
    Rows(RotateMethod::Names),                         // 14
    Rows(RotatePeriod::Names),                         // 15
    Rows(ObjectName::Names),                           // 16
    Rows(ObjectNotDisinfectedReason::Names),           // 17
    Rows(FilesystemType::Names),                       // 18
    Rows(RemoteFilesystemType::Names),                 // 19
    Rows(ApplicationStopReason::Names),                // 20
    Rows(TaskNotStartedReason::Names),                 // 21
    Rows(SourceType::Names),                           // 22
    {},                                                // 23: unused
    Rows(FileModificationType::Names),                 // 24
    Rows(IpVersion::Names),                            // 25
    Rows(FirewallAction::Names),                       // 26
    Rows(Direction::Names),                            // 27
    Rows(Protocol::Names),                             // 28
    Rows(FileObjectType::Names),                       // 29
    Rows(PatchImportance::Names),                      // 30
    Rows(ProductUpdateStatus::Names),                  // 31
    Rows(FimErrorReason::Names),                       // 32
    Rows(UpgradeState::Names),                         // 33
    Rows(ApplicationUpdateMode::Names),                // 34
    Rows(HvnUsage::Names),                             // 35
    Rows(HvnAcceptance::Names),                        // 36
    Rows(Initiator::Names),                            // 37
    Rows(HvnState::Names),                             // 38
    Rows(DeviceAccess::Names),                         // 39
    Rows(RulesAction::Names),                          // 40
    Rows(DriveAccess::Names),                          // 41
    Rows(NetworkAdapterAccess::Names),                 // 42
    Rows(BusAccess::Names),                            // 43
    Rows(Access::Names),                               // 44
    Rows(ActionOnDetect::Names),                       // 45
    Rows(MonitorNetworkPorts::Names),                  // 46
    Rows(EncryptedConnectionsScanErrorAction::Names),  // 47
    Rows(DeviceClass::Names),                          // 48
    Rows(DeviceBus::Names),                            // 49
    Rows(DriveScanMode::Names),                        // 50
    Rows(UserRole::Names),                             // 51
    Rows(ScanPriority::Names),                         // 52
    Rows(DetectionMethod::Names),                      // 53
    Rows(NetworkAttackAction::Names),                  // 54
    Rows(InterceptorProtectionMode::Names),            // 55
    Rows(ContainerScanAction::Names),                  // 56
    Rows(ImageAction::Names),                          // 57
    Rows(UntrustedCertificateAction::Names),           // 58
    Rows(CertificateStatus::Names),                    // 59
    Rows(InternetProtocol::Names),                     // 60
    Rows(CertificateVerificationPolicy::Names),        // 61
    Rows(FileType::Names),                             // 62
    Rows(AppControlMode::Names),                       // 63
    Rows(AppControlRulesAction::Names),                // 64
    Rows(AppControlRuleStatus::Names),                 // 65
    Rows(AppControlAccess::Names),                     // 66
    Rows(MdrStatus::Names),                            // 67
    Rows(MdrStatusChangeReason::Names),                // 68
    Rows(BehaviorDetectionTaskMode::Names),            // 69
};

std::uint32_t IndexOf(const EnumNameRow* rows) {
  for (std::uint32_t index = 0; index < kEnumNameTableCount; ++index) {
    // Compares addresses, not contents. The null begin of an empty slot cannot match a real array,
    // and an array listed twice would give the lower index.
    if (kTableSources[index].begin == rows) {
      return index;
    }
  }
  // Reached when a typed conversion names an array that is missing from kTableSources; this shows
  // at the first such call, not at compile time.
  throw std::logic_error("array is not a registry table");
}

// Expands to one table per index in ascending order, so tables[i] holds the rows of
// kTableSources[i]. The indexes from FindTypeKey and IndexOf both rely on that match.
template <std::size_t... Index>
EnumNameTableArray BuildTables(std::index_sequence<Index...>) {
  return {EnumNameTable(kTableSources[Index].begin, kTableSources[Index].end)...};
}

// Folds a to z only and ignores the locale, so bytes of multi-byte characters pass unchanged. For
// 'b' it computes 98 - 97 + 65 = 66, which is 'B'.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// An optional sign, then decimal digits only; a leading '-' wraps modulo 2^32.
std::optional<std::uint32_t> ParseUnsigned32(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches both an empty text and a lone sign, which was just removed; without this test the loop
  // would not run and either would read as 0.
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so magnitude is at most 4294967295 when the next step starts and
    // the 64-bit product cannot overflow, however long the text. "4294967296" fails at its last
    // digit.
    if (magnitude > UINT32_MAX) {
      return std::nullopt;
    }
  }
  const auto value = static_cast<std::uint32_t>(magnitude);
  // The range test above applies to the digits before the sign does: "-1" gives 4294967295,
  // "-4294967295" gives 1 and "-0" stays 0.
  return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

// Only builds the exception; the caller throws it. Both the rejected text and the type name end up
// in the message.
std::runtime_error InvalidValue(const std::string& type, const std::string& value) {
  return std::runtime_error("Invalid value provided: " + value + " for type " + type);
}

std::string NameByValue(const EnumNameTable& table, std::uint32_t value) {
  const EnumNameRow* row = table.FindByValue(value);
  // An unlisted value gives an empty string and no error, so a caller that must notice it has to
  // test for empty text.
  return row != nullptr ? std::string(row->name) : std::string();
}

template <const auto& rows>
std::string NameOf(std::uint32_t value) {
  // The array is a template argument, so each array has its own static index: the search runs once
  // per array and later calls go straight to the table. Should IndexOf throw, the static stays
  // uninitialised and the next call searches again.
  static const std::uint32_t index = IndexOf(rows);
  return NameByValue(EnumNameTables()[index], value);
}

// `type` is how the error names the enumeration, as in "DangerLevel::Type".
template <const auto& rows>
std::int32_t ValueOf(const std::string& name, const char* type) {
  // The reference stays valid for later calls because EnumNameTables returns the same static array
  // each time.
  static const EnumNameTable& table = EnumNameTables()[IndexOf(rows)];
  const EnumNameRow* row = table.FindByName(name);
  if (row == nullptr) {
    // For the name "foo" the message reads: There is no such 'DangerLevel::Type' value: foo. The
    // type text serves only this message; the table is chosen by the rows argument.
    throw std::runtime_error(std::string("There is no such '") + type + "' value: " + name);
  }
  return row->value;
}

}  // namespace

// Orders names without regard to ASCII letter case. "Skip" and "SKIP" count as equal because
// neither is less than the other, so a sorted container using this order treats them as one key.
bool CaseInsensitiveLess::operator()(std::string_view left, std::string_view right) const {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    // The cast fixes the order whether plain char is signed or not: byte 0xC3 counts as -61 and
    // sorts before 'A' at 65. Folding to upper case also places '_' (95) after 'Z' (90).
    const auto l = static_cast<signed char>(UpperAscii(left[i]));
    const auto r = static_cast<signed char>(UpperAscii(right[i]));
    if (l != r) {
      return l < r;
    }
  }
  // When the common part is equal the shorter text comes first, so "Scan" sorts before "ScanFile".
  // Equal lengths give false, as a strict ordering requires.
  return left.size() < right.size();
}

// Rows are appended in array order and FindByValue runs a binary search over that order, so each
// source array must list its values in ascending order, read as unsigned. A row with value -1
// counts as 4294967295 and belongs at the end; a row out of place may not be found.
EnumNameTable::EnumNameTable(const EnumNameRow* begin, const EnumNameRow* end) {
  for (const EnumNameRow* row = begin; row != end; ++row) {
    rows_.push_back(*row);
  }
}

const EnumNameRow* EnumNameTable::FindByValue(std::uint32_t value) const {
  const auto& rows = rows_.get<0>();
  const auto found =
      std::lower_bound(rows.begin(), rows.end(), value, [](const EnumNameRow& row, std::uint32_t wanted) {
        // Reads the row value as unsigned, like the value sought, so a negative enumerator passed
        // in as its wrapped number still meets its own row.
        return static_cast<std::uint32_t>(row.value) < wanted;
      });
  // The search stops at the first row that is not less, which need not be a match: with values 1,
  // 2 and 4, looking for 3 stops at 4 and must give null.
  if (found == rows.end() || static_cast<std::uint32_t>(found->value) != value) {
    return nullptr;
  }
  // Points into the table, so the result is usable only as long as the table lives; for the tables
  // of EnumNameTables that is until the program ends.
  return &*found;
}

const EnumNameRow* EnumNameTable::FindByName(std::string_view name) const {
  const auto& names = rows_.get<1>();
  // Uses the second index over the same rows, so a name search needs no order in the source array
  // and returns the same stored row as a search by value.
  const auto found = names.find(name);
  return found != names.end() ? &*found : nullptr;
}

const EnumNameTableArray& EnumNameTables() {
  // A local static is built once, on the first call, even when several threads arrive together.
  // Its sources are constexpr, so a call made during the start-up of another static object also
  // finds them ready.
  static const EnumNameTableArray tables = BuildTables(std::make_index_sequence<kEnumNameTableCount>());
  return tables;
}

// An unknown type and an unknown value end differently: a type without a table gives the number in
// decimal, such as "7", while a known type without a row for 7 gives an empty string.
std::string EnumToString(const std::string& type, std::uint32_t value) {
  const std::optional<std::uint32_t> index = FindTypeKey(type);
  if (!index) {
    return std::to_string(value);
  }
  return NameByValue(EnumNameTables()[*index], value);
}

// Gives the text form of the number, not the number itself. A type with a table accepts only names
// listed there, so even a valid number such as "1" is refused unless a row bears that name. Other
// types pass their text through, after a check if the setting is numeric.
std::string EnumFromString(const std::string& type, const std::string& value) {
  if (const std::optional<std::uint32_t> index = FindTypeKey(type)) {
    const EnumNameRow* row = EnumNameTables()[*index].FindByName(value);
    if (row == nullptr) {
      throw InvalidValue(type, value);
    }
    // Written as unsigned, so a row value of -1 becomes "4294967295". ParseUnsigned32 reads that
    // back to the same 32 bits, which lets EnumValueTextToName find the row again.
    return std::to_string(static_cast<std::uint32_t>(row->value));
  }
  if (IsNumericSettingName(type)) {
    // The number conversion takes a leading '-' and wraps it; a numeric setting must not.
    if (value.starts_with('-') || !ParseUnsigned32(value)) {
      // Refuses "-5", an empty text, "12a" and "4294967296"; "+5" passes.
      throw InvalidValue(type, value);
    }
  }
  // The text is returned exactly as given, even after the numeric check: "+007" stays "+007" and
  // is not rewritten as "7".
  return value;
}

// Text that is not a number comes back unchanged, so a value already turned into a name survives a
// second call. A number for a type without a table is rewritten in plain decimal: "+07" becomes
// "7".
std::string EnumValueTextToName(const std::string& type, const std::string& text) {
  const std::optional<std::uint32_t> value = ParseUnsigned32(text);
  return value ? EnumToString(type, *value) : text;
}

// Relies on BoolNames having rows for 0 and 1. An argument that merely converts to bool can also
// bind to this overload when no closer one exists.
std::string ToString(bool value) { return NameOf<BoolNames>(value ? 1 : 0); }
// In this and the following overloads the enum converts implicitly to a 32-bit number, so the
// compiler does not check that the array belongs to the type. Naming the wrong array would compile
// and return names from another enumeration.
std::string ToString(Action::Type value) { return NameOf<Action::Names>(value); }
std::string ToString(HeuristicLevel::Type value) { return NameOf<HeuristicLevel::Names>(value); }
std::string ToString(DetectType::Type value) { return NameOf<DetectType::Names>(value); }
std::string ToString(DetectCertainty::Type value) { return NameOf<DetectCertainty::Names>(value); }
std::string ToString(DetectSource::Type value) { return NameOf<DetectSource::Names>(value); }
std::string ToString(TaskState::Type value) { return NameOf<TaskState::Names>(value); }
std::string ToString(ObjectType::Type value) { return NameOf<ObjectType::Names>(value); }
std::string ToString(DangerLevel::Type value) { return NameOf<DangerLevel::Names>(value); }
std::string ToString(ScanByAccessType::Type value) { return NameOf<ScanByAccessType::Names>(value); }
std::string ToString(EventName::Type value) { return NameOf<EventName::Names>(value); }
std::string ToString(AdditionalName::Type value) { return NameOf<AdditionalName::Names>(value); }
std::string ToString(TraceLevel::Type value) { return NameOf<TraceLevel::Names>(value); }
std::string ToString(ObjectName::Type value) { return NameOf<ObjectName::Names>(value); }
std::string ToString(ObjectNotDisinfectedReason::Type value) {
  return NameOf<ObjectNotDisinfectedReason::Names>(value);
}
std::string ToString(FilesystemType::Type value) { return NameOf<FilesystemType::Names>(value); }
std::string ToString(RemoteFilesystemType::Type value) { return NameOf<RemoteFilesystemType::Names>(value); }
std::string ToString(ApplicationStopReason::Type value) {
  return NameOf<ApplicationStopReason::Names>(value);
}
std::string ToString(TaskNotStartedReason::Type value) { return NameOf<TaskNotStartedReason::Names>(value); }
std::string ToString(SourceType::Type value) { return NameOf<SourceType::Names>(value); }
std::string ToString(FileModificationType::Type value) { return NameOf<FileModificationType::Names>(value); }
std::string ToString(IpVersion::Type value) { return NameOf<IpVersion::Names>(value); }
std::string ToString(FirewallAction::Type value) { return NameOf<FirewallAction::Names>(value); }
std::string ToString(Direction::Type value) { return NameOf<Direction::Names>(value); }
std::string ToString(Protocol::Type value) { return NameOf<Protocol::Names>(value); }
std::string ToString(FileObjectType::Type value) { return NameOf<FileObjectType::Names>(value); }
std::string ToString(PatchImportance::Type value) { return NameOf<PatchImportance::Names>(value); }
std::string ToString(ProductUpdateStatus::Type value) { return NameOf<ProductUpdateStatus::Names>(value); }
std::string ToString(FimErrorReason::Type value) { return NameOf<FimErrorReason::Names>(value); }
std::string ToString(UpgradeState::Type value) { return NameOf<UpgradeState::Names>(value); }
std::string ToString(ApplicationUpdateMode::Type value) {
  return NameOf<ApplicationUpdateMode::Names>(value);
}
std::string ToString(HvnUsage::Type value) { return NameOf<HvnUsage::Names>(value); }
std::string ToString(HvnAcceptance::Type value) { return NameOf<HvnAcceptance::Names>(value); }
std::string ToString(Initiator::Type value) { return NameOf<Initiator::Names>(value); }
std::string ToString(HvnState::Type value) { return NameOf<HvnState::Names>(value); }
std::string ToString(DeviceAccess::Type value) { return NameOf<DeviceAccess::Names>(value); }
std::string ToString(RulesAction::Type value) { return NameOf<RulesAction::Names>(value); }
std::string ToString(DriveAccess::Type value) { return NameOf<DriveAccess::Names>(value); }
std::string ToString(NetworkAdapterAccess::Type value) { return NameOf<NetworkAdapterAccess::Names>(value); }
std::string ToString(BusAccess::Type value) { return NameOf<BusAccess::Names>(value); }
std::string ToString(Access::Type value) { return NameOf<Access::Names>(value); }
std::string ToString(ActionOnDetect::Type value) { return NameOf<ActionOnDetect::Names>(value); }
std::string ToString(MonitorNetworkPorts::Type value) { return NameOf<MonitorNetworkPorts::Names>(value); }
std::string ToString(EncryptedConnectionsScanErrorAction::Type value) {
  return NameOf<EncryptedConnectionsScanErrorAction::Names>(value);
}
std::string ToString(DeviceClass::Type value) { return NameOf<DeviceClass::Names>(value); }
std::string ToString(DeviceBus::Type value) { return NameOf<DeviceBus::Names>(value); }
std::string ToString(DriveScanMode::Type value) { return NameOf<DriveScanMode::Names>(value); }
std::string ToString(UserRole::Type value) { return NameOf<UserRole::Names>(value); }
std::string ToString(ScanPriority::Type value) { return NameOf<ScanPriority::Names>(value); }
std::string ToString(DetectionMethod::Type value) { return NameOf<DetectionMethod::Names>(value); }
std::string ToString(NetworkAttackAction::Type value) { return NameOf<NetworkAttackAction::Names>(value); }
std::string ToString(InterceptorProtectionMode::Type value) {
  return NameOf<InterceptorProtectionMode::Names>(value);
}
std::string ToString(ContainerScanAction::Type value) { return NameOf<ContainerScanAction::Names>(value); }
std::string ToString(ImageAction::Type value) { return NameOf<ImageAction::Names>(value); }
std::string ToString(CertificateStatus::Type value) { return NameOf<CertificateStatus::Names>(value); }
std::string ToString(InternetProtocol::Type value) { return NameOf<InternetProtocol::Names>(value); }
std::string ToString(FileType::Type value) { return NameOf<FileType::Names>(value); }
std::string ToString(AppControlMode::Type value) { return NameOf<AppControlMode::Names>(value); }
std::string ToString(AppControlRulesAction::Type value) {
  return NameOf<AppControlRulesAction::Names>(value);
}
std::string ToString(AppControlRuleStatus::Type value) { return NameOf<AppControlRuleStatus::Names>(value); }
std::string ToString(AppControlAccess::Type value) { return NameOf<AppControlAccess::Names>(value); }
std::string ToString(MdrStatus::Type value) { return NameOf<MdrStatus::Names>(value); }
std::string ToString(MdrStatusChangeReason::Type value) {
  return NameOf<MdrStatusChangeReason::Names>(value);
}
// A new enumeration needs an entry at the end of kTableSources and kEnumNameTableCount raised with
// it, besides its overload. An entry without the raised count does not compile; a raised count
// without an entry leaves an empty table, and the typed conversion then throws from IndexOf.
std::string ToString(BehaviorDetectionTaskMode::Type value) {
  return NameOf<BehaviorDetectionTaskMode::Names>(value);
}

template <>
bool FromString<bool>(const std::string& name) {
  // Any row value other than 0 reads as true, so the result depends on the row that the name
  // matches and not on the wording of the name.
  return ValueOf<BoolNames>(name, "bool") != 0;
}

template <>
DangerLevel::Type FromString<DangerLevel::Type>(const std::string& name) {
  // The cast cannot produce an unlisted enumerator, since the number comes from a row of the
  // table; an unlisted name has already thrown inside ValueOf.
  return static_cast<DangerLevel::Type>(ValueOf<DangerLevel::Names>(name, "DangerLevel::Type"));
}

template <>
EventName::Type FromString<EventName::Type>(const std::string& name) {
  // The type is written three times here, and the compiler ties only the cast to the return type.
  // The array decides which names are accepted, and the text appears only in the error.
  return static_cast<EventName::Type>(ValueOf<EventName::Names>(name, "EventName::Type"));
}

template <>
AdditionalName::Type FromString<AdditionalName::Type>(const std::string& name) {
  return static_cast<AdditionalName::Type>(ValueOf<AdditionalName::Names>(name, "AdditionalName::Type"));
}

template <>
TraceLevel::Type FromString<TraceLevel::Type>(const std::string& name) {
  return static_cast<TraceLevel::Type>(ValueOf<TraceLevel::Names>(name, "TraceLevel::Type"));
}

template <>
FilesystemType::Type FromString<FilesystemType::Type>(const std::string& name) {
  return static_cast<FilesystemType::Type>(ValueOf<FilesystemType::Names>(name, "FilesystemType::Type"));
}

template <>
HvnUsage::Type FromString<HvnUsage::Type>(const std::string& name) {
  return static_cast<HvnUsage::Type>(ValueOf<HvnUsage::Names>(name, "HvnUsage::Type"));
}

template <>
Initiator::Type FromString<Initiator::Type>(const std::string& name) {
  return static_cast<Initiator::Type>(ValueOf<Initiator::Names>(name, "Initiator::Type"));
}

template <>
MonitorNetworkPorts::Type FromString<MonitorNetworkPorts::Type>(const std::string& name) {
  // Unlike EnumFromString, this path does not consult FindTypeKey, so it works from the array
  // alone and reports failure with the wording of ValueOf.
  return static_cast<MonitorNetworkPorts::Type>(
      ValueOf<MonitorNetworkPorts::Names>(name, "MonitorNetworkPorts::Type"));
}

template <>
EncryptedConnectionsScanErrorAction::Type FromString<EncryptedConnectionsScanErrorAction::Type>(
    const std::string& name) {
  return static_cast<EncryptedConnectionsScanErrorAction::Type>(
      ValueOf<EncryptedConnectionsScanErrorAction::Names>(name, "EncryptedConnectionsScanErrorAction::Type"));
}

template <>
InterceptorProtectionMode::Type FromString<InterceptorProtectionMode::Type>(const std::string& name) {
  return static_cast<InterceptorProtectionMode::Type>(
      ValueOf<InterceptorProtectionMode::Names>(name, "InterceptorProtectionMode::Type"));
}

template <>
ContainerScanAction::Type FromString<ContainerScanAction::Type>(const std::string& name) {
  // ToString reverses this for a listed name, but returns the spelling stored in the first row
  // with that value, which may differ from the text passed in.
  return static_cast<ContainerScanAction::Type>(
      ValueOf<ContainerScanAction::Names>(name, "ContainerScanAction::Type"));
}

template <>
ImageAction::Type FromString<ImageAction::Type>(const std::string& name) {
  return static_cast<ImageAction::Type>(ValueOf<ImageAction::Names>(name, "ImageAction::Type"));
}

template <>
AppControlMode::Type FromString<AppControlMode::Type>(const std::string& name) {
  return static_cast<AppControlMode::Type>(ValueOf<AppControlMode::Names>(name, "AppControlMode::Type"));
}

template <>
AppControlRulesAction::Type FromString<AppControlRulesAction::Type>(const std::string& name) {
  return static_cast<AppControlRulesAction::Type>(
      ValueOf<AppControlRulesAction::Names>(name, "AppControlRulesAction::Type"));
}

template <>
AppControlRuleStatus::Type FromString<AppControlRuleStatus::Type>(const std::string& name) {
  // The explicit cast is required because ValueOf returns a plain 32-bit integer for every
  // enumeration, and C++ does not convert an integer to an enum implicitly.
  return static_cast<AppControlRuleStatus::Type>(
      ValueOf<AppControlRuleStatus::Names>(name, "AppControlRuleStatus::Type"));
}

}  // namespace vesk::types
