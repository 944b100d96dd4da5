// Value and name arrays of the product's enumerations other than event types and event fields.
// Rows stand in ascending order of value; names are unique without regard to letter case.
#pragma once

#include <cstdint>

#include "vesk_common/types/enum_name_row.h"

namespace vesk::types {

// Names of false and true.
inline constexpr EnumNameRow BoolNames[] = {
    {0, "No"},
    {1, "Yes"},
};

namespace DangerLevel {
// Numbers rise from Critical 0 to Informational 4 as severity falls, and Error 5 stands outside
// that scale: level <= Medium selects 0, 1 and 2, but level >= Low also takes in Error. The type
// is unscoped within its own namespace, so names like Medium can recur in other enumerations. The
// fixed 32-bit type lets a variable hold a number that has no enumerator, so code that switches on
// it still needs a default.
enum Type : std::uint32_t {
  Critical = 0,
  High = 1,
  Medium = 2,
  Low = 3,
  Informational = 4,
  Error = 5,
};
// Rows take their number from the enumerator, so only the text is written twice. The conversion to
// the signed value field compiles because these constants fit; one above 2147483647 would be a
// narrowing error. A new enumerator needs a row added by hand, as a value without one is shown as
// an empty name.
inline constexpr EnumNameRow Names[] = {
    {Critical, "Critical"},           {High, "High"},   {Medium, "Medium"}, {Low, "Low"},
    {Informational, "Informational"}, {Error, "Error"},
};
}  // namespace DangerLevel

namespace DetectCertainty {
// The numbers do not grow with certainty: Sure is 1, Suspicion is 3 and Unknown is 0. Test for
// equality rather than with < or >.
enum Type : std::uint32_t {
  Unknown = 0,
  Sure = 1,
  Warning = 2,
  Suspicion = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Unknown, "Unknown"},
    {Sure, "Sure"},
    {Warning, "Warning"},
    {Suspicion, "Suspicion"},
};
}  // namespace DetectCertainty

namespace DetectSource {
// Zero is a real source here, so a zero-initialized variable reads as Local and not as an unknown
// source.
enum Type : std::uint32_t {
  Local = 0,
  HVN = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Local, "Local"},
    {HVN, "HVN"},
};
}  // namespace DetectSource

namespace DetectType {
// Values run from 0 to 9 without a gap. EnumToString gives SuspiciousUrl for 9 and an empty string
// for 10, and does not fall back to Other.
enum Type : std::uint32_t {
  Other = 0,
  Virware = 1,
  Trojware = 2,
  Malware = 3,
  Adware = 4,
  Pornware = 5,
  SuspiciousPackedFiles = 6,
  LegacyDetect = 7,
  Phishing = 8,
  SuspiciousUrl = 9,
};
inline constexpr EnumNameRow Names[] = {
    {Other, "Other"},
    {Virware, "Virware"},
    {Trojware, "Trojware"},
    {Malware, "Malware"},
    {Adware, "Adware"},
    {Pornware, "Pornware"},
    {SuspiciousPackedFiles, "SuspiciousPackedFiles"},
    {LegacyDetect, "LegacyDetect"},
    {Phishing, "Phishing"},
    {SuspiciousUrl, "SuspiciousUrl"},
};
}  // namespace DetectType

namespace DetectionMethod {
enum Type : std::uint32_t {
  Database = 0,
  Heuristic = 1,
  Cloud = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Database, "Database"},
    {Heuristic, "Heuristic"},
    {Cloud, "Cloud"},
};
}  // namespace DetectionMethod

namespace TaskState {
// Transitional states come just before the state they lead to where that state is new: Starting 0
// and Started 1, Pausing 2 and Suspended 3, Stopping 5 and Stopped 6. Resuming 4 has no such
// partner. Unknown is last, so a zero-initialized variable reads as Starting. The keys TaskState
// and PrevTaskState share one table index, so a renumbering affects both fields.
enum Type : std::uint32_t {
  Starting = 0,
  Started = 1,
  Pausing = 2,
  Suspended = 3,
  Resuming = 4,
  Stopping = 5,
  Stopped = 6,
  Unknown = 7,
};
inline constexpr EnumNameRow Names[] = {
    {Starting, "Starting"}, {Started, "Started"},   {Pausing, "Pausing"}, {Suspended, "Suspended"},
    {Resuming, "Resuming"}, {Stopping, "Stopping"}, {Stopped, "Stopped"}, {Unknown, "Unknown"},
};
}  // namespace TaskState

namespace ObjectType {
// Unknown is 4 here, not 0; a zero-initialized variable reads as Quarantine.
enum Type : std::uint32_t {
  Quarantine = 0,
  Backup = 1,
  UserAdded = 2,
  Untreated = 3,
  Unknown = 4,
};
inline constexpr EnumNameRow Names[] = {
    {Quarantine, "Quarantine"}, {Backup, "Backup"},   {UserAdded, "UserAdded"},
    {Untreated, "Untreated"},   {Unknown, "Unknown"},
};
}  // namespace ObjectType

