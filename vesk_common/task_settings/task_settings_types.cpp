// The type-information records of the task settings structures and of the
// records their lists hold, and the list of them that every program registers
// at start-up.
#include "vesk_common/task_settings/task_settings_types.h"

#include <cstddef>
#include <cstdint>

#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/task_settings/list_settings.h"
#include "vesk_common/task_settings/task_settings.h"

namespace vesk::settings {

namespace {

// Describes the settings structures to the serialiser as static data. For each type described here
// a field table names the members with their type codes and offsets, a type-information record
// binds that table to the id, name, size and descriptor, and kRegisteredTypes collects the
// records. The typeInfo member of each structure points to the same record. TaskSettingsTypes
// hands out the list for registration, and MakeSettingsAny later looks a record up by its SERID. A
// new type therefore needs four pieces: table, record, list entry and typeInfo definition.
template <class T>
constexpr quon::SerVectorHelperImpl<List<T>> kListHelper{};

// One object exists per structure type, instantiated where a record below names it. It has static
// storage, so its address is a constant that can go into a constexpr record.
template <class T>
constexpr quon::SerObjDescriptorImpl<T> kDescriptor{};

// A plain member, a list of plain values, a list of structures, and a structure
// whose members count as the owner's own.
#define VESK_PLAIN(Owner, Member, Code) \
  quon::SerField<decltype(Owner::Member)>(Code, #Member, offsetof(Owner, Member))
// Code is the type code of one element, not of the list; the flag kSerFieldSimpleVector says that
// the member is a list. Element must be the element type of the member, because the helper is
// chosen from it and works on List<Element>. AreaMask, for example, gets the code for 8-bit
// strings and the helper for List<Text8>.
#define VESK_VALUES(Owner, Member, Code, Element)                                 \
  quon::SerField<decltype(Owner::Member)>(Code, #Member, offsetof(Owner, Member), \
                                          quon::kSerFieldSimpleVector, &kListHelper<Element>)
// The element's SERID stands where plain members have a type code. ScanScope with ScanArea becomes
// a field with code 0x5c7a0101, the name "ScanScope" and the helper for List<ScanArea>. The field
// carries the id and no pointer to the element's record, which is why element types have entries
// of their own in kRegisteredTypes.
#define VESK_RECORDS(Owner, Member, Element)                                                \
  quon::SerField<decltype(Owner::Member)>(Element::SERID, #Member, offsetof(Owner, Member), \
                                          quon::kSerFieldStructVector, &kListHelper<Element>)
// Like a record field, it carries the id of the nested structure, but it needs no list helper
// because the member is a single object. The parameter Base and the member called Base do not
// collide: arguments are substituted once, so Owner::Base stays as written while Base::SERID
// becomes ScanTaskSettingsBase::SERID.
#define VESK_BASE(Owner, Member, Base) \
  quon::SerField<decltype(Owner::Member)>(Base::SERID, #Member, offsetof(Owner, Member), quon::kSerFieldBase)

// Entries stand in the order of the structure's members, and new ones go before the end marker.
// The marker is needed because the record receives the table with no entry count beside it. The
// field names come from the member names through the macros, so renaming a member in the structure
// also changes the name given to the serialiser.
constexpr quon::SerFieldInfo kScanAreaFields[] = {
    VESK_PLAIN(ScanArea, AreaDescription, quon::kSerTypeString16),
    VESK_PLAIN(ScanArea, UseScanArea, quon::kSerTypeBool),
    VESK_PLAIN(ScanArea, AreaPath, quon::kSerTypeString8),
    VESK_VALUES(ScanArea, AreaMask, quon::kSerTypeString8, Text8),
    VESK_PLAIN(ScanArea, AreaValue, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// Close to the table of ScanArea but not interchangeable with it: there is no UseScanArea, and
// AreaValue is a 64-bit number here. The macros take the code as a separate argument, so it has to
// be changed by hand together with the member's width.
constexpr quon::SerFieldInfo kExcludedAreaFields[] = {
    VESK_PLAIN(ExcludedArea, AreaDescription, quon::kSerTypeString16),
    VESK_PLAIN(ExcludedArea, AreaPath, quon::kSerTypeString8),
    VESK_VALUES(ExcludedArea, AreaMask, quon::kSerTypeString8, Text8),
    VESK_PLAIN(ExcludedArea, AreaValue, quon::kSerTypeUInt64),
    quon::kSerFieldTableEnd,
};

// Field of the update settings' source list; the address is UTF-16, so it takes the String16 code,
// unlike the 8-bit area paths.
constexpr quon::SerFieldInfo kUpdateSourceFields[] = {
    VESK_PLAIN(UpdateSource, SourceAddress, quon::kSerTypeString16),
    VESK_PLAIN(UpdateSource, SourceEnabled, quon::kSerTypeBool),
    quon::kSerFieldTableEnd,
};

// Both text widths occur in this table: name, path and masks are 8-bit strings, the description is
// a 16-bit one. Each code has to follow the declared member type, since a Text8 and a Text16 have
// different element sizes.
constexpr quon::SerFieldInfo kOasEntryFields[] = {
    VESK_PLAIN(OasEntry, EntryName, quon::kSerTypeString8),
    VESK_PLAIN(OasEntry, EntryDescription, quon::kSerTypeString16),
    VESK_PLAIN(OasEntry, EntryValue, quon::kSerTypeUInt64),
    VESK_PLAIN(OasEntry, EntryPath, quon::kSerTypeString8),
    VESK_VALUES(OasEntry, EntryMasks, quon::kSerTypeString8, Text8),
    quon::kSerFieldTableEnd,
};

// The three numbers use the signed code because the members are std::int32_t, whereas the default
// actions in the firewall task's own table are unsigned. Ports and addresses travel as texts, so
// this level places no numeric form on them.
constexpr quon::SerFieldInfo kPacketRuleFields[] = {
    VESK_PLAIN(FirewallPacketRule, Name, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, Action, quon::kSerTypeInt32),
    VESK_PLAIN(FirewallPacketRule, Direction, quon::kSerTypeInt32),
    VESK_PLAIN(FirewallPacketRule, Protocol, quon::kSerTypeInt32),
    VESK_PLAIN(FirewallPacketRule, RemotePorts, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, LocalPorts, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, FirstFurtherText, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, SecondFurtherText, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, RemoteAddress, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, LocalAddress, quon::kSerTypeString16),
    VESK_PLAIN(FirewallPacketRule, Flag, quon::kSerTypeBool),
    quon::kSerFieldTableEnd,
};

// AccessSchedule belongs to the enclosing namespace vesk and is found from here by ordinary name
// lookup. DayHourMasks is the one list of plain numbers in these tables; the other plain lists
// hold texts. Its element code is therefore UInt32 and its helper is the one for
// List<std::uint32_t>.
constexpr quon::SerFieldInfo kAccessScheduleFields[] = {
    VESK_PLAIN(AccessSchedule, ScheduleKey, quon::kSerTypeString16),
    VESK_PLAIN(AccessSchedule, ScheduleText, quon::kSerTypeString16),
    VESK_VALUES(AccessSchedule, DayHourMasks, quon::kSerTypeUInt32, std::uint32_t),
    quon::kSerFieldTableEnd,
};

// ScheduleKey has the same name and String16 code as the key in AccessSchedule, but its offset is
// taken from this structure. The two tables have to be kept in step by hand if the key's type
// changes.
constexpr quon::SerFieldInfo kScheduledAccessEntryFields[] = {
    VESK_PLAIN(ScheduledAccessEntry, EntryFlag, quon::kSerTypeBool),
    VESK_PLAIN(ScheduledAccessEntry, ScheduleKey, quon::kSerTypeString16),
    VESK_PLAIN(ScheduledAccessEntry, EntryValue, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// This record is both a list element and the owner of a list. A device control rule is thus
// described over two levels: PrincipalRules1 names PrincipalAccessRule by id, and Entries names
// ScheduledAccessEntry by id, so both ids have to be registered for the description to be
// complete.
constexpr quon::SerFieldInfo kPrincipalAccessRuleFields[] = {
    VESK_PLAIN(PrincipalAccessRule, Principal, quon::kSerTypeString16),
    VESK_RECORDS(PrincipalAccessRule, Entries, ScheduledAccessEntry),
    quon::kSerFieldTableEnd,
};

constexpr quon::SerFieldInfo kDeviceEntryFields[] = {
    VESK_PLAIN(DeviceEntry, DeviceId, quon::kSerTypeString16),
    VESK_PLAIN(DeviceEntry, DeviceDescription, quon::kSerTypeString16),
    VESK_PLAIN(DeviceEntry, DeviceValue, quon::kSerTypeUInt64),
    quon::kSerFieldTableEnd,
};

// Path and hash are both UTF-16 texts, so the hash is described as text and not as raw bytes.
constexpr quon::SerFieldInfo kTrustedProgramFields[] = {
    VESK_PLAIN(TrustedProgram, ProgramPath, quon::kSerTypeString16),
    VESK_PLAIN(TrustedProgram, ProgramHash, quon::kSerTypeString16),
    VESK_PLAIN(TrustedProgram, ProgramValue, quon::kSerTypeUInt64),
    quon::kSerFieldTableEnd,
};

constexpr quon::SerFieldInfo kAppControlRuleFields[] = {
    VESK_PLAIN(AppControlRule, RuleName, quon::kSerTypeString16),
    VESK_PLAIN(AppControlRule, RuleCondition, quon::kSerTypeString16),
    VESK_PLAIN(AppControlRule, RuleValue, quon::kSerTypeUInt64),
    quon::kSerFieldTableEnd,
};

// One table serves two members of the application control settings, AppControlList2 and
// AppControlList3. A field added here appears in the elements of both.
constexpr quon::SerFieldInfo kAppControlListEntryFields[] = {
    VESK_PLAIN(AppControlListEntry, EntryText, quon::kSerTypeString16),
    VESK_PLAIN(AppControlListEntry, EntryValue, quon::kSerTypeUInt64),
    quon::kSerFieldTableEnd,
};

// The ODS, OAS and ContainerScan tables each refer to this one through VESK_BASE, so a change here
// affects all three task types. The flags are not contiguous: ScanFlag5 to ScanFlag8 come after
// the numbers and the two actions. The excluded masks are 8-bit texts while the excluded threats
// are UTF-16, hence different codes and helpers for two lists that otherwise look alike.
constexpr quon::SerFieldInfo kScanTaskSettingsBaseFields[] = {
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag1, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag2, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag3, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag4, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanNumber1, quon::kSerTypeUInt64),
    VESK_PLAIN(ScanTaskSettingsBase, ScanNumber2, quon::kSerTypeUInt64),
    VESK_PLAIN(ScanTaskSettingsBase, FirstAction, quon::kSerTypeUInt32),
    VESK_PLAIN(ScanTaskSettingsBase, SecondAction, quon::kSerTypeUInt32),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag5, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag6, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag7, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanFlag8, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, ScanValue, quon::kSerTypeUInt32),
    VESK_PLAIN(ScanTaskSettingsBase, UseExcludeMasks, quon::kSerTypeBool),
    VESK_VALUES(ScanTaskSettingsBase, ExcludeMasks, quon::kSerTypeString8, Text8),
    VESK_PLAIN(ScanTaskSettingsBase, UseExcludeThreats, quon::kSerTypeBool),
    VESK_VALUES(ScanTaskSettingsBase, ExcludeThreats, quon::kSerTypeString16, Text16),
    VESK_PLAIN(ScanTaskSettingsBase, UseAnalyzer, quon::kSerTypeBool),
    VESK_PLAIN(ScanTaskSettingsBase, HeuristicLevel, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// The folder is a String16 field although area paths in the scan settings are String8, so a path
// moved between the two structures needs a conversion.
constexpr quon::SerFieldInfo kBackupTaskSettingsFields[] = {
    VESK_PLAIN(BackupTaskSettings, DaysToLive, quon::kSerTypeUInt32),
    VESK_PLAIN(BackupTaskSettings, BackupSizeLimit, quon::kSerTypeUInt32),
    VESK_PLAIN(BackupTaskSettings, BackupFolder, quon::kSerTypeString16),
    quon::kSerFieldTableEnd,
};

// CustomSources stands between scalar fields, as in the structure. Its elements are described by
// kUpdateSourceFields, which is reached through the id 0x5c7a0103.
constexpr quon::SerFieldInfo kUpdateTaskSettingsFields[] = {
    VESK_PLAIN(UpdateTaskSettings, SourceType, quon::kSerTypeUInt32),
    VESK_PLAIN(UpdateTaskSettings, UseQMServersWhenUnavailable, quon::kSerTypeBool),
    VESK_PLAIN(UpdateTaskSettings, ConnectionTimeout, quon::kSerTypeUInt32),
    VESK_RECORDS(UpdateTaskSettings, CustomSources, UpdateSource),
    VESK_PLAIN(UpdateTaskSettings, AutoPatchDownload, quon::kSerTypeBool),
    VESK_PLAIN(UpdateTaskSettings, ApplicationUpdateMode, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// The base comes first at offset 0, because it is the first data member and VESK_SERIALIZABLE adds
// static members only. It is one entry here, though its 19 fields count as fields of the OAS
// settings.
constexpr quon::SerFieldInfo kOasTaskSettingsFields[] = {
    VESK_BASE(OasTaskSettings, Base, ScanTaskSettingsBase),
    VESK_RECORDS(OasTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(OasTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_RECORDS(OasTaskSettings, OasEntries, OasEntry),
    VESK_PLAIN(OasTaskSettings, ScanByAccessType, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// The name nodisplay_OrvakCASTask reaches the serialiser exactly as spelled, like every member
// name given to these macros. OdsMasks is a list of the owner itself and is separate from
// ExcludeMasks, which comes in with the base.
constexpr quon::SerFieldInfo kOdsTaskSettingsFields[] = {
    VESK_BASE(OdsTaskSettings, Base, ScanTaskSettingsBase),
    VESK_RECORDS(OdsTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(OdsTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_PLAIN(OdsTaskSettings, ScanPriority, quon::kSerTypeUInt32),
    VESK_PLAIN(OdsTaskSettings, nodisplay_OrvakCASTask, quon::kSerTypeBool),
    VESK_PLAIN(OdsTaskSettings, ScanFiles, quon::kSerTypeBool),
    VESK_PLAIN(OdsTaskSettings, ScanBootSectors, quon::kSerTypeBool),
    VESK_PLAIN(OdsTaskSettings, ScanComputerMemory, quon::kSerTypeBool),
    VESK_PLAIN(OdsTaskSettings, ScanStartupObjects, quon::kSerTypeBool),
    VESK_VALUES(OdsTaskSettings, OdsMasks, quon::kSerTypeString8, Text8),
    quon::kSerFieldTableEnd,
};

// C++ has no zero-length arrays, and the record needs a table to refer to, so a structure without
// members still has a table that holds just the end marker.
constexpr quon::SerFieldInfo kRollbackTaskSettingsFields[] = {
    quon::kSerFieldTableEnd,
};

// The same five members open the ODFIM settings, yet the entries cannot be shared: each one takes
// its offset from the owner named in the macro. A change to the common part has to be made in both
// tables.
constexpr quon::SerFieldInfo kOafimTaskSettingsFields[] = {
    VESK_RECORDS(OafimTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(OafimTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_PLAIN(OafimTaskSettings, UseExcludeMasks, quon::kSerTypeBool),
    VESK_VALUES(OafimTaskSettings, ExcludeMasks, quon::kSerTypeString8, Text8),
    VESK_PLAIN(OafimTaskSettings, unique_id, quon::kSerTypeString16),
    quon::kSerFieldTableEnd,
};

// After the five entries shared with OAFIM come four flags that exist only here. MakeIntegrityBase
// does not touch them, so they are false in new settings.
constexpr quon::SerFieldInfo kOdfimTaskSettingsFields[] = {
    VESK_RECORDS(OdfimTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(OdfimTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_PLAIN(OdfimTaskSettings, UseExcludeMasks, quon::kSerTypeBool),
    VESK_VALUES(OdfimTaskSettings, ExcludeMasks, quon::kSerTypeString8, Text8),
    VESK_PLAIN(OdfimTaskSettings, unique_id, quon::kSerTypeString16),
    VESK_PLAIN(OdfimTaskSettings, RebuildBaseline, quon::kSerTypeBool),
    VESK_PLAIN(OdfimTaskSettings, TrackDirectoryChanges, quon::kSerTypeBool),
    VESK_PLAIN(OdfimTaskSettings, TrackLastAccessTime, quon::kSerTypeBool),
    VESK_PLAIN(OdfimTaskSettings, CheckFileHash, quon::kSerTypeBool),
    quon::kSerFieldTableEnd,
};

// The exclusion switch and masks precede the scope lists here, the reverse of the OAFIM and ODFIM
// tables. Entries copied from those tables would be out of member order.
constexpr quon::SerFieldInfo kAntiCryptorTaskSettingsFields[] = {
    VESK_PLAIN(AntiCryptorTaskSettings, UseExcludeMasks, quon::kSerTypeBool),
    VESK_VALUES(AntiCryptorTaskSettings, ExcludeMasks, quon::kSerTypeString8, Text8),
    VESK_RECORDS(AntiCryptorTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(AntiCryptorTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_PLAIN(AntiCryptorTaskSettings, UseHostBlocker, quon::kSerTypeBool),
    VESK_PLAIN(AntiCryptorTaskSettings, BlockDurationMinutes, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// Packet rules are structures and go by the id of FirewallPacketRule. The three zones are lists of
// plain texts that share one code and one helper, so only name and offset tell them apart.
constexpr quon::SerFieldInfo kFirewallTaskSettingsFields[] = {
    VESK_PLAIN(FirewallTaskSettings, DefaultIncomingAction, quon::kSerTypeUInt32),
    VESK_PLAIN(FirewallTaskSettings, DefaultIncomingPacketAction, quon::kSerTypeUInt32),
    VESK_PLAIN(FirewallTaskSettings, OpenTorbinPorts, quon::kSerTypeBool),
    VESK_RECORDS(FirewallTaskSettings, PacketRules, FirewallPacketRule),
    VESK_VALUES(FirewallTaskSettings, TrustedZone, quon::kSerTypeString16, Text16),
    VESK_VALUES(FirewallTaskSettings, LocalZone, quon::kSerTypeString16, Text16),
    VESK_VALUES(FirewallTaskSettings, PublicZone, quon::kSerTypeString16, Text16),
    quon::kSerFieldTableEnd,
};

// The table opens with 21 unsigned 32-bit fields: DeviceControlValue, 18 devices and 2 buses. They
// lie next to each other in the structure, so HardDrive has offset 4 and FireWire, the 21st, has
// offset 20 * 4 = 80. The four principal lists at the end share one element id and one helper; a
// mix-up of their names would still compile, so check them against the structure.
constexpr quon::SerFieldInfo kDeviceControlTaskSettingsFields[] = {
    VESK_PLAIN(DeviceControlTaskSettings, DeviceControlValue, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, HardDrive, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, RemovableDrive, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, Printer, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, FloppyDrive, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, OpticalDrive, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, Modem, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, TapeDrive, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, MultifuncDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, SmartCardReader, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, PortableDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, WiFiAdapter, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, NetworkAdapter, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, BluetoothDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, ImagingDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, SerialPortDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, ParallelPortDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, InputDevice, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, SoundAdapter, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, USB, quon::kSerTypeUInt32),
    VESK_PLAIN(DeviceControlTaskSettings, FireWire, quon::kSerTypeUInt32),
    VESK_RECORDS(DeviceControlTaskSettings, DeviceEntries, DeviceEntry),
    VESK_RECORDS(DeviceControlTaskSettings, AccessSchedules, AccessSchedule),
    VESK_RECORDS(DeviceControlTaskSettings, PrincipalRules1, PrincipalAccessRule),
    VESK_RECORDS(DeviceControlTaskSettings, PrincipalRules2, PrincipalAccessRule),
    VESK_RECORDS(DeviceControlTaskSettings, PrincipalRules3, PrincipalAccessRule),
    VESK_RECORDS(DeviceControlTaskSettings, PrincipalRules4, PrincipalAccessRule),
    quon::kSerFieldTableEnd,
};

// The address list stands before its switch here, while the scan settings put the switch before
// the list. The order follows the structure in both cases.
constexpr quon::SerFieldInfo kWtpTaskSettingsFields[] = {
    VESK_VALUES(WtpTaskSettings, TrustedAddresses, quon::kSerTypeString16, Text16),
    VESK_PLAIN(WtpTaskSettings, UseTrustedAddresses, quon::kSerTypeBool),
    VESK_PLAIN(WtpTaskSettings, ActionOnDetect, quon::kSerTypeUInt32),
    VESK_PLAIN(WtpTaskSettings, CheckMalicious, quon::kSerTypeBool),
    VESK_PLAIN(WtpTaskSettings, CheckPhishing, quon::kSerTypeBool),
    VESK_PLAIN(WtpTaskSettings, UseHeuristicForPhishing, quon::kSerTypeBool),
    VESK_PLAIN(WtpTaskSettings, CheckAdware, quon::kSerTypeBool),
    VESK_PLAIN(WtpTaskSettings, CheckOther, quon::kSerTypeBool),
    quon::kSerFieldTableEnd,
};

// The offsets are 0, 4 and 8. With the bool at the end the structure is padded to 12 bytes, and
// the record below states that padded size because it uses sizeof.
constexpr quon::SerFieldInfo kRdsTaskSettingsFields[] = {
    VESK_PLAIN(RdsTaskSettings, ScanRemovableDrives, quon::kSerTypeUInt32),
    VESK_PLAIN(RdsTaskSettings, ScanOpticalDrives, quon::kSerTypeUInt32),
    VESK_PLAIN(RdsTaskSettings, BlockDuringScan, quon::kSerTypeBool),
    quon::kSerFieldTableEnd,
};

// Bools between 32-bit numbers leave gaps: BlockAttackingHosts is at offset 4 and
// BlockDurationMinutes at 8, not 5. Offsets come from offsetof for this reason and are not added
// up from member sizes.
constexpr quon::SerFieldInfo kNtpTaskSettingsFields[] = {
    VESK_PLAIN(NtpTaskSettings, NtpValue, quon::kSerTypeUInt32),
    VESK_PLAIN(NtpTaskSettings, BlockAttackingHosts, quon::kSerTypeBool),
    VESK_PLAIN(NtpTaskSettings, BlockDurationMinutes, quon::kSerTypeUInt32),
    VESK_PLAIN(NtpTaskSettings, UseExcludeIPs, quon::kSerTypeBool),
    VESK_VALUES(NtpTaskSettings, ExcludedIps, quon::kSerTypeString16, Text16),
    quon::kSerFieldTableEnd,
};

// The third owner of the scan base. The two masks are single 8-bit strings, so they are plain
// fields, unlike the mask lists of the other tables.
constexpr quon::SerFieldInfo kContainerScanTaskSettingsFields[] = {
    VESK_BASE(ContainerScanTaskSettings, Base, ScanTaskSettingsBase),
    VESK_PLAIN(ContainerScanTaskSettings, ContainerScanValue, quon::kSerTypeUInt32),
    VESK_PLAIN(ContainerScanTaskSettings, ScanContainers, quon::kSerTypeBool),
    VESK_PLAIN(ContainerScanTaskSettings, ContainerMask, quon::kSerTypeString8),
    VESK_PLAIN(ContainerScanTaskSettings, ScanImages, quon::kSerTypeBool),
    VESK_PLAIN(ContainerScanTaskSettings, ImageMask, quon::kSerTypeString8),
    VESK_PLAIN(ContainerScanTaskSettings, DeepScan, quon::kSerTypeBool),
    VESK_PLAIN(ContainerScanTaskSettings, ContainerScanAction, quon::kSerTypeUInt32),
    VESK_PLAIN(ContainerScanTaskSettings, ImageAction, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// The list of trusted programs comes first, ahead of the switch and the mode. Its elements carry
// the id 0x5c7a010a.
constexpr quon::SerFieldInfo kBehaviorDetectionTaskSettingsFields[] = {
    VESK_RECORDS(BehaviorDetectionTaskSettings, TrustedProgramList, TrustedProgram),
    VESK_PLAIN(BehaviorDetectionTaskSettings, UseTrustedPrograms, quon::kSerTypeBool),
    VESK_PLAIN(BehaviorDetectionTaskSettings, BehaviorDetectionTaskMode, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// AppControlRules has an element type of its own, whereas the two lists after it both use
// AppControlListEntry. Those two entries therefore differ in name and offset only.
constexpr quon::SerFieldInfo kAppControlTaskSettingsFields[] = {
    VESK_PLAIN(AppControlTaskSettings, AppControlMode, quon::kSerTypeUInt32),
    VESK_PLAIN(AppControlTaskSettings, AppControlRulesAction, quon::kSerTypeUInt32),
    VESK_RECORDS(AppControlTaskSettings, AppControlRules, AppControlRule),
    VESK_RECORDS(AppControlTaskSettings, AppControlList2, AppControlListEntry),
    VESK_RECORDS(AppControlTaskSettings, AppControlList3, AppControlListEntry),
    quon::kSerFieldTableEnd,
};

// The scope lists reuse ScanArea and ExcludedArea, the same element records as the scan tasks, so
// an area has one description wherever it is used.
constexpr quon::SerFieldInfo kInventoryScanTaskSettingsFields[] = {
    VESK_PLAIN(InventoryScanTaskSettings, ScanBinaries, quon::kSerTypeBool),
    VESK_PLAIN(InventoryScanTaskSettings, ScanScripts, quon::kSerTypeBool),
    VESK_PLAIN(InventoryScanTaskSettings, ScanAllExecutable, quon::kSerTypeBool),
    VESK_PLAIN(InventoryScanTaskSettings, CreateGoldenImage, quon::kSerTypeBool),
    VESK_RECORDS(InventoryScanTaskSettings, ScanScope, ScanArea),
    VESK_RECORDS(InventoryScanTaskSettings, ExcludedFromScanScope, ExcludedArea),
    VESK_PLAIN(InventoryScanTaskSettings, InventoryScanValue, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

// This structure and BasicListSettings are registered along with the task settings but are not
// among the types MakeDefaultTaskSettings can build. Its three lists all hold 8-bit texts.
constexpr quon::SerFieldInfo kExtendedListSettingsFields[] = {
    VESK_PLAIN(ExtendedListSettings, Value1, quon::kSerTypeUInt32),
    VESK_VALUES(ExtendedListSettings, List1, quon::kSerTypeString8, Text8),
    VESK_PLAIN(ExtendedListSettings, Flag1, quon::kSerTypeBool),
    VESK_VALUES(ExtendedListSettings, List2, quon::kSerTypeString8, Text8),
    VESK_PLAIN(ExtendedListSettings, Value2, quon::kSerTypeUInt32),
    VESK_PLAIN(ExtendedListSettings, Value3, quon::kSerTypeUInt32),
    VESK_PLAIN(ExtendedListSettings, Flag2, quon::kSerTypeBool),
    VESK_PLAIN(ExtendedListSettings, Flag3, quon::kSerTypeBool),
    VESK_PLAIN(ExtendedListSettings, Value4, quon::kSerTypeUInt32),
    VESK_VALUES(ExtendedListSettings, List3, quon::kSerTypeString8, Text8),
    quon::kSerFieldTableEnd,
};

// The names repeat some of those in ExtendedListSettings, but the positions differ: Value2 is last
// here and follows List2 there. The owner given to each macro decides which offset is taken.
constexpr quon::SerFieldInfo kBasicListSettingsFields[] = {
    VESK_PLAIN(BasicListSettings, Value1, quon::kSerTypeUInt32),
    VESK_VALUES(BasicListSettings, List1, quon::kSerTypeString8, Text8),
    VESK_PLAIN(BasicListSettings, Flag1, quon::kSerTypeBool),
    VESK_PLAIN(BasicListSettings, Flag2, quon::kSerTypeBool),
    VESK_PLAIN(BasicListSettings, Value2, quon::kSerTypeUInt32),
    quon::kSerFieldTableEnd,
};

#undef VESK_PLAIN
#undef VESK_VALUES
#undef VESK_RECORDS
#undef VESK_BASE

// The record's parts are id, name, object size, field table and descriptor. Id and size are taken
// from the type itself, so they follow a change of the structure, while the name is a literal that
// has to be edited by hand. The table and the descriptor must belong to the same type as the id;
// the five arguments are given independently.
constexpr quon::SerObjTypeInfo kScanAreaTypeInfo{ScanArea::SERID, "ScanArea", sizeof(ScanArea),
                                                 kScanAreaFields, &kDescriptor<ScanArea>};
constexpr quon::SerObjTypeInfo kExcludedAreaTypeInfo{ExcludedArea::SERID, "ExcludedArea",
                                                     sizeof(ExcludedArea), kExcludedAreaFields,
                                                     &kDescriptor<ExcludedArea>};
constexpr quon::SerObjTypeInfo kUpdateSourceTypeInfo{UpdateSource::SERID, "UpdateSource",
                                                     sizeof(UpdateSource), kUpdateSourceFields,
                                                     &kDescriptor<UpdateSource>};
constexpr quon::SerObjTypeInfo kOasEntryTypeInfo{OasEntry::SERID, "OasEntry", sizeof(OasEntry),
                                                 kOasEntryFields, &kDescriptor<OasEntry>};
// The constant's name is shortened, but the record states the full type name "FirewallPacketRule".
constexpr quon::SerObjTypeInfo kPacketRuleTypeInfo{FirewallPacketRule::SERID, "FirewallPacketRule",
                                                   sizeof(FirewallPacketRule), kPacketRuleFields,
                                                   &kDescriptor<FirewallPacketRule>};
// AccessSchedule and the two records after it describe types of namespace vesk. They are built
// here because the tables need the local macros and helpers, and the typeInfo definitions that
// point to them follow in namespace vesk at the end.
constexpr quon::SerObjTypeInfo kAccessScheduleTypeInfo{AccessSchedule::SERID, "AccessSchedule",
                                                       sizeof(AccessSchedule), kAccessScheduleFields,
                                                       &kDescriptor<AccessSchedule>};
constexpr quon::SerObjTypeInfo kScheduledAccessEntryTypeInfo{
    ScheduledAccessEntry::SERID, "ScheduledAccessEntry", sizeof(ScheduledAccessEntry),
    kScheduledAccessEntryFields, &kDescriptor<ScheduledAccessEntry>};
constexpr quon::SerObjTypeInfo kPrincipalAccessRuleTypeInfo{
    PrincipalAccessRule::SERID, "PrincipalAccessRule", sizeof(PrincipalAccessRule),
    kPrincipalAccessRuleFields, &kDescriptor<PrincipalAccessRule>};
constexpr quon::SerObjTypeInfo kDeviceEntryTypeInfo{DeviceEntry::SERID, "DeviceEntry", sizeof(DeviceEntry),
                                                    kDeviceEntryFields, &kDescriptor<DeviceEntry>};
constexpr quon::SerObjTypeInfo kTrustedProgramTypeInfo{TrustedProgram::SERID, "TrustedProgram",
                                                       sizeof(TrustedProgram), kTrustedProgramFields,
                                                       &kDescriptor<TrustedProgram>};
constexpr quon::SerObjTypeInfo kAppControlRuleTypeInfo{AppControlRule::SERID, "AppControlRule",
                                                       sizeof(AppControlRule), kAppControlRuleFields,
                                                       &kDescriptor<AppControlRule>};
constexpr quon::SerObjTypeInfo kAppControlListEntryTypeInfo{
    AppControlListEntry::SERID, "AppControlListEntry", sizeof(AppControlListEntry),
    kAppControlListEntryFields, &kDescriptor<AppControlListEntry>};
// The base has a complete record although no builder wraps it on its own: the owners' VESK_BASE
// entries hold only its id, by which this record is identified.
constexpr quon::SerObjTypeInfo kScanTaskSettingsBaseTypeInfo{
    ScanTaskSettingsBase::SERID, "ScanTaskSettingsBase", sizeof(ScanTaskSettingsBase),
    kScanTaskSettingsBaseFields, &kDescriptor<ScanTaskSettingsBase>};
constexpr quon::SerObjTypeInfo kBackupTaskSettingsTypeInfo{
    BackupTaskSettings::SERID, "BackupTaskSettings", sizeof(BackupTaskSettings), kBackupTaskSettingsFields,
    &kDescriptor<BackupTaskSettings>};
constexpr quon::SerObjTypeInfo kUpdateTaskSettingsTypeInfo{
    UpdateTaskSettings::SERID, "UpdateTaskSettings", sizeof(UpdateTaskSettings), kUpdateTaskSettingsFields,
    &kDescriptor<UpdateTaskSettings>};
constexpr quon::SerObjTypeInfo kOasTaskSettingsTypeInfo{OasTaskSettings::SERID, "OasTaskSettings",
                                                        sizeof(OasTaskSettings), kOasTaskSettingsFields,
                                                        &kDescriptor<OasTaskSettings>};
constexpr quon::SerObjTypeInfo kOdsTaskSettingsTypeInfo{OdsTaskSettings::SERID, "OdsTaskSettings",
                                                        sizeof(OdsTaskSettings), kOdsTaskSettingsFields,
                                                        &kDescriptor<OdsTaskSettings>};
// An empty structure has sizeof 1 in C++, so the stated size is 1 and not 0, although the field
// table has no fields.
constexpr quon::SerObjTypeInfo kRollbackTaskSettingsTypeInfo{
    RollbackTaskSettings::SERID, "RollbackTaskSettings", sizeof(RollbackTaskSettings),
    kRollbackTaskSettingsFields, &kDescriptor<RollbackTaskSettings>};
constexpr quon::SerObjTypeInfo kOafimTaskSettingsTypeInfo{OafimTaskSettings::SERID, "OafimTaskSettings",
                                                          sizeof(OafimTaskSettings), kOafimTaskSettingsFields,
                                                          &kDescriptor<OafimTaskSettings>};
constexpr quon::SerObjTypeInfo kOdfimTaskSettingsTypeInfo{OdfimTaskSettings::SERID, "OdfimTaskSettings",
                                                          sizeof(OdfimTaskSettings), kOdfimTaskSettingsFields,
                                                          &kDescriptor<OdfimTaskSettings>};
constexpr quon::SerObjTypeInfo kAntiCryptorTaskSettingsTypeInfo{
    AntiCryptorTaskSettings::SERID, "AntiCryptorTaskSettings", sizeof(AntiCryptorTaskSettings),
    kAntiCryptorTaskSettingsFields, &kDescriptor<AntiCryptorTaskSettings>};
constexpr quon::SerObjTypeInfo kFirewallTaskSettingsTypeInfo{
    FirewallTaskSettings::SERID, "FirewallTaskSettings", sizeof(FirewallTaskSettings),
    kFirewallTaskSettingsFields, &kDescriptor<FirewallTaskSettings>};
constexpr quon::SerObjTypeInfo kDeviceControlTaskSettingsTypeInfo{
    DeviceControlTaskSettings::SERID, "DeviceControlTaskSettings", sizeof(DeviceControlTaskSettings),
    kDeviceControlTaskSettingsFields, &kDescriptor<DeviceControlTaskSettings>};
constexpr quon::SerObjTypeInfo kWtpTaskSettingsTypeInfo{WtpTaskSettings::SERID, "WtpTaskSettings",
                                                        sizeof(WtpTaskSettings), kWtpTaskSettingsFields,
                                                        &kDescriptor<WtpTaskSettings>};
constexpr quon::SerObjTypeInfo kRdsTaskSettingsTypeInfo{RdsTaskSettings::SERID, "RdsTaskSettings",
                                                        sizeof(RdsTaskSettings), kRdsTaskSettingsFields,
                                                        &kDescriptor<RdsTaskSettings>};
constexpr quon::SerObjTypeInfo kNtpTaskSettingsTypeInfo{NtpTaskSettings::SERID, "NtpTaskSettings",
                                                        sizeof(NtpTaskSettings), kNtpTaskSettingsFields,
                                                        &kDescriptor<NtpTaskSettings>};
constexpr quon::SerObjTypeInfo kContainerScanTaskSettingsTypeInfo{
    ContainerScanTaskSettings::SERID, "ContainerScanTaskSettings", sizeof(ContainerScanTaskSettings),
    kContainerScanTaskSettingsFields, &kDescriptor<ContainerScanTaskSettings>};
constexpr quon::SerObjTypeInfo kBehaviorDetectionTaskSettingsTypeInfo{
    BehaviorDetectionTaskSettings::SERID, "BehaviorDetectionTaskSettings",
    sizeof(BehaviorDetectionTaskSettings), kBehaviorDetectionTaskSettingsFields,
    &kDescriptor<BehaviorDetectionTaskSettings>};
constexpr quon::SerObjTypeInfo kAppControlTaskSettingsTypeInfo{
    AppControlTaskSettings::SERID, "AppControlTaskSettings", sizeof(AppControlTaskSettings),
    kAppControlTaskSettingsFields, &kDescriptor<AppControlTaskSettings>};
constexpr quon::SerObjTypeInfo kInventoryScanTaskSettingsTypeInfo{
    InventoryScanTaskSettings::SERID, "InventoryScanTaskSettings", sizeof(InventoryScanTaskSettings),
    kInventoryScanTaskSettingsFields, &kDescriptor<InventoryScanTaskSettings>};
// ExtendedListSettings and BasicListSettings take their SERID from their own header, in the same
// way as the task settings do.
constexpr quon::SerObjTypeInfo kExtendedListSettingsTypeInfo{
    ExtendedListSettings::SERID, "ExtendedListSettings", sizeof(ExtendedListSettings),
    kExtendedListSettingsFields, &kDescriptor<ExtendedListSettings>};
constexpr quon::SerObjTypeInfo kBasicListSettingsTypeInfo{BasicListSettings::SERID, "BasicListSettings",
                                                          sizeof(BasicListSettings), kBasicListSettingsFields,
                                                          &kDescriptor<BasicListSettings>};

// The list has 33 entries: 12 list element records, the scan base, the 17 task settings, two list
// settings and the task schedule, whose record is defined elsewhere. Element types precede the
// structures that hold them. A settings type missing here would not be registered through this
// list, and MakeSettingsAny throws for a type the locator does not know.
constexpr const quon::SerObjTypeInfo* kRegisteredTypes[] = {
    &kScanAreaTypeInfo,
    &kExcludedAreaTypeInfo,
    &kUpdateSourceTypeInfo,
    &kOasEntryTypeInfo,
    &kPacketRuleTypeInfo,
    &kAccessScheduleTypeInfo,
    &kScheduledAccessEntryTypeInfo,
    &kPrincipalAccessRuleTypeInfo,
    &kDeviceEntryTypeInfo,
    &kTrustedProgramTypeInfo,
    &kAppControlRuleTypeInfo,
    &kAppControlListEntryTypeInfo,
    &kScanTaskSettingsBaseTypeInfo,
    &kBackupTaskSettingsTypeInfo,
    &kUpdateTaskSettingsTypeInfo,
    &kOasTaskSettingsTypeInfo,
    &kOdsTaskSettingsTypeInfo,
    &kRollbackTaskSettingsTypeInfo,
    &kOafimTaskSettingsTypeInfo,
    &kOdfimTaskSettingsTypeInfo,
    &kAntiCryptorTaskSettingsTypeInfo,
    &kFirewallTaskSettingsTypeInfo,
    &kDeviceControlTaskSettingsTypeInfo,
    &kWtpTaskSettingsTypeInfo,
    &kRdsTaskSettingsTypeInfo,
    &kNtpTaskSettingsTypeInfo,
    &kContainerScanTaskSettingsTypeInfo,
    &kBehaviorDetectionTaskSettingsTypeInfo,
    &kAppControlTaskSettingsTypeInfo,
    &kInventoryScanTaskSettingsTypeInfo,
    &kExtendedListSettingsTypeInfo,
    &kBasicListSettingsTypeInfo,
    &TaskScheduleTypeInfo,
};

}  // namespace

// Each structure declares typeInfo without a value, so it needs exactly one definition, given
// here. The initialisers are addresses of static objects, hence constants: the pointers are set
// before any dynamic initialisation runs and can be read from the start-up code of other
// translation units.
const quon::SerObjTypeInfo* const ScanArea::typeInfo = &kScanAreaTypeInfo;
const quon::SerObjTypeInfo* const ExcludedArea::typeInfo = &kExcludedAreaTypeInfo;
const quon::SerObjTypeInfo* const UpdateSource::typeInfo = &kUpdateSourceTypeInfo;
const quon::SerObjTypeInfo* const OasEntry::typeInfo = &kOasEntryTypeInfo;
// Its record goes by the shorter name kPacketRuleTypeInfo; the other definitions here follow the
// pattern of the type name plus TypeInfo.
const quon::SerObjTypeInfo* const FirewallPacketRule::typeInfo = &kPacketRuleTypeInfo;
const quon::SerObjTypeInfo* const DeviceEntry::typeInfo = &kDeviceEntryTypeInfo;
const quon::SerObjTypeInfo* const TrustedProgram::typeInfo = &kTrustedProgramTypeInfo;
const quon::SerObjTypeInfo* const AppControlRule::typeInfo = &kAppControlRuleTypeInfo;
const quon::SerObjTypeInfo* const AppControlListEntry::typeInfo = &kAppControlListEntryTypeInfo;
// Owners of the scan base have records of their own, so this pointer describes the base alone and
// not the settings around it.
const quon::SerObjTypeInfo* const ScanTaskSettingsBase::typeInfo = &kScanTaskSettingsBaseTypeInfo;
const quon::SerObjTypeInfo* const BackupTaskSettings::typeInfo = &kBackupTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const UpdateTaskSettings::typeInfo = &kUpdateTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const OasTaskSettings::typeInfo = &kOasTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const OdsTaskSettings::typeInfo = &kOdsTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const RollbackTaskSettings::typeInfo = &kRollbackTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const OafimTaskSettings::typeInfo = &kOafimTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const OdfimTaskSettings::typeInfo = &kOdfimTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const AntiCryptorTaskSettings::typeInfo = &kAntiCryptorTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const FirewallTaskSettings::typeInfo = &kFirewallTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const DeviceControlTaskSettings::typeInfo = &kDeviceControlTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const WtpTaskSettings::typeInfo = &kWtpTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const RdsTaskSettings::typeInfo = &kRdsTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const NtpTaskSettings::typeInfo = &kNtpTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const ContainerScanTaskSettings::typeInfo = &kContainerScanTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const BehaviorDetectionTaskSettings::typeInfo =
    &kBehaviorDetectionTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const AppControlTaskSettings::typeInfo = &kAppControlTaskSettingsTypeInfo;
const quon::SerObjTypeInfo* const InventoryScanTaskSettings::typeInfo = &kInventoryScanTaskSettingsTypeInfo;
// These two pointers belong to structures declared in the list settings header, but their records
// depend on the tables above and so they are defined here.
const quon::SerObjTypeInfo* const ExtendedListSettings::typeInfo = &kExtendedListSettingsTypeInfo;
const quon::SerObjTypeInfo* const BasicListSettings::typeInfo = &kBasicListSettingsTypeInfo;

// Returns a view of the static array, not a copy. It stays valid for the whole run, the caller
// frees nothing, and its length of 33 follows the array without a separate count.
std::span<const quon::SerObjTypeInfo* const> TaskSettingsTypes() { return kRegisteredTypes; }

}  // namespace vesk::settings

namespace vesk {

// A static member has to be defined in a namespace that encloses its class. These three classes
// are members of vesk, which vesk::settings does not enclose, so the definitions stand outside it.
// The records sit in the unnamed namespace of settings and can still be reached as settings::
// names within this translation unit.
const quon::SerObjTypeInfo* const AccessSchedule::typeInfo = &settings::kAccessScheduleTypeInfo;
const quon::SerObjTypeInfo* const ScheduledAccessEntry::typeInfo = &settings::kScheduledAccessEntryTypeInfo;
const quon::SerObjTypeInfo* const PrincipalAccessRule::typeInfo = &settings::kPrincipalAccessRuleTypeInfo;

}  // namespace vesk
