// Reading the product's install and upgrade progress from the data directory: the install-state links,
// the upgrade file, and the kernel-module and container markers.
#pragma once

#include <optional>
#include <string>

#include "vesk_common/types/enum_value_names.h"

namespace vesk::supervisor {

using UpgradeState = vesk::types::UpgradeState::Type;

}  // namespace vesk::supervisor

namespace vesk::tools {

// Where the install state lives; DefaultInstallStatePaths() gives the product's fixed locations.
struct InstallStatePaths {
  std::string current;
  std::string upgrade;
  std::string previous;
  std::string failed;
  std::string upgradeIni;
};

const InstallStatePaths& DefaultInstallStatePaths();

inline constexpr const char* kKernelModuleVersionFile = "/proc/trovex_oas.version";
inline constexpr const char* kContainerEnvironmentFile = "/var/opt/quillmark/velt/private/.containerenv";

struct UpgradeIniContent {
  std::string Version;
  std::string RestartCommand;
};

// Derived anew from the links on every call; an unreadable entry counts as missing, so it never fails.
supervisor::UpgradeState ReadUpgradeState() noexcept;
supervisor::UpgradeState ReadUpgradeState(const InstallStatePaths& paths) noexcept;

// Empty when the upgrade file does not exist; a file that cannot be read or parsed throws
// boost::property_tree::ini_parser_error.
std::optional<UpgradeIniContent> ReadUpgradeIni();
std::optional<UpgradeIniContent> ReadUpgradeIni(const std::string& file);

// The marker tests are false on every failure.
bool IsKernelModuleLoaded(const char* versionFile = kKernelModuleVersionFile) noexcept;
bool IsContainerEnvironment(const char* markerFile = kContainerEnvironmentFile) noexcept;

}  // namespace vesk::tools