namespace ObjectName {
// The mail message parts are consecutive, MailMsgRef 6 to MailMsgAttach 9, so a range test over
// them holds only while nothing is inserted between them.
enum Type : std::uint32_t {
  File = 0,
  LogicalDrive = 1,
  PhysicalDisk = 2,
  SystemMemory = 3,
  MemoryProcess = 4,
  MemoryModule = 5,
  MailMsgRef = 6,
  MailMsgMime = 7,
  MailMsgBody = 8,
  MailMsgAttach = 9,
  StartUp = 10,
  Folder = 11,
  Script = 12,
  URL = 13,
};
inline constexpr EnumNameRow Names[] = {
    {File, "File"},
    {LogicalDrive, "LogicalDrive"},
    {PhysicalDisk, "PhysicalDisk"},
    {SystemMemory, "SystemMemory"},
    {MemoryProcess, "MemoryProcess"},
    {MemoryModule, "MemoryModule"},
    {MailMsgRef, "MailMsgRef"},
    {MailMsgMime, "MailMsgMime"},
    {MailMsgBody, "MailMsgBody"},
    {MailMsgAttach, "MailMsgAttach"},
    {StartUp, "StartUp"},
    {Folder, "Folder"},
    {Script, "Script"},
    {URL, "URL"},
};
}  // namespace ObjectName

namespace Action {
enum Type : std::uint32_t {
  Disinfect = 0,
  // A second name for value 0, equal to Disinfect in any comparison. A switch cannot list both,
  // because duplicate case labels do not compile.
  Cure = 0,
  Remove = 1,
  Recommended = 2,
  Skip = 3,
  Block = 4,
  Allow = 5,
};
// Disinfect must stay ahead of Cure. Both rows carry 0 and a lookup by value returns the first, so
// the name Cure is accepted and gives 0, while 0 is shown as Disinfect. Swapping the two rows
// would still satisfy the ascending order but would change the name shown.
inline constexpr EnumNameRow Names[] = {
    {Disinfect, "Disinfect"}, {Cure, "Cure"},   {Remove, "Remove"}, {Recommended, "Recommended"},
    {Skip, "Skip"},           {Block, "Block"}, {Allow, "Allow"},
};
}  // namespace Action

namespace HeuristicLevel {
// Recommended 3 is a choice of its own, not a level beyond Deep 2, so level >= Deep would wrongly
// group the two. The same word is 2 in Action, which is why text can be turned into a number only
// together with its type key.
enum Type : std::uint32_t {
  Light = 0,
  Medium = 1,
  Deep = 2,
  Recommended = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Light, "Light"},
    {Medium, "Medium"},
    {Deep, "Deep"},
    {Recommended, "Recommended"},
};
}  // namespace HeuristicLevel

// Not taken into the name registry.
namespace FileInterceptorType {
// The enumerators are in lower case, unlike those of the other enumerations here, and the row
// texts repeat that spelling exactly.
enum Type : std::uint32_t {
  kernel = 0,
  fanotify = 1,
  pluginfs = 2,
};
inline constexpr EnumNameRow Names[] = {
    {kernel, "kernel"},
    {fanotify, "fanotify"},
    {pluginfs, "pluginfs"},
};
}  // namespace FileInterceptorType

namespace ScanByAccessType {
// The values are alternatives, not bit flags: OpenAndModify is 2 and does not contain Open, since
// 2 & 1 is 0.
enum Type : std::uint32_t {
  SmartCheck = 0,
  Open = 1,
  OpenAndModify = 2,
};
inline constexpr EnumNameRow Names[] = {
    {SmartCheck, "SmartCheck"},
    {Open, "Open"},
    {OpenAndModify, "OpenAndModify"},
};
}  // namespace ScanByAccessType

// Not taken into the name registry.
namespace MailTransport {
enum Type : std::uint32_t {
  Internal = 0,
  Sendmail = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Internal, "Internal"},
    {Sendmail, "Sendmail"},
};
}  // namespace MailTransport

// Not taken into the name registry.
namespace Scope {
// Both is a separate value and not a combination of the other two: Local | Global gives 1, which
// is Global. Code that handles Global has to test for Both as well.
enum Type : std::uint32_t {
  Local = 0,
  Global = 1,
  Both = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Local, "Local"},
    {Global, "Global"},
    {Both, "Both"},
};
}  // namespace Scope

namespace RotatePeriod {
// Never is 3, not 0, so zero means Daily and a plain truth test does not tell whether rotation is
// on. There is no ToString overload for this type; its text goes through EnumToString with the key
// RotatePeriod.
enum Type : std::uint32_t {
  Daily = 0,
  Weekly = 1,
  Monthly = 2,
  Never = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Daily, "Daily"},
    {Weekly, "Weekly"},
    {Monthly, "Monthly"},
    {Never, "Never"},
};
}  // namespace RotatePeriod

namespace RotateMethod {
// Like RotatePeriod, converted only by type key. Zero selects Erase, so an uninitialized setting
// that happens to be zero picks the choice that deletes.
enum Type : std::uint32_t {
  Erase = 0,
  Move = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Erase, "Erase"},
    {Move, "Move"},
};
}  // namespace RotateMethod

namespace TraceLevel {
// MediumDetailed is 3 and follows Detailed 2, so level >= Detailed accepts both, and the larger
// number need not mean more detail. Names given by users match in any letter case: mediumdetailed
// gives 3.
enum Type : std::uint32_t {
  None = 0,
  NotDetailed = 1,
  Detailed = 2,
  MediumDetailed = 3,
};
inline constexpr EnumNameRow Names[] = {
    {None, "None"},
    {NotDetailed, "NotDetailed"},
    {Detailed, "Detailed"},
    {MediumDetailed, "MediumDetailed"},
};
}  // namespace TraceLevel

