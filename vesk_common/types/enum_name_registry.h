// The enumeration name registry: two-way tables between the values of the product's enumerations
// and their names, with generic conversions chosen by type key and one conversion per enumeration.
#pragma once

#include <array>
#include <boost/multi_index/global_fun.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/enum_name_row.h"
#include "vesk_common/types/enum_value_names.h"
#include "vesk_common/types/event_names.h"

namespace vesk::types {

// Orders names byte by byte after upper-casing a to z only, bytes compared as signed 8-bit values.
struct CaseInsensitiveLess {
  bool operator()(std::string_view left, std::string_view right) const;
};

inline std::string_view RowName(const EnumNameRow& row) { return row.name; }

class EnumNameTable {
 public:
  // The rows must not decrease in value; a row whose name repeats an earlier one is left out.
  EnumNameTable(const EnumNameRow* begin, const EnumNameRow* end);

  // The first row with the value, or null.
  const EnumNameRow* FindByValue(std::uint32_t value) const;
  // The row whose name matches without regard to letter case, or null.
  const EnumNameRow* FindByName(std::string_view name) const;
  std::size_t size() const { return rows_.size(); }

 private:
  using Rows = boost::multi_index_container<
      EnumNameRow, boost::multi_index::indexed_by<
                       boost::multi_index::random_access<>,
                       boost::multi_index::ordered_unique<
                           boost::multi_index::global_fun<const EnumNameRow&, std::string_view, &RowName>,
                           CaseInsensitiveLess>>>;
  Rows rows_;
};

inline constexpr std::size_t kEnumNameTableCount = 70;
using EnumNameTableArray = std::array<EnumNameTable, kEnumNameTableCount>;

// Builds every table on the first call; a failed build is retried by the next call.
const EnumNameTableArray& EnumNameTables();

// The value's name; the decimal value when the type key is unknown; empty when the value has no row.
std::string EnumToString(const std::string& type, std::uint32_t value);
// The text to store for a value that a user gives: the decimal value of a name, a checked number
// for a numeric setting, any other text unchanged. Throws std::runtime_error when not acceptable.
std::string EnumFromString(const std::string& type, const std::string& value);
// A stored number text shown as its name; any text that is not a number comes back unchanged.
std::string EnumValueTextToName(const std::string& type, const std::string& text);

std::string ToString(bool value);
std::string ToString(Action::Type value);
std::string ToString(HeuristicLevel::Type value);
std::string ToString(DetectType::Type value);
std::string ToString(DetectCertainty::Type value);
std::string ToString(DetectSource::Type value);
std::string ToString(TaskState::Type value);
std::string ToString(ObjectType::Type value);
std::string ToString(DangerLevel::Type value);
std::string ToString(ScanByAccessType::Type value);
std::string ToString(EventName::Type value);
std::string ToString(AdditionalName::Type value);
std::string ToString(TraceLevel::Type value);
std::string ToString(ObjectName::Type value);
std::string ToString(ObjectNotDisinfectedReason::Type value);
std::string ToString(FilesystemType::Type value);
std::string ToString(RemoteFilesystemType::Type value);
std::string ToString(ApplicationStopReason::Type value);
std::string ToString(TaskNotStartedReason::Type value);
std::string ToString(SourceType::Type value);
std::string ToString(FileModificationType::Type value);
std::string ToString(IpVersion::Type value);
std::string ToString(FirewallAction::Type value);
std::string ToString(Direction::Type value);
std::string ToString(Protocol::Type value);
std::string ToString(FileObjectType::Type value);
std::string ToString(PatchImportance::Type value);
std::string ToString(ProductUpdateStatus::Type value);
std::string ToString(FimErrorReason::Type value);
std::string ToString(UpgradeState::Type value);
std::string ToString(ApplicationUpdateMode::Type value);
std::string ToString(HvnUsage::Type value);
std::string ToString(HvnAcceptance::Type value);
std::string ToString(Initiator::Type value);
std::string ToString(HvnState::Type value);
std::string ToString(DeviceAccess::Type value);
std::string ToString(RulesAction::Type value);
std::string ToString(DriveAccess::Type value);
std::string ToString(NetworkAdapterAccess::Type value);
std::string ToString(BusAccess::Type value);
std::string ToString(Access::Type value);
std::string ToString(ActionOnDetect::Type value);
std::string ToString(MonitorNetworkPorts::Type value);
std::string ToString(EncryptedConnectionsScanErrorAction::Type value);
std::string ToString(DeviceClass::Type value);
std::string ToString(DeviceBus::Type value);
std::string ToString(DriveScanMode::Type value);
std::string ToString(UserRole::Type value);
std::string ToString(ScanPriority::Type value);
std::string ToString(DetectionMethod::Type value);
std::string ToString(NetworkAttackAction::Type value);
std::string ToString(InterceptorProtectionMode::Type value);
std::string ToString(ContainerScanAction::Type value);
std::string ToString(ImageAction::Type value);
std::string ToString(CertificateStatus::Type value);
std::string ToString(InternetProtocol::Type value);
std::string ToString(FileType::Type value);
std::string ToString(AppControlMode::Type value);
std::string ToString(AppControlRulesAction::Type value);
std::string ToString(AppControlRuleStatus::Type value);
std::string ToString(AppControlAccess::Type value);
std::string ToString(MdrStatus::Type value);
std::string ToString(MdrStatusChangeReason::Type value);
std::string ToString(BehaviorDetectionTaskMode::Type value);

// The value whose name matches without regard to letter case; throws std::runtime_error otherwise.
// Declared only for the enumerations that users name.
template <typename E>
E FromString(const std::string& name);

template <>
bool FromString<bool>(const std::string& name);
template <>
DangerLevel::Type FromString<DangerLevel::Type>(const std::string& name);
template <>
EventName::Type FromString<EventName::Type>(const std::string& name);
template <>
AdditionalName::Type FromString<AdditionalName::Type>(const std::string& name);
template <>
TraceLevel::Type FromString<TraceLevel::Type>(const std::string& name);
template <>
FilesystemType::Type FromString<FilesystemType::Type>(const std::string& name);
template <>
HvnUsage::Type FromString<HvnUsage::Type>(const std::string& name);
template <>
Initiator::Type FromString<Initiator::Type>(const std::string& name);
template <>
MonitorNetworkPorts::Type FromString<MonitorNetworkPorts::Type>(const std::string& name);
template <>
EncryptedConnectionsScanErrorAction::Type FromString<EncryptedConnectionsScanErrorAction::Type>(
    const std::string& name);
template <>
InterceptorProtectionMode::Type FromString<InterceptorProtectionMode::Type>(const std::string& name);
template <>
ContainerScanAction::Type FromString<ContainerScanAction::Type>(const std::string& name);
template <>
ImageAction::Type FromString<ImageAction::Type>(const std::string& name);
template <>
AppControlMode::Type FromString<AppControlMode::Type>(const std::string& name);
template <>
AppControlRulesAction::Type FromString<AppControlRulesAction::Type>(const std::string& name);
template <>
AppControlRuleStatus::Type FromString<AppControlRuleStatus::Type>(const std::string& name);

}  // namespace vesk::types
