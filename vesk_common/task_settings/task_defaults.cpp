// Default settings of the creatable task types.
#include "vesk_common/task_settings/task_defaults.h"

#include <utility>

#include "quon/result/codes.h"
#include "vesk_common/task_settings/scan_areas.h"
#include "vesk_common/task_settings/task_settings.h"
#include "vesk_common/types/access_defaults.h"
#include "vesk_common/types/task_names.h"

namespace vesk::settings {

namespace {

// Value numbers of the product's enumerations used by the defaults.
constexpr std::uint32_t kActionRecommended = 2;
constexpr std::uint32_t kActionSkip = 3;
constexpr std::uint32_t kActionBlock = 4;
// The same number means different things in different enumerations: 3 is skip as an action,
// recommended as a heuristic level and high as a priority. Choose the constant by the field it is
// assigned to, not by its value.
constexpr std::uint32_t kHeuristicRecommended = 3;
constexpr std::uint32_t kPriorityNormal = 2;
constexpr std::uint32_t kPriorityHigh = 3;
constexpr std::uint32_t kUpdateSourceQMServers = 0;
constexpr std::uint32_t kUpdateModeDownloadOnly = 1;
constexpr std::uint32_t kAccessSmartCheck = 0;
constexpr std::uint32_t kFirewallAllow = 0;
constexpr std::uint32_t kDeviceDependsOnBus = 2;
constexpr std::uint32_t kBusAllow = 0;
constexpr std::uint32_t kDetectBlock = 1;
constexpr std::uint32_t kDriveNoScan = 0;
constexpr std::uint32_t kStopContainerIfFailed = 2;
constexpr std::uint32_t kImageSkip = 0;
constexpr std::uint32_t kBehaviorFull = 0;
constexpr std::uint32_t kDenyList = 1;
constexpr std::uint32_t kApplyRules = 1;

// Taking the element by value lets callers pass a temporary area or text, which is then moved into
// the one-element list.
template <class T>
List<T> ListOf(T element) {
  List<T> list;
  list.push_back(std::move(element));
  return list;
}

// The ODS values; OAS and ContainerScan change a few of them.
ScanTaskSettingsBase MakeScanBase() {
  // Fields not set below keep their member initialisers: ScanFlag3 to ScanFlag7 off, both scan
  // numbers 0, and both exclusion lists empty with their switches off.
  ScanTaskSettingsBase base;
  base.ScanFlag1 = true;
  base.ScanFlag2 = true;
  base.FirstAction = kActionRecommended;
  base.SecondAction = kActionSkip;
  base.ScanFlag8 = true;
  base.ScanValue = 1;
  base.UseAnalyzer = true;
  base.HeuristicLevel = kHeuristicRecommended;
  return base;
}

quon::any_struct_t Backup(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  BackupTaskSettings settings;
  settings.DaysToLive = 90;
  settings.BackupFolder = u"/var/opt/quillmark/velt/common/objects-backup/";
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Update(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  UpdateTaskSettings settings;
  settings.SourceType = kUpdateSourceQMServers;
  // CustomSources stays empty, so a new task names no source of its own; AutoPatchDownload stays
  // off.
  settings.UseQMServersWhenUnavailable = true;
  settings.ConnectionTimeout = 10;
  settings.ApplicationUpdateMode = kUpdateModeDownloadOnly;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Oas(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  OasTaskSettings settings;
  settings.Base = MakeScanBase();
  // The changes must follow the assignment of Base, which replaces the whole structure. Against
  // the values of MakeScanBase, two flags go back to false, ScanNumber1 goes from 0 to 60 and the
  // second action from 3 to 4.
  settings.Base.ScanFlag1 = false;
  settings.Base.ScanFlag2 = false;
  settings.Base.ScanNumber1 = 60;
  settings.Base.SecondAction = kActionBlock;
  settings.ScanScope = ListOf(MakeAllObjectsArea());
  settings.ScanByAccessType = kAccessSmartCheck;
  return MakeSettingsAny(locator, settings);
}

// The task name picks one of four results, and a name that matches none of the three predefined
// ones gets the plain defaults: files only, at normal priority. For ScanFile the priority goes
// from 2 to 3; ScanMyComputer adds boot sectors, memory and startup objects to the files.
quon::any_struct_t Ods(quon::IServiceLocator* locator, const quon::types::string16_t& name) {
  OdsTaskSettings settings;
  settings.Base = MakeScanBase();
  settings.ScanScope = ListOf(MakeAllObjectsArea());
  settings.ScanPriority = kPriorityNormal;
  settings.ScanFiles = true;
  settings.OdsMasks = ListOf(Text8("/**"));
  if (SameText(name, PredefinedTaskName::ScanFile)) {
    settings.ScanPriority = kPriorityHigh;
  } else if (SameText(name, PredefinedTaskName::ScanMyComputer)) {
    settings.ScanBootSectors = settings.ScanComputerMemory = settings.ScanStartupObjects = true;
  } else if (SameText(name, PredefinedTaskName::CriticalAreasScan)) {
    settings.ScanFiles = false;
    settings.ScanBootSectors = settings.ScanComputerMemory = settings.ScanStartupObjects = true;
  }
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Rollback(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  return MakeSettingsAny(locator, RollbackTaskSettings{});
}

// T has to have ScanScope and unique_id, as OafimTaskSettings and OdfimTaskSettings both do. Each
// call draws a new unique_id, so two default settings of the same type are not expected to compare
// equal.
template <class T>
T MakeIntegrityBase() {
  T settings;
  settings.ScanScope = ListOf(MakeProductObjectsArea());
  settings.unique_id = MakeRandomIdText();
  return settings;
}

quon::any_struct_t Oafim(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  return MakeSettingsAny(locator, MakeIntegrityBase<OafimTaskSettings>());
}

quon::any_struct_t Odfim(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  return MakeSettingsAny(locator, MakeIntegrityBase<OdfimTaskSettings>());
}

quon::any_struct_t AntiCryptor(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  AntiCryptorTaskSettings settings;
  settings.ScanScope = ListOf(MakeAllSharedFoldersArea());
  settings.UseHostBlocker = true;
  settings.BlockDurationMinutes = 30;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Firewall(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  FirewallTaskSettings settings;
  // Both actions equal the members' initial 0. No packet rule is added, and the three zone lists
  // stay empty.
  settings.DefaultIncomingAction = kFirewallAllow;
  settings.DefaultIncomingPacketAction = kFirewallAllow;
  settings.OpenTorbinPorts = true;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t DeviceControl(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  DeviceControlTaskSettings settings;
  settings.DeviceControlValue = 1;
  // Collects the addresses of 18 members of the local structure and writes 2 through each. A
  // device field added to DeviceControlTaskSettings but not to this list would stay at its initial
  // 0 instead.
  for (std::uint32_t* access :
       {&settings.HardDrive, &settings.RemovableDrive, &settings.Printer, &settings.FloppyDrive,
        &settings.OpticalDrive, &settings.Modem, &settings.TapeDrive, &settings.MultifuncDevice,
        &settings.SmartCardReader, &settings.PortableDevice, &settings.WiFiAdapter, &settings.NetworkAdapter,
        &settings.BluetoothDevice, &settings.ImagingDevice, &settings.SerialPortDevice,
        &settings.ParallelPortDevice, &settings.InputDevice, &settings.SoundAdapter}) {
    *access = kDeviceDependsOnBus;
  }
  // The two buses are left out of the loop because they take a bus value: the devices above defer
  // to their bus, and the buses allow.
  settings.USB = kBusAllow;
  settings.FireWire = kBusAllow;
  settings.AccessSchedules = DefaultAccessSchedules;
  for (List<PrincipalAccessRule>* rules : {&settings.PrincipalRules1, &settings.PrincipalRules2,
                                           &settings.PrincipalRules3, &settings.PrincipalRules4}) {
    *rules = DefaultPrincipalAccessRules;
  }
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Wtp(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  WtpTaskSettings settings;
  // The address list itself stays empty, and CheckAdware and CheckOther stay off.
  settings.UseTrustedAddresses = true;
  settings.ActionOnDetect = kDetectBlock;
  settings.CheckMalicious = true;
  settings.CheckPhishing = true;
  settings.UseHeuristicForPhishing = true;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Rds(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  RdsTaskSettings settings;
  settings.ScanRemovableDrives = kDriveNoScan;
  settings.ScanOpticalDrives = kDriveNoScan;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t Ntp(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  NtpTaskSettings settings;
  settings.NtpValue = 1;
  settings.BlockAttackingHosts = true;
  settings.BlockDurationMinutes = 60;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t ContainerScan(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  ContainerScanTaskSettings settings;
  settings.Base = MakeScanBase();
  settings.ContainerScanValue = 2;
  settings.ScanContainers = true;
  // These settings have no ScanScope; containers and images are each picked by a mask of their
  // own.
  settings.ContainerMask = "*";
  settings.ScanImages = true;
  settings.ImageMask = "*";
  settings.ContainerScanAction = kStopContainerIfFailed;
  settings.ImageAction = kImageSkip;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t BehaviorDetection(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  BehaviorDetectionTaskSettings settings;
  settings.BehaviorDetectionTaskMode = kBehaviorFull;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t AppControl(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  AppControlTaskSettings settings;
  settings.AppControlMode = kDenyList;
  settings.AppControlRulesAction = kApplyRules;
  return MakeSettingsAny(locator, settings);
}

quon::any_struct_t InventoryScan(quon::IServiceLocator* locator, const quon::types::string16_t&) {
  InventoryScanTaskSettings settings;
  settings.ScanBinaries = true;
  settings.ScanScripts = true;
  settings.ScanAllExecutable = true;
  // This is the one builder that uses the executables area, so a new inventory task covers
  // "/usr/bin" rather than "/".
  settings.ScanScope = ListOf(MakeExecutablesArea());
  settings.InventoryScanValue = 2;
  return MakeSettingsAny(locator, settings);
}

// One row per creatable type. The member `type` refers to the name object and holds no text of its
// own, so that object has to live as long as the table. All builders share one signature, though
// only Ods reads the task name it is given.
struct TypeBuilder {
  const quon::types::string16_t& type;
  quon::types::serid_t serid;
  quon::any_struct_t (*build)(quon::IServiceLocator*, const quon::types::string16_t&);
};

// In the order the types are tested.
const TypeBuilder kBuilders[] = {
    {TaskTypeName::Backup, BackupTaskSettings::SERID, &Backup},
    {TaskTypeName::Update, UpdateTaskSettings::SERID, &Update},
    {TaskTypeName::OAS, OasTaskSettings::SERID, &Oas},
    {TaskTypeName::ODS, OdsTaskSettings::SERID, &Ods},
    {TaskTypeName::Rollback, RollbackTaskSettings::SERID, &Rollback},
    {TaskTypeName::OAFIM, OafimTaskSettings::SERID, &Oafim},
    {TaskTypeName::ODFIM, OdfimTaskSettings::SERID, &Odfim},
    {TaskTypeName::AntiCryptor, AntiCryptorTaskSettings::SERID, &AntiCryptor},
    {TaskTypeName::Firewall, FirewallTaskSettings::SERID, &Firewall},
    {TaskTypeName::DeviceControl, DeviceControlTaskSettings::SERID, &DeviceControl},
    {TaskTypeName::WTP, WtpTaskSettings::SERID, &Wtp},
    {TaskTypeName::RDS, RdsTaskSettings::SERID, &Rds},
    {TaskTypeName::NTP, NtpTaskSettings::SERID, &Ntp},
    {TaskTypeName::ContainerScan, ContainerScanTaskSettings::SERID, &ContainerScan},
    {TaskTypeName::BehaviorDetection, BehaviorDetectionTaskSettings::SERID, &BehaviorDetection},
    {TaskTypeName::AppControl, AppControlTaskSettings::SERID, &AppControl},
    {TaskTypeName::InventoryScan, InventoryScanTaskSettings::SERID, &InventoryScan},
};

}  // namespace

// Looks for the first differing unit and falls back on the lengths if there is none. "ab" against
// "abc" compares 2 units, finds no difference and gives -1 because 2 < 3. When either length is 0
// the loop does not run and neither pointer is read.
int CompareUtf16(const char16_t* left, std::size_t leftLength, const char16_t* right,
                 std::size_t rightLength) {
  const std::size_t common = leftLength < rightLength ? leftLength : rightLength;
  for (std::size_t i = 0; i < common; ++i) {
    // The order is that of code units, not of code points: a surrogate pair starting with 0xD800
    // sorts before 0xFFFD, though its character has the higher number.
    const auto a = static_cast<std::uint16_t>(left[i]);
    const auto b = static_cast<std::uint16_t>(right[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (leftLength == rightLength) return 0;
  return leftLength < rightLength ? -1 : 1;
}

// Reads the same table as MakeDefaultTaskSettings, so both accept exactly the same types. The
// match is exact, case included, and 0 can mean "not found" because no SERID in the table is 0.
quon::types::serid_t TaskSettingsTypeId(const quon::types::string16_t& taskType) {
  for (const TypeBuilder& builder : kBuilders)
    if (SameText(taskType, builder.type)) return builder.serid;
  return 0;
}

result_t MakeDefaultTaskSettings(quon::IServiceLocator* locator, const quon::types::string16_t& taskName,
                                 const quon::types::string16_t& taskType, quon::any_struct_t& settings) {
  for (const TypeBuilder& builder : kBuilders) {
    if (!SameText(taskType, builder.type)) continue;
    // Nothing is written to `settings` until the builder has returned, which leaves the caller's
    // holder as it was when the builder throws.
    settings = builder.build(locator, taskName);
    return quon::sOk;
  }
  return quon::errNotSupported;
}

}  // namespace vesk::settings