namespace AddressingMode {
enum Type : std::uint32_t {
  Multicast = 0,
  Viis = 1,
  List = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Multicast, "Multicast"},
    {Viis, "Viis"},
    {List, "List"},
};
}  // namespace AddressingMode

namespace ObjectNotDisinfectedReason {
// None is 0, so a truth test on the value is false only when there is no reason to report. Numbers
// are local to this enumeration: Cancelled is 5 here and 2 in FimErrorReason.
enum Type : std::uint32_t {
  None = 0,
  NonCurable = 1,
  Locked = 2,
  ReportOnly = 3,
  NoPermissions = 4,
  Cancelled = 5,
  WriteProtect = 6,
  TaskStopped = 7,
  Postponed = 8,
  NonOverwritable = 9,
  CopyFailed = 10,
  WriteError = 11,
  OutOfSpace = 12,
  ReadError = 13,
  DeviceNotReady = 14,
  ObjectNotFound = 15,
  WriteNotSupported = 16,
  CannotBackup = 17,
  SystemCriticalObject = 18,
  AlreadyProcessed = 19,
};
inline constexpr EnumNameRow Names[] = {
    {None, "None"},
    {NonCurable, "NonCurable"},
    {Locked, "Locked"},
    {ReportOnly, "ReportOnly"},
    {NoPermissions, "NoPermissions"},
    {Cancelled, "Cancelled"},
    {WriteProtect, "WriteProtect"},
    {TaskStopped, "TaskStopped"},
    {Postponed, "Postponed"},
    {NonOverwritable, "NonOverwritable"},
    {CopyFailed, "CopyFailed"},
    {WriteError, "WriteError"},
    {OutOfSpace, "OutOfSpace"},
    {ReadError, "ReadError"},
    {DeviceNotReady, "DeviceNotReady"},
    {ObjectNotFound, "ObjectNotFound"},
    {WriteNotSupported, "WriteNotSupported"},
    {CannotBackup, "CannotBackup"},
    {SystemCriticalObject, "SystemCriticalObject"},
    {AlreadyProcessed, "AlreadyProcessed"},
};
}  // namespace ObjectNotDisinfectedReason

namespace FilesystemType {
// Invalid is an ordinary value with a row of its own. FromString therefore returns it for the text
// invalid instead of throwing, and a caller that cannot work with it has to test for it.
enum Type : std::uint32_t {
  Local = 0,
  Mounted = 1,
  Shared = 2,
  AllRemoteMounted = 3,
  AllShared = 4,
  BootSectors = 5,
  Memory = 6,
  Invalid = 7,
};
inline constexpr EnumNameRow Names[] = {
    {Local, "Local"},         {Mounted, "Mounted"},
    {Shared, "Shared"},       {AllRemoteMounted, "AllRemoteMounted"},
    {AllShared, "AllShared"}, {BootSectors, "BootSectors"},
    {Memory, "Memory"},       {Invalid, "Invalid"},
};
}  // namespace FilesystemType

namespace RemoteFilesystemType {
// Any is a value to be handled explicitly: it compares equal to neither NFS nor SMB.
enum Type : std::uint32_t {
  Any = 0,
  NFS = 1,
  SMB = 2,
  Custom = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Any, "Any"},
    {NFS, "NFS"},
    {SMB, "SMB"},
    {Custom, "Custom"},
};
}  // namespace RemoteFilesystemType

namespace TaskNotStartedReason {
// Zero is a failure, InternalSettingsError, and no value stands for the absence of one. The value
// has meaning only once it is known that a task did not start.
enum Type : std::uint32_t {
  InternalSettingsError = 0,
  InterceptionDriverError = 1,
  NetworkServicesNotAvailable = 2,
  InternalError = 3,
};
inline constexpr EnumNameRow Names[] = {
    {InternalSettingsError, "InternalSettingsError"},
    {InterceptionDriverError, "InterceptionDriverError"},
    {NetworkServicesNotAvailable, "NetworkServicesNotAvailable"},
    {InternalError, "InternalError"},
};
}  // namespace TaskNotStartedReason

namespace ApplicationStopReason {
// NormalExit is 0, so any nonzero value reports a stop that was not a normal one.
enum Type : std::uint32_t {
  NormalExit = 0,
  Crash = 1,
  IntegrityCheckFailed = 2,
  CannotImportPreviousVersionSettings = 3,
};
inline constexpr EnumNameRow Names[] = {
    {NormalExit, "NormalExit"},
    {Crash, "Crash"},
    {IntegrityCheckFailed, "IntegrityCheckFailed"},
    {CannotImportPreviousVersionSettings, "CannotImportPreviousVersionSettings"},
};
}  // namespace ApplicationStopReason

namespace FimErrorReason {
enum Type : std::uint32_t {
  Unknown = 0,
  PathDoesntExist = 1,
  Cancelled = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Unknown, "Unknown"},
    {PathDoesntExist, "PathDoesntExist"},
    {Cancelled, "Cancelled"},
};
}  // namespace FimErrorReason

namespace SourceType {
// Custom is 2 here and 3 in RemoteFilesystemType, so a bare number cannot be moved between the two
// types.
enum Type : std::uint32_t {
  QMServers = 0,
  OrvakServer = 1,
  Custom = 2,
};
inline constexpr EnumNameRow Names[] = {
    {QMServers, "QMServers"},
    {OrvakServer, "OrvakServer"},
    {Custom, "Custom"},
};
}  // namespace SourceType

