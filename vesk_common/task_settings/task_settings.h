// The settings structures of the task types an administrator can create, with
// the records their lists hold. Field order, widths and type ids are what the
// product service expects of a new task.
#pragma once

#include <cstdint>

#include "quon/base/allocator.h"
#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"
#include "vesk_common/types/access_defaults.h"

namespace vesk::settings {

// Plain data structures for task settings, tied to the serialiser by the VESK_SERIALIZABLE line
// that opens each of them. That line adds no data to an object, only the type id, a pointer to the
// type-information record and an equality over all members. Settings structures hold lists of the
// small record structures, and three of them share a leading base structure. The default builders
// fill them in and wrap them by their SERID. The field tables of the records describe the same
// members once more, so a member added, removed or retyped here needs the same change there.
template <class T>
using List = quon::types::vector_t<T, quon::abi_v1_allocator>;
using Text8 = quon::types::string8_t;
using Text16 = quon::types::string16_t;

// Declares the type id, the record and member-wise equality of a serialisable
// structure.
#define VESK_SERIALIZABLE(Type, Serid)                 \
  static constexpr quon::types::serid_t SERID = Serid; \
  static const quon::SerObjTypeInfo* const typeInfo;   \
  friend bool operator==(const Type&, const Type&) = default

// One element of a ScanScope list.
struct ScanArea {
  VESK_SERIALIZABLE(ScanArea, 0x5c7a0101);
  Text16 AreaDescription;
  // Scalars have initialisers throughout, so a fresh structure holds false, 0 and empty texts and
  // lists, and a builder sets only what differs. An area has to be switched on explicitly.
  bool UseScanArea = false;
  Text8 AreaPath;
  List<Text8> AreaMask;
  // It is 32 bits wide here but 64 in ExcludedArea, so the two field tables need different type
  // codes although the name is the same.
  std::uint32_t AreaValue = 0;
};

// One element of an ExcludedFromScanScope list.
struct ExcludedArea {
  VESK_SERIALIZABLE(ExcludedArea, 0x5c7a0102);
  Text16 AreaDescription;
  Text8 AreaPath;
  List<Text8> AreaMask;
  std::uint64_t AreaValue = 0;
};

// One element of UpdateTaskSettings::CustomSources. SourceEnabled starts false, so an added source
// has to be switched on.
struct UpdateSource {
  VESK_SERIALIZABLE(UpdateSource, 0x5c7a0103);
  Text16 SourceAddress;
  bool SourceEnabled = false;
};

// One element of OasTaskSettings::OasEntries. Name, path and masks are 8-bit texts, while the
// description is UTF-16.
struct OasEntry {
  VESK_SERIALIZABLE(OasEntry, 0x5c7a0104);
  Text8 EntryName;
  Text16 EntryDescription;
  std::uint64_t EntryValue = 0;
  Text8 EntryPath;
  List<Text8> EntryMasks;
};

// One packet rule of the firewall task. The two further texts and the flag mean something to the service
// only; a new rule carries "Any", "Any" and false in them.
struct FirewallPacketRule {
  VESK_SERIALIZABLE(FirewallPacketRule, 0x5c7a0105);
  Text16 Name;
  // Signed, unlike the unsigned default actions in FirewallTaskSettings; 0 means allow in both.
  std::int32_t Action = 0;     // 0 allow, 1 block
  std::int32_t Direction = 0;  // a vesk::types::Direction value
  std::int32_t Protocol = 0;   // 0 Any, 1 ICMP, 2 IGMP, 3 TCP, 4 UDP, 5 ICMPv6, 6 GRE
  Text16 RemotePorts;
  Text16 LocalPorts;
  Text16 FirstFurtherText;
  Text16 SecondFurtherText;
  Text16 RemoteAddress;
  Text16 LocalAddress;
  bool Flag = false;
};

struct DeviceEntry {
  VESK_SERIALIZABLE(DeviceEntry, 0x5c7a0109);
  Text16 DeviceId;
  Text16 DeviceDescription;
  std::uint64_t DeviceValue = 0;
};

// One element of BehaviorDetectionTaskSettings::TrustedProgramList, a list with its own switch,
// UseTrustedPrograms.
struct TrustedProgram {
  VESK_SERIALIZABLE(TrustedProgram, 0x5c7a010a);
  Text16 ProgramPath;
  Text16 ProgramHash;
  std::uint64_t ProgramValue = 0;
};

struct AppControlRule {
  VESK_SERIALIZABLE(AppControlRule, 0x5c7a010b);
  Text16 RuleName;
  Text16 RuleCondition;
  std::uint64_t RuleValue = 0;
};

// Element type of both AppControlList2 and AppControlList3, so the type id alone does not tell the
// two lists apart; the member name does.
struct AppControlListEntry {
  VESK_SERIALIZABLE(AppControlListEntry, 0x5c7a010c);
  Text16 EntryText;
  std::uint64_t EntryValue = 0;
};

// The leading fields of the ODS, OAS and ContainerScan settings; its members
// count as theirs.
struct ScanTaskSettingsBase {
  // Owners hold this structure as a member named Base and do not inherit from it. It has an id and
  // a record of its own because the owner's field table refers to it by id.
  VESK_SERIALIZABLE(ScanTaskSettingsBase, 0x5c7a010d);
  bool ScanFlag1 = false;
  bool ScanFlag2 = false;
  bool ScanFlag3 = false;
  bool ScanFlag4 = false;
  std::uint64_t ScanNumber1 = 0;
  std::uint64_t ScanNumber2 = 0;
  std::uint32_t FirstAction = 0;
  std::uint32_t SecondAction = 0;
  bool ScanFlag5 = false;
  bool ScanFlag6 = false;
  bool ScanFlag7 = false;
  bool ScanFlag8 = false;
  std::uint32_t ScanValue = 0;
  // Each exclusion list has a separate switch: filling the list does not set the switch, and the
  // defaults leave both switches false and both lists empty.
  bool UseExcludeMasks = false;
  List<Text8> ExcludeMasks;
  bool UseExcludeThreats = false;
  List<Text16> ExcludeThreats;
  bool UseAnalyzer = false;
  std::uint32_t HeuristicLevel = 0;
};

struct BackupTaskSettings {
  VESK_SERIALIZABLE(BackupTaskSettings, 0xa6d936e3);
  std::uint32_t DaysToLive = 0;
  std::uint32_t BackupSizeLimit = 0;
  Text16 BackupFolder;
};

struct UpdateTaskSettings {
  VESK_SERIALIZABLE(UpdateTaskSettings, 0x5395021b);
  std::uint32_t SourceType = 0;
  bool UseQMServersWhenUnavailable = false;
  std::uint32_t ConnectionTimeout = 0;
  List<UpdateSource> CustomSources;
  bool AutoPatchDownload = false;
  std::uint32_t ApplicationUpdateMode = 0;
};

struct OasTaskSettings {
  VESK_SERIALIZABLE(OasTaskSettings, 0x0e32dd43);
  ScanTaskSettingsBase Base;
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  List<OasEntry> OasEntries;
  std::uint32_t ScanByAccessType = 0;
};

struct OdsTaskSettings {
  VESK_SERIALIZABLE(OdsTaskSettings, 0xe81b1607);
  ScanTaskSettingsBase Base;
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  // The defaults use 2 for normal and 3 for high; 0 is only the state before a builder has run.
  std::uint32_t ScanPriority = 0;
  bool nodisplay_OrvakCASTask = false;
  bool ScanFiles = false;
  bool ScanBootSectors = false;
  bool ScanComputerMemory = false;
  bool ScanStartupObjects = false;
  List<Text8> OdsMasks;
};

// Only its type id travels.
struct RollbackTaskSettings {
  // Without data members any two objects compare equal, and the structure still has size 1, which
  // is the size its record states.
  VESK_SERIALIZABLE(RollbackTaskSettings, 0xdcd9aba2);
};

struct OafimTaskSettings {
  VESK_SERIALIZABLE(OafimTaskSettings, 0x04780fd4);
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  bool UseExcludeMasks = false;
  List<Text8> ExcludeMasks;
  // Empty in a fresh structure; the defaults put a random UUID text here.
  Text16 unique_id;
};

// The first five members repeat those of OafimTaskSettings, which lets the template
// MakeIntegrityBase fill either structure.
struct OdfimTaskSettings {
  VESK_SERIALIZABLE(OdfimTaskSettings, 0x9cdb78c4);
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  bool UseExcludeMasks = false;
  List<Text8> ExcludeMasks;
  Text16 unique_id;
  bool RebuildBaseline = false;
  bool TrackDirectoryChanges = false;
  bool TrackLastAccessTime = false;
  bool CheckFileHash = false;
};

struct AntiCryptorTaskSettings {
  VESK_SERIALIZABLE(AntiCryptorTaskSettings, 0xf91d663f);
  bool UseExcludeMasks = false;
  List<Text8> ExcludeMasks;
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  bool UseHostBlocker = false;
  // The defaults give 30 minutes here and 60 in the NtpTaskSettings member of the same name.
  std::uint32_t BlockDurationMinutes = 0;
};

// The zone lists hold the addresses of the zones "Trusted", "Local" and
// "Public".
struct FirewallTaskSettings {
  VESK_SERIALIZABLE(FirewallTaskSettings, 0xe758c2e5);
  std::uint32_t DefaultIncomingAction = 0;
  std::uint32_t DefaultIncomingPacketAction = 0;
  bool OpenTorbinPorts = false;
  List<FirewallPacketRule> PacketRules;
  List<Text16> TrustedZone;
  List<Text16> LocalZone;
  List<Text16> PublicZone;
};

// The names the firewall editing commands know these by.
using FirewallSettings = FirewallTaskSettings;
using FirewallZoneList = List<Text16>;

struct DeviceControlTaskSettings {
  VESK_SERIALIZABLE(DeviceControlTaskSettings, 0x8eb69a29);
  std::uint32_t DeviceControlValue = 0;
  // From here to SoundAdapter each member holds a device access value, by default 2 for "depends
  // on the bus". USB and FireWire are the buses themselves and use 0 for allow.
  std::uint32_t HardDrive = 0;
  std::uint32_t RemovableDrive = 0;
  std::uint32_t Printer = 0;
  std::uint32_t FloppyDrive = 0;
  std::uint32_t OpticalDrive = 0;
  std::uint32_t Modem = 0;
  std::uint32_t TapeDrive = 0;
  std::uint32_t MultifuncDevice = 0;
  std::uint32_t SmartCardReader = 0;
  std::uint32_t PortableDevice = 0;
  std::uint32_t WiFiAdapter = 0;
  std::uint32_t NetworkAdapter = 0;
  std::uint32_t BluetoothDevice = 0;
  std::uint32_t ImagingDevice = 0;
  std::uint32_t SerialPortDevice = 0;
  std::uint32_t ParallelPortDevice = 0;
  std::uint32_t InputDevice = 0;
  std::uint32_t SoundAdapter = 0;
  std::uint32_t USB = 0;
  std::uint32_t FireWire = 0;
  List<DeviceEntry> DeviceEntries;
  List<AccessSchedule> AccessSchedules;
  // Four separate lists with one element type; the defaults fill all of them from
  // DefaultPrincipalAccessRules.
  List<PrincipalAccessRule> PrincipalRules1;
  List<PrincipalAccessRule> PrincipalRules2;
  List<PrincipalAccessRule> PrincipalRules3;
  List<PrincipalAccessRule> PrincipalRules4;
};

struct WtpTaskSettings {
  VESK_SERIALIZABLE(WtpTaskSettings, 0x78bd784a);
  List<Text16> TrustedAddresses;
  bool UseTrustedAddresses = false;
  std::uint32_t ActionOnDetect = 0;
  bool CheckMalicious = false;
  bool CheckPhishing = false;
  bool UseHeuristicForPhishing = false;
  bool CheckAdware = false;
  bool CheckOther = false;
};

struct RdsTaskSettings {
  VESK_SERIALIZABLE(RdsTaskSettings, 0x24d7875b);
  std::uint32_t ScanRemovableDrives = 0;
  std::uint32_t ScanOpticalDrives = 0;
  bool BlockDuringScan = false;
};

struct NtpTaskSettings {
  VESK_SERIALIZABLE(NtpTaskSettings, 0xcd025d37);
  std::uint32_t NtpValue = 0;
  bool BlockAttackingHosts = false;
  std::uint32_t BlockDurationMinutes = 0;
  bool UseExcludeIPs = false;
  List<Text16> ExcludedIps;
};

struct ContainerScanTaskSettings {
  VESK_SERIALIZABLE(ContainerScanTaskSettings, 0xbf1ef25d);
  ScanTaskSettingsBase Base;
  std::uint32_t ContainerScanValue = 0;
  bool ScanContainers = false;
  Text8 ContainerMask;
  bool ScanImages = false;
  Text8 ImageMask;
  bool DeepScan = false;
  std::uint32_t ContainerScanAction = 0;
  std::uint32_t ImageAction = 0;
};

struct BehaviorDetectionTaskSettings {
  VESK_SERIALIZABLE(BehaviorDetectionTaskSettings, 0x64c4501b);
  List<TrustedProgram> TrustedProgramList;
  bool UseTrustedPrograms = false;
  std::uint32_t BehaviorDetectionTaskMode = 0;
};

struct AppControlTaskSettings {
  VESK_SERIALIZABLE(AppControlTaskSettings, 0x471c26b1);
  std::uint32_t AppControlMode = 0;
  std::uint32_t AppControlRulesAction = 0;
  List<AppControlRule> AppControlRules;
  List<AppControlListEntry> AppControlList2;
  List<AppControlListEntry> AppControlList3;
};

struct InventoryScanTaskSettings {
  VESK_SERIALIZABLE(InventoryScanTaskSettings, 0xb4ffb093);
  bool ScanBinaries = false;
  bool ScanScripts = false;
  bool ScanAllExecutable = false;
  bool CreateGoldenImage = false;
  List<ScanArea> ScanScope;
  List<ExcludedArea> ExcludedFromScanScope;
  std::uint32_t InventoryScanValue = 0;
};

}  // namespace vesk::settings
