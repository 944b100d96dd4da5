// The two records that velt-control fills before it loads the framework: its own trace output settings
// and the product's fixed locations with the options of the product ini file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include <boost/property_tree/ptree.hpp>

#include "quon/containers/guid.h"
#include "quon/strings/string.h"
#include "vesk_common/layout/product_layout.h"
#include "vesk_common/product/version.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::control {

struct ServiceSettings {
  quon::types::string16_t LogDirectory = layout::ToUtf16(layout::kLogDirectory).text;
  vesk::types::TraceLevel::Type TraceLevel = vesk::types::TraceLevel::None;
  std::int32_t TraceFileCount = 5;
  std::uint64_t TraceFileSizeMb = 500;
};

struct ProductEnvironment {
  std::uint32_t ExecArgMax = 1;
  std::uint32_t ExecEnvMax = 0;
  bool UseFanotify = false;
  quon::types::string8_t WatchdogSocket = layout::kWatchdogSocket;
  bool CoreDumps = true;
  bool StartupTraces = false;
  quon::types::string8_t PackageType;
  quon::types::string8_t ServiceSocket = layout::kControlSocket;
  bool LocaleAccepted = false;
  quon::types::string8_t Locale = "en_US.UTF-8";
  quon::types::string8_t Language = "en";
  std::uint64_t ScanMemoryLimit = 8192;
  std::int32_t PingInterval = 2000;
  quon::guid_t PCID;
  quon::guid_t MachineId;
  std::int32_t WtpFwMark = 0x100;
  std::int32_t NtpFwMark = 0x200;
  std::int32_t BypassFwMark = 0x400;
  std::int32_t BypassNflogMark = 0x800;
  std::uint32_t ProxyRouteTable = 101;
  quon::types::string8_t ProductVersion = product::kVersion;
  quon::types::string8_t CaCertificatePath = "/etc/opt/quillmark/velt/ca.crt";
  quon::types::string8_t CaCertificatePemPath = "/etc/opt/quillmark/velt/ca.pem";
  quon::types::string8_t SetupScriptPath = layout::kSetupScript;
  quon::types::string16_t DataDirectory = layout::ToUtf16(layout::kDataDirectory).text;
  quon::types::string16_t UpdatesDirectory = layout::ToUtf16(layout::kUpdatesDirectory).text;
  quon::types::string16_t UpdateDataDirectory = layout::ToUtf16(layout::kUpdateDataDirectory).text;
  quon::types::string16_t HvnDataFile = u"hvn_plim11.xms";
  quon::types::string16_t BasesDirectoryName = u"avbases/";
  quon::types::string16_t BasesBackupDirectoryName = u"avbases-backup/";

  ProductEnvironment() = default;
  ProductEnvironment(const ProductEnvironment&) = delete;
  ProductEnvironment& operator=(const ProductEnvironment&) = delete;
};

inline constexpr char16_t kUserLogDirectoryBase[] = u"/var/log/quillmark/velt-user/";

// Where the configuration comes from; the program always uses the product's fixed files.
struct ConfigurationSources {
  std::string productIni = layout::kProductIniFile;
  std::string agreementsIni = layout::kAgreementsIniFile;
  uid_t userId = 0;
};

// Fills both records from the product's files for the real user; problems with the files are absorbed.
void LoadProductConfiguration(ServiceSettings& settings, ProductEnvironment* environment);
void LoadProductConfiguration(ServiceSettings& settings, ProductEnvironment* environment,
                              const ConfigurationSources& sources);

// A missing file leaves `tree` empty; read and parse errors throw.
void ReadIniIfExists(const std::string& path, boost::property_tree::ptree& tree);

// Applies the known keys; an absent or unreadable value leaves its field unchanged.
void ReadProductIni(const boost::property_tree::ptree& tree, ProductEnvironment& environment);

// yes/true/1 and no/false/0 (the words in any case); anything else, or no value, gives nothing.
std::optional<bool> IniValueToBool(const boost::property_tree::ptree& tree, const std::string& key);

// Users without write access to the product log directory trace into a directory of their own.
void ApplyUserLogDirectory(ServiceSettings& settings, uid_t userId);

}  // namespace vesk::control