namespace FileModificationType {
// Between Ignore 0 and Unknown 14 the names stand in alphabetical order and the numbers follow
// them. Adding a name at its alphabetical place would shift those behind it: with a new 7, a
// stored 7 would no longer be read as ObjectCreated. New values belong after 14.
enum Type : std::uint32_t {
  Ignore = 0,
  ObjectAccessControlAttributesChanged = 1,
  ObjectAccessed = 2,
  ObjectAttributesChanged = 3,
  ObjectClosedAfterWrite = 4,
  ObjectClosedWithoutWrite = 5,
  ObjectContentChanged = 6,
  ObjectCreated = 7,
  ObjectDeleted = 8,
  ObjectMoved = 9,
  ObjectMovedFrom = 10,
  ObjectMovedTo = 11,
  ObjectOpened = 12,
  ObjectRenamed = 13,
  Unknown = 14,
};
inline constexpr EnumNameRow Names[] = {
    {Ignore, "Ignore"},
    {ObjectAccessControlAttributesChanged, "ObjectAccessControlAttributesChanged"},
    {ObjectAccessed, "ObjectAccessed"},
    {ObjectAttributesChanged, "ObjectAttributesChanged"},
    {ObjectClosedAfterWrite, "ObjectClosedAfterWrite"},
    {ObjectClosedWithoutWrite, "ObjectClosedWithoutWrite"},
    {ObjectContentChanged, "ObjectContentChanged"},
    {ObjectCreated, "ObjectCreated"},
    {ObjectDeleted, "ObjectDeleted"},
    {ObjectMoved, "ObjectMoved"},
    {ObjectMovedFrom, "ObjectMovedFrom"},
    {ObjectMovedTo, "ObjectMovedTo"},
    {ObjectOpened, "ObjectOpened"},
    {ObjectRenamed, "ObjectRenamed"},
    {Unknown, "Unknown"},
};
}  // namespace FileModificationType

namespace IpVersion {
// The numbers are positions, not protocol versions: IPv4 is 0 and IPv6 is 1, while 4 and 6 have no
// row and would be shown as an empty name.
enum Type : std::uint32_t {
  IPv4 = 0,
  IPv6 = 1,
};
inline constexpr EnumNameRow Names[] = {
    {IPv4, "IPv4"},
    {IPv6, "IPv6"},
};
}  // namespace IpVersion

namespace FirewallAction {
// Allow is 0 and Block is 1, the reverse of Access. A number cast from one type to the other would
// turn a permission into a block.
enum Type : std::uint32_t {
  Allow = 0,
  Block = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {Block, "Block"},
};
}  // namespace FirewallAction

namespace Direction {
// The packet variants repeat the first three in the same order, 3 higher: Incoming 1 and
// IncomingPacket 4, Outgoing 2 and OutgoingPacket 5. A test for Incoming alone does not match
// IncomingPacket.
enum Type : std::uint32_t {
  IncomingOutgoing = 0,
  Incoming = 1,
  Outgoing = 2,
  IncomingOutgoingPacket = 3,
  IncomingPacket = 4,
  OutgoingPacket = 5,
};
inline constexpr EnumNameRow Names[] = {
    {IncomingOutgoing, "IncomingOutgoing"},
    {Incoming, "Incoming"},
    {Outgoing, "Outgoing"},
    {IncomingOutgoingPacket, "IncomingOutgoingPacket"},
    {IncomingPacket, "IncomingPacket"},
    {OutgoingPacket, "OutgoingPacket"},
};
}  // namespace Direction

namespace Protocol {
// These are the product's own numbers, not those carried in an IP header, where TCP is 6 and UDP
// is 17; here they are 3 and 4. They differ from InternetProtocol too: TCP is 3 and GRE is 6 in
// both, but UDP is 4 here and 5 there, so a cast between them would look right for some protocols
// and be wrong for others.
enum Type : std::uint32_t {
  Any = 0,
  ICMP = 1,
  IGMP = 2,
  TCP = 3,
  UDP = 4,
  ICMPv6 = 5,
  GRE = 6,
};
inline constexpr EnumNameRow Names[] = {
    {Any, "Any"}, {ICMP, "ICMP"},     {IGMP, "IGMP"}, {TCP, "TCP"},
    {UDP, "UDP"}, {ICMPv6, "ICMPv6"}, {GRE, "GRE"},
};
}  // namespace Protocol

namespace FileObjectType {
// Plain consecutive numbers, not the file type bits of a POSIX mode, so a value from stat has to
// be translated first.
enum Type : std::uint32_t {
  File = 0,
  Directory = 1,
  CharacterDevice = 2,
  BlockDevice = 3,
  NamedPipe = 4,
  SymbolicLink = 5,
  Socket = 6,
};
inline constexpr EnumNameRow Names[] = {
    {File, "File"},
    {Directory, "Directory"},
    {CharacterDevice, "CharacterDevice"},
    {BlockDevice, "BlockDevice"},
    {NamedPipe, "NamedPipe"},
    {SymbolicLink, "SymbolicLink"},
    {Socket, "Socket"},
};
}  // namespace FileObjectType

namespace ApplicationUpdateMode {
// The modes build on each other: mode >= DownloadOnly selects both that download, and only
// DownloadAndInstall goes on to install.
enum Type : std::uint32_t {
  Disabled = 0,
  DownloadOnly = 1,
  DownloadAndInstall = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Disabled, "Disabled"},
    {DownloadOnly, "DownloadOnly"},
    {DownloadAndInstall, "DownloadAndInstall"},
};
}  // namespace ApplicationUpdateMode

