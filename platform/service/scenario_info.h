// The scenario statements of what the service knows about itself and the host, for the information
// providers:
//
//   application=PATH hash=HASH [format=N (hex with 0x)] [categories=NAME,NAME...]
//                                 an installed application of the inventory, in file order
//   inventory-time=SECONDS        when the inventory was taken (default: the start)
//   bases-loaded=yes|no           the databases are loaded (default yes)
//   last-full-scan=SECONDS        the last full scan (default 0, never run)
//   update-state=N                the application update state, 0 to 6 (default 1, none available)
//   update-version=TEXT           the update the state refers to
//   reboot-required=yes|no        a restart of the operating system is pending (default no)
//   unstable=yes|no               a crash dump was generated (default no)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace service {

struct ScenarioApplication {
  std::string path;
  std::string hash;
  std::uint32_t format = 0;
  std::vector<std::string> categories;
};

struct ScenarioInfo {
  std::vector<ScenarioApplication> applications;
  std::optional<std::int64_t> inventoryTime;
  bool basesLoaded = true;
  std::int64_t lastFullScan = 0;
  std::uint32_t updateState = 1;
  std::string updateVersion;
  bool rebootRequired = false;
  bool unstable = false;
};

// False when `key` is none of these statements; a malformed one throws ScenarioError naming `line`.
bool ParseInfoStatement(int line, const std::string& key, const std::string& value,
                        const std::vector<std::string>& rest, ScenarioInfo& info);

}  // namespace service
