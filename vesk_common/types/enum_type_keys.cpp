// Fixed contents of the type key map and of the numeric setting names.
#include "vesk_common/types/enum_type_keys.h"

namespace vesk::types {
namespace {

// Turns a constant list of key and table pairs into a map, and a constant list of names into a
// set, both built on first use and only read afterwards. FindTypeKey and IsNumericSettingName then
// look a whole name up in them. The number found is an index into the array that EnumNameTables
// returns, so it must stay below kEnumNameTableCount, which is 70; the highest one listed is 69.
// The pairs and the order of that array must therefore change together.
struct TypeKeyPair {
  // Views a string literal, which lives as long as the program, so the view cannot dangle.
  std::string_view key;
  // Keys may share an index: FirstAction, SecondAction and Action all carry 1.
  std::uint32_t table;
};

// Filled in this order; a key that comes again ("Access") keeps its first table.
constexpr TypeKeyPair kTypeKeyPairs[] = {
    {"HeuristicLevel", 2},
    {"FirstAction", 1},
    {"SecondAction", 1},
    {"Action", 1},
    {"UseScanArea", 0},
    {"ReportPackedObjects", 0},
    {"ScanArchived", 0},
    {"ScanSfxArchived", 0},
    {"ScanMailBases", 0},
    {"ScanPlainMail", 0},
    {"UseExcludeMasks", 0},
    {"UseExcludeThreats", 0},
    {"ReportCleanObjects", 0},
    {"UseAnalyzer", 0},
    {"ReportUnprocessedObjects", 0},
    {"UseTavisor", 0},
    {"ScanByAccessType", 10},
    {"ScanPriority", 52},
    {"InterceptorProtectionMode", 55},
    {"DetectOtherObjects", 0},
    {"NamespaceMonitoring", 0},
    {"TraceLevel", 13},
    {"UseHVN", 35},
    {"UseMDR", 0},
    {"UseProxy", 0},
    {"UseSyslog", 0},
    {"UseDocker", 0},
    {"UsePodman", 0},
    {"UseCrio", 0},
    {"UseRunc", 0},
    {"OnAccessContainerScanAction", 56},
    {"ScanContainers", 0},
    {"ScanImages", 0},
    {"DeepScan", 0},
    {"ImageAction", 57},
    {"ContainerScanAction", 56},
    {"EncryptedConnectionsScan", 0},
    {"EncryptedConnectionsScanErrorAction", 47},
    {"ManageExclusions", 0},
    {"MonitorNetworkPorts", 46},
    {"UntrustedCertificateAction", 58},
    {"CertificateVerificationPolicy", 61},
    {"SourceType", 22},
    {"Enabled", 0},
    {"UseQMServersWhenUnavailable", 0},
    {"AutoPatchDownload", 0},
    {"ApplicationUpdateMode", 34},
    {"Verdict", 3},
    {"DetectType", 3},
    {"DetectCertainty", 4},
    {"DetectSource", 5},
    {"TaskState", 6},
    {"PrevTaskState", 6},
    {"EventType", 11},
    {"DangerLevel", 8},
    {"ObjectType", 7},
    {"RotateMethod", 14},
    {"RotatePeriod", 15},
    {"DumpsEnable", 0},
    {"ObjectName", 16},
    {"ObjectNotDisinfectedReason", 17},
    {"FilesystemType", 18},
    {"ApplicationStopReason", 20},
    {"TaskNotStartedReason", 21},
    {"FileModificationType", 24},
    {"FileObjectType", 29},
    {"NetworkAttackAction", 54},
    {"SystemDrive", 0},
    {"CertificateStatus", 59},
    {"FileType", 62},
    {"DefaultIncomingAction", 26},
    {"DefaultIncomingPacketAction", 26},
    {"OpenTorbinPorts", 0},
    {"FirewallAction", 26},
    {"Direction", 27},
    {"Protocol", 28},
    {"LogAttempts", 0},
    {"RebuildBaseline", 0},
    {"TrackDirectoryChanges", 0},
    {"TrackLastAccessTime", 0},
    {"CheckFileHash", 0},
    {"UseHostBlocker", 0},
    {"Active", 0},
    {"Importance", 30},
    {"ProductUpdateStatus", 31},
    {"FimErrorReason", 32},
    {"UpgradeState", 33},
    {"HvnStatisticsAcceptance", 36},
    {"HvnAcceptance", 36},
    {"Initiator", 37},
    {"HvnState", 38},
    {"DetectionMethod", 53},
    {"InternetProtocol", 60},
    {"HardDrive", 41},
    {"RemovableDrive", 41},
    {"Printer", 39},
    {"FloppyDrive", 41},
    {"OpticalDrive", 41},
    {"Modem", 39},
    {"TapeDrive", 39},
    {"MultifuncDevice", 39},
    {"SmartCardReader", 39},
    {"PortableDevice", 39},
    {"WiFiAdapter", 39},
    {"NetworkAdapter", 42},
    {"BluetoothDevice", 39},
    {"ImagingDevice", 39},
    {"SerialPortDevice", 39},
    {"ParallelPortDevice", 39},
    {"InputDevice", 39},
    {"SoundAdapter", 39},
    {"USB", 43},
    {"FireWire", 43},
    {"DeviceClass", 48},
    {"DeviceBus", 49},
    {"Access", 44},
    {"UseRule", 0},
    {"RulesAction", 40},
    {"ActionOnDetect", 45},
    {"UseTrustedAddresses", 0},
    {"CheckMalicious", 0},
    {"CheckPhishing", 0},
    {"UseHeuristicForPhishing", 0},
    {"CheckAdware", 0},
    {"CheckOther", 0},
    {"ScanRemovableDrives", 50},
    {"ScanOpticalDrives", 50},
    {"BlockDuringScan", 0},
    {"BlockAttackingHosts", 0},
    {"UseExcludeIPs", 0},
    {"ScanBinaries", 0},
    {"ScanScripts", 0},
    {"ScanAllExecutable", 0},
    {"CreateGoldenImage", 0},
    {"nodisplay_OrvakCASTask", 0},
    {"ScanFiles", 0},
    {"ScanBootSectors", 0},
    {"ScanComputerMemory", 0},
    {"ScanStartupObjects", 0},
    {"AppControlMode", 63},
    {"AppControlRulesAction", 64},
    {"AppControlRuleStatus", 65},
    {"UseExcludes", 0},
    {"UseIncludes", 0},
    {"Access", 66},
    {"MdrStatus", 67},
    {"MdrStatusChangeReason", 68},
    {"ApplyToDescendants", 0},
    {"UseTrustedProgram", 0},
    {"UseExcludedForProgram", 0},
    {"UseTrustedPrograms", 0},
    {"BehaviorDetectionTaskMode", 69},
};

// None of these names is also a type key, so a setting belongs to one of the two lookups and not
// to both. Their order has no effect, because the set sorts them.
constexpr std::string_view kNumericSettingNames[] = {
    "BlockFilesGreaterMaxFileNamePath",
    "LimitNumberOfScanFileTasks",
    "MaxEventsNumber",
    "TraceMaxFileCount",
    "TraceMaxFileSize",
    "TimeLimit",
    "SizeLimit",
    "ConnectionTimeout",
    "DaysToLive",
    "BackupSizeLimit",
    "BlockDurationMinutes",
};

TypeKeyMap BuildTypeKeyMap() {
  TypeKeyMap map;
  for (const TypeKeyPair& pair : kTypeKeyPairs) {
    // emplace leaves an existing entry alone, and that makes the first pair win: Access goes in
    // with 44, and the later pair with 66 changes nothing. Assigning through operator[] would end
    // with 66 instead. emplace also builds the std::string key from the view, a conversion that is
    // explicit and so has to be direct.
    map.emplace(pair.key, pair.table);
  }
  return map;
}

}  // namespace

const TypeKeyMap& EnumTypeKeyMap() {
  // Initialized inside the first call, which the language makes thread-safe, so code that runs
  // during static initialization elsewhere can already use the map. If the build throws, for
  // example when memory runs out, the next call tries again.
  static const TypeKeyMap map = BuildTypeKeyMap();
  return map;
}

const SettingNameSet& NumericSettingNames() {
  // Copies the views into owned strings, since the set stores std::string.
  static const SettingNameSet names(std::begin(kNumericSettingNames), std::end(kNumericSettingNames));
  return names;
}

std::optional<std::uint32_t> FindTypeKey(std::string_view key) {
  const TypeKeyMap& map = EnumTypeKeyMap();
  // The transparent comparator std::less<> compares the view with the stored strings directly, so
  // no temporary std::string is made. Letter case counts: UseProxy is found, useproxy is not.
  const auto found = map.find(key);
  if (found == map.end()) {
    // Index 0 is a real table that many keys map to, so an unlisted key needs a result of its own;
    // returning 0 would pass it off as one of those.
    return std::nullopt;
  }
  return found->second;
}

// Tells only whether the name is listed; the check of the number itself belongs to the caller.
bool IsNumericSettingName(std::string_view name) {
  const SettingNameSet& names = NumericSettingNames();
  return names.find(name) != names.end();
}

}  // namespace vesk::types