namespace PatchImportance {
// Importance rises with the number, the opposite of DangerLevel, where Critical is 0 and not 1.
enum Type : std::uint32_t {
  Normal = 0,
  Critical = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Normal, "Normal"},
    {Critical, "Critical"},
};
}  // namespace PatchImportance

// Not taken into the name registry.
namespace UpdateInstallState {
enum Type : std::uint32_t {
  Applicable = 0,
  Installed = 1,
  InstallFailed = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Applicable, "Applicable"},
    {Installed, "Installed"},
    {InstallFailed, "InstallFailed"},
};
}  // namespace UpdateInstallState

namespace UpgradeState {
// Failures lie 2 above the step they belong to: Upgrade 3 and UpgradeFailed 5, Start 4 and
// StartFailed 6. UpgradeWithRenaming is 9, far from Upgrade 3, so no range test covers both kinds
// of upgrade without also taking in the failures and rollbacks between them.
enum Type : std::uint32_t {
  NotInstalled = 0,
  Installed = 1,
  PackageReconfigured = 2,
  Upgrade = 3,
  Start = 4,
  UpgradeFailed = 5,
  StartFailed = 6,
  RollingBack = 7,
  RolledBack = 8,
  UpgradeWithRenaming = 9,
};
inline constexpr EnumNameRow Names[] = {
    {NotInstalled, "NotInstalled"},
    {Installed, "Installed"},
    {PackageReconfigured, "PackageReconfigured"},
    {Upgrade, "Upgrade"},
    {Start, "Start"},
    {UpgradeFailed, "UpgradeFailed"},
    {StartFailed, "StartFailed"},
    {RollingBack, "RollingBack"},
    {RolledBack, "RolledBack"},
    {UpgradeWithRenaming, "UpgradeWithRenaming"},
};
}  // namespace UpgradeState

namespace ProductUpdateStatus {
// UpdateFailed 4 and PatchFilesCorrupted 6 have the success ModuleUpdateInstalled 5 between them,
// so failures must be tested one by one and not by a range.
enum Type : std::uint32_t {
  Unknown = 0,
  NoUpdatesAvailable = 1,
  UpdateDownloaded = 2,
  UpdateInstalled = 3,
  UpdateFailed = 4,
  ModuleUpdateInstalled = 5,
  PatchFilesCorrupted = 6,
};
inline constexpr EnumNameRow Names[] = {
    {Unknown, "Unknown"},
    {NoUpdatesAvailable, "NoUpdatesAvailable"},
    {UpdateDownloaded, "UpdateDownloaded"},
    {UpdateInstalled, "UpdateInstalled"},
    {UpdateFailed, "UpdateFailed"},
    {ModuleUpdateInstalled, "ModuleUpdateInstalled"},
    {PatchFilesCorrupted, "PatchFilesCorrupted"},
};
}  // namespace ProductUpdateStatus

namespace HvnUsage {
// Extended 1 comes before Basic 2, so the number does not rank the modes. This is not a yes or no
// setting, although 0 is named No: FromString throws for the text Yes, and a user has to give
// Extended or Basic.
enum Type : std::uint32_t {
  No = 0,
  Extended = 1,
  Basic = 2,
};
inline constexpr EnumNameRow Names[] = {
    {No, "No"},
    {Extended, "Extended"},
    {Basic, "Basic"},
};
}  // namespace HvnUsage

namespace HvnState {
// Numbers agree with HvnUsage, but 0 is named Off here and No there. The two tables cannot stand
// in for each other when text is shown or read.
enum Type : std::uint32_t {
  Off = 0,
  Extended = 1,
  Basic = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Off, "Off"},
    {Extended, "Extended"},
    {Basic, "Basic"},
};
}  // namespace HvnState

namespace HvnAcceptance {
// Accepted is 0, so a plain truth test is inverted: it is true for Denied.
enum Type : std::uint32_t {
  Accepted = 0,
  Denied = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Accepted, "Accepted"},
    {Denied, "Denied"},
};
}  // namespace HvnAcceptance

namespace Initiator {
// User is 1 here and 2 in UserRole; the two are unrelated.
enum Type : std::uint32_t {
  OrvakConsole = 0,
  User = 1,
  Product = 2,
  Scheduler = 3,
};
inline constexpr EnumNameRow Names[] = {
    {OrvakConsole, "OrvakConsole"},
    {User, "User"},
    {Product, "Product"},
    {Scheduler, "Scheduler"},
};
}  // namespace Initiator

namespace DeviceAccess {
// Shares its numbers with DriveAccess, NetworkAdapterAccess and BusAccess: where they have the
// value, Allow is 0, Block is 1, DependsOnBus is 2 and ByRule is 3. A change in one of these four
// breaks that agreement.
enum Type : std::uint32_t {
  Allow = 0,
  Block = 1,
  DependsOnBus = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {Block, "Block"},
    {DependsOnBus, "DependsOnBus"},
};
}  // namespace DeviceAccess

namespace DriveAccess {
// Adds ByRule 3 to the values of DeviceAccess; a stored 3 has no name in the tables of the other
// device types.
enum Type : std::uint32_t {
  Allow = 0,
  Block = 1,
  DependsOnBus = 2,
  ByRule = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {Block, "Block"},
    {DependsOnBus, "DependsOnBus"},
    {ByRule, "ByRule"},
};
}  // namespace DriveAccess

namespace RulesAction {
enum Type : std::uint32_t {
  TestRules = 0,
  ApplyRules = 1,
};
inline constexpr EnumNameRow Names[] = {
    {TestRules, "TestRules"},
    {ApplyRules, "ApplyRules"},
};
}  // namespace RulesAction

namespace NetworkAdapterAccess {
enum Type : std::uint32_t {
  Allow = 0,
  // Stays 2, with 1 left unused, to agree with DeviceAccess, where 1 is Block. A stored 1 has no
  // row here and is shown as an empty name; without the explicit number DependsOnBus would become
  // 1.
  DependsOnBus = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {DependsOnBus, "DependsOnBus"},
};
}  // namespace NetworkAdapterAccess

namespace BusAccess {
enum Type : std::uint32_t {
  Allow = 0,
  Block = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {Block, "Block"},
};
}  // namespace BusAccess

namespace Access {
// Reversed against BusAccess, DeviceAccess and FirewallAction: Block is 0 and Allow is 1. The name
// Allow becomes 1 through this table and 0 through theirs, so choosing the wrong table inverts the
// decision without any error. A zero-initialized Access blocks.
enum Type : std::uint32_t {
  Block = 0,
  Allow = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Block, "Block"},
    {Allow, "Allow"},
};
}  // namespace Access

// Not taken into the name registry.
namespace BasesDependentSwitch {
// The first two rows agree with BoolNames, so a stored 0 or 1 reads the same in both; 2 has a name
// only here.
enum Type : std::uint32_t {
  No = 0,
  Yes = 1,
  DependsOnBases = 2,
};
inline constexpr EnumNameRow Names[] = {
    {No, "No"},
    {Yes, "Yes"},
    {DependsOnBases, "DependsOnBases"},
};
}  // namespace BasesDependentSwitch

namespace ActionOnDetect {
// Block is 1, as in FirewallAction, but 0 means Notify and not Allow.
enum Type : std::uint32_t {
  Notify = 0,
  Block = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Notify, "Notify"},
    {Block, "Block"},
};
}  // namespace ActionOnDetect

namespace EncryptedConnectionsScanErrorAction {
enum Type : std::uint32_t {
  AddToAutoExclusions = 0,
  Disconnect = 1,
};
inline constexpr EnumNameRow Names[] = {
    {AddToAutoExclusions, "AddToAutoExclusions"},
    {Disconnect, "Disconnect"},
};
}  // namespace EncryptedConnectionsScanErrorAction

namespace MonitorNetworkPorts {
enum Type : std::uint32_t {
  Selected = 0,
  All = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Selected, "Selected"},
    {All, "All"},
};
}  // namespace MonitorNetworkPorts

namespace DeviceClass {
// The numbers 8 and 12 are unused, and later values keep their place after each gap. A stored 8 or
// 12 has no row and is shown as an empty name.
enum Type : std::uint32_t {
  UnknownDevice = 0,
  HardDrive = 1,
  RemovableDrive = 2,
  Printer = 3,
  FloppyDrive = 4,
  OpticalDrive = 5,
  Modem = 6,
  TapeDrive = 7,
  MultifuncDevice = 9,
  SmartCardReader = 10,
  PortableDevice = 11,
  WiFiAdapter = 13,
  NetworkAdapter = 14,
  BluetoothDevice = 15,
  ImagingDevice = 16,
  // The name is SerialPort, while the type key for such devices is SerialPortDevice; ParallelPort
  // differs from its key in the same way. FindTypeKey matches the whole text, so an enumeration
  // name cannot be used as the key for these two.
  SerialPort = 17,
  ParallelPort = 18,
  InputDevice = 19,
  VideoAdapter = 20,
  SoundAdapter = 21,
};
// Row position and value part after TapeDrive because of the gaps: NetworkAdapter is 14, but
// Names[14] is the ImagingDevice row and Names[20] lies past the end. Search by value instead of
// indexing.
inline constexpr EnumNameRow Names[] = {
    {UnknownDevice, "UnknownDevice"},
    {HardDrive, "HardDrive"},
    {RemovableDrive, "RemovableDrive"},
    {Printer, "Printer"},
    {FloppyDrive, "FloppyDrive"},
    {OpticalDrive, "OpticalDrive"},
    {Modem, "Modem"},
    {TapeDrive, "TapeDrive"},
    {MultifuncDevice, "MultifuncDevice"},
    {SmartCardReader, "SmartCardReader"},
    {PortableDevice, "PortableDevice"},
    {WiFiAdapter, "WiFiAdapter"},
    {NetworkAdapter, "NetworkAdapter"},
    {BluetoothDevice, "BluetoothDevice"},
    {ImagingDevice, "ImagingDevice"},
    {SerialPort, "SerialPort"},
    {ParallelPort, "ParallelPort"},
    {InputDevice, "InputDevice"},
    {VideoAdapter, "VideoAdapter"},
    {SoundAdapter, "SoundAdapter"},
};
}  // namespace DeviceClass

namespace DeviceBus {
enum Type : std::uint32_t {
  UnknownBus = 0,
  USB = 1,
  // Spelled Firewire here and FireWire as a type key. A name lookup in the registry ignores case
  // and accepts either, but FindTypeKey finds only the second.
  Firewire = 2,
};
inline constexpr EnumNameRow Names[] = {
    {UnknownBus, "UnknownBus"},
    {USB, "USB"},
    {Firewire, "Firewire"},
};
}  // namespace DeviceBus

namespace DriveScanMode {
// Scanning grows with the number, so a truth test is false only for NoScan.
enum Type : std::uint32_t {
  NoScan = 0,
  QuickScan = 1,
  DetailedScan = 2,
};
inline constexpr EnumNameRow Names[] = {
    {NoScan, "NoScan"},
    {QuickScan, "QuickScan"},
    {DetailedScan, "DetailedScan"},
};
}  // namespace DriveScanMode

// Not taken into the name registry.
namespace FileScanFilter {
enum Type : std::uint32_t {
  AllInfectable = 0,
  AllObjects = 1,
  AllExtension = 2,
};
inline constexpr EnumNameRow Names[] = {
    {AllInfectable, "AllInfectable"},
    {AllObjects, "AllObjects"},
    {AllExtension, "AllExtension"},
};
}  // namespace FileScanFilter

namespace UserRole {
// Starts at 1, so a zero-initialized variable holds no role and is shown as an empty name. As a
// result Names[1] is the User row, not Admin.
enum Type : std::uint32_t {
  Admin = 1,
  User = 2,
  Auditor = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Admin, "Admin"},
    {User, "User"},
    {Auditor, "Auditor"},
};
}  // namespace UserRole

namespace ScanPriority {
// Also starts at 1, leaving 0 without a name. Priority rises with the number, so High is the
// largest value here, although it is 1 in DangerLevel.
enum Type : std::uint32_t {
  Idle = 1,
  Normal = 2,
  High = 3,
};
inline constexpr EnumNameRow Names[] = {
    {Idle, "Idle"},
    {Normal, "Normal"},
    {High, "High"},
};
}  // namespace ScanPriority

namespace NetworkAttackAction {
// Only IpBlocked 1 means that the address was blocked. A test for nonzero would also count
// IpCannotBeBlocked 2 and IpBlockIsNotRequired 3.
enum Type : std::uint32_t {
  IpNotBlocked = 0,
  IpBlocked = 1,
  IpCannotBeBlocked = 2,
  IpBlockIsNotRequired = 3,
};
inline constexpr EnumNameRow Names[] = {
    {IpNotBlocked, "IpNotBlocked"},
    {IpBlocked, "IpBlocked"},
    {IpCannotBeBlocked, "IpCannotBeBlocked"},
    {IpBlockIsNotRequired, "IpBlockIsNotRequired"},
};
}  // namespace NetworkAttackAction

namespace InterceptorProtectionMode {
// Full is 0, so a truth test is true for Info. BehaviorDetectionTaskMode has the same names and
// numbers but is a separate type, and only this one has a FromString.
enum Type : std::uint32_t {
  Full = 0,
  Info = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Full, "Full"},
    {Info, "Info"},
};
}  // namespace InterceptorProtectionMode

namespace ContainerScanAction {
// Skip is 0 here and in ImageAction but 3 in Action, and 1 is StopContainer here and Delete in
// ImageAction. Stored numbers must be read with the key of their own setting.
enum Type : std::uint32_t {
  Skip = 0,
  StopContainer = 1,
  StopContainerIfFailed = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Skip, "Skip"},
    {StopContainer, "StopContainer"},
    {StopContainerIfFailed, "StopContainerIfFailed"},
};
}  // namespace ContainerScanAction

namespace ImageAction {
enum Type : std::uint32_t {
  Skip = 0,
  Delete = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Skip, "Skip"},
    {Delete, "Delete"},
};
}  // namespace ImageAction

namespace UntrustedCertificateAction {
// Has no ToString overload; it is converted by the type key UntrustedCertificateAction. Zero
// allows, so a zero-initialized value lets the certificate through.
enum Type : std::uint32_t {
  Allow = 0,
  Block = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Allow, "Allow"},
    {Block, "Block"},
};
}  // namespace UntrustedCertificateAction

namespace CertificateStatus {
// Every value is a problem, and 0 is TrustIsRevoked. There is no value for a certificate without
// one, so zero must not be taken for success.
enum Type : std::uint32_t {
  TrustIsRevoked = 0,
  UnknownRevocationStatus = 1,
  RevocationStatusIsOfflineOrStale = 2,
  IncompleteChain = 3,
  InvalidToIssueOthers = 4,
  UntrustedRoot = 5,
  SelfSigned = 6,
  InvalidSignature = 7,
  ImproperlyTimeNested = 8,
  HasNotPermittedNameConstraint = 9,
  NoIssuanceChainPolicy = 10,
  HasExcludedNameConstraint = 11,
  InvalidNameConstraints = 12,
  HasNotSupportedNameConstraint = 13,
  HasNotDefinedNameConstraint = 14,
  InvalidExtension = 15,
  InvalidPolicyConstraints = 16,
  InvalidUsage = 17,
  InvalidExpirationDate = 18,
  InvalidName = 19,
  WeakAlgorithm = 20,
  UnknownError = 21,
};
inline constexpr EnumNameRow Names[] = {
    {TrustIsRevoked, "TrustIsRevoked"},
    {UnknownRevocationStatus, "UnknownRevocationStatus"},
    {RevocationStatusIsOfflineOrStale, "RevocationStatusIsOfflineOrStale"},
    {IncompleteChain, "IncompleteChain"},
    {InvalidToIssueOthers, "InvalidToIssueOthers"},
    {UntrustedRoot, "UntrustedRoot"},
    {SelfSigned, "SelfSigned"},
    {InvalidSignature, "InvalidSignature"},
    {ImproperlyTimeNested, "ImproperlyTimeNested"},
    {HasNotPermittedNameConstraint, "HasNotPermittedNameConstraint"},
    {NoIssuanceChainPolicy, "NoIssuanceChainPolicy"},
    {HasExcludedNameConstraint, "HasExcludedNameConstraint"},
    {InvalidNameConstraints, "InvalidNameConstraints"},
    {HasNotSupportedNameConstraint, "HasNotSupportedNameConstraint"},
    {HasNotDefinedNameConstraint, "HasNotDefinedNameConstraint"},
    {InvalidExtension, "InvalidExtension"},
    {InvalidPolicyConstraints, "InvalidPolicyConstraints"},
    {InvalidUsage, "InvalidUsage"},
    {InvalidExpirationDate, "InvalidExpirationDate"},
    {InvalidName, "InvalidName"},
    {WeakAlgorithm, "WeakAlgorithm"},
    {UnknownError, "UnknownError"},
};
}  // namespace CertificateStatus

namespace InternetProtocol {
// Numbered independently of Protocol and of the IP header: 4 is IGP here and UDP in Protocol, and
// ICMPv6 is 10 here and 5 there. Convert between the two by name, and allow for names such as ESP
// that Protocol does not have.
enum Type : std::uint32_t {
  ICMP = 0,
  IGMP = 1,
  GGP = 2,
  TCP = 3,
  IGP = 4,
  UDP = 5,
  GRE = 6,
  ESP = 7,
  AH = 8,
  SwIPe = 9,
  ICMPv6 = 10,
};
inline constexpr EnumNameRow Names[] = {
    {ICMP, "ICMP"}, {IGMP, "IGMP"}, {GGP, "GGP"}, {TCP, "TCP"},     {IGP, "IGP"},       {UDP, "UDP"},
    {GRE, "GRE"},   {ESP, "ESP"},   {AH, "AH"},   {SwIPe, "SwIPe"}, {ICMPv6, "ICMPv6"},
};
}  // namespace InternetProtocol

namespace CertificateVerificationPolicy {
// Converted only by its type key, as no ToString overload is declared for it.
enum Type : std::uint32_t {
  LocalCheck = 0,
  FullCheck = 1,
};
inline constexpr EnumNameRow Names[] = {
    {LocalCheck, "LocalCheck"},
    {FullCheck, "FullCheck"},
};
}  // namespace CertificateVerificationPolicy

namespace FileType {
// Script is 2 here and 12 in ObjectName.
enum Type : std::uint32_t {
  Unknown = 0,
  Executable = 1,
  Script = 2,
};
inline constexpr EnumNameRow Names[] = {
    {Unknown, "Unknown"},
    {Executable, "Executable"},
    {Script, "Script"},
};
}  // namespace FileType

namespace AppControlMode {
// Zero is AllowList, so a zero-initialized mode selects the allow list and not a neutral state.
enum Type : std::uint32_t {
  AllowList = 0,
  DenyList = 1,
};
inline constexpr EnumNameRow Names[] = {
    {AllowList, "AllowList"},
    {DenyList, "DenyList"},
};
}  // namespace AppControlMode

namespace AppControlRulesAction {
// Same names and numbers as RulesAction, yet a separate type: FromString exists for this one,
// while RulesAction text is read by type key.
enum Type : std::uint32_t {
  TestRules = 0,
  ApplyRules = 1,
};
inline constexpr EnumNameRow Names[] = {
    {TestRules, "TestRules"},
    {ApplyRules, "ApplyRules"},
};
}  // namespace AppControlRulesAction

namespace AppControlRuleStatus {
// On is 0 and Off is 1, the reverse of a boolean. A truth test on the value is true for Off and
// Test and false for On.
enum Type : std::uint32_t {
  On = 0,
  Off = 1,
  Test = 2,
};
inline constexpr EnumNameRow Names[] = {
    {On, "On"},
    {Off, "Off"},
    {Test, "Test"},
};
}  // namespace AppControlRuleStatus

namespace AppControlAccess {
// Follows Access, with Block 0 and Allow 1, and not the device types, where Allow is 0.
enum Type : std::uint32_t {
  Block = 0,
  Allow = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Block, "Block"},
    {Allow, "Allow"},
};
}  // namespace AppControlAccess

namespace MdrStatus {
// Follows the usual boolean sense, unlike AppControlRuleStatus: 1 is the active state.
enum Type : std::uint32_t {
  Inactive = 0,
  Active = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Inactive, "Inactive"},
    {Active, "Active"},
};
}  // namespace MdrStatus

namespace MdrStatusChangeReason {
enum Type : std::uint32_t {
  AccordingToSettings = 0,
  Enforced = 1,
};
inline constexpr EnumNameRow Names[] = {
    {AccordingToSettings, "AccordingToSettings"},
    {Enforced, "Enforced"},
};
}  // namespace MdrStatusChangeReason

namespace BehaviorDetectionTaskMode {
// Zero is Full, so a zero-initialized variable selects full mode and not the weaker Info.
enum Type : std::uint32_t {
  Full = 0,
  Info = 1,
};
inline constexpr EnumNameRow Names[] = {
    {Full, "Full"},
    {Info, "Info"},
};
}  // namespace BehaviorDetectionTaskMode

}  // namespace vesk::types
