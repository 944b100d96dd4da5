// The records the information providers fill for the information actions, with their member lists for
// the transport.
#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "quon/containers/guid.h"
#include "quon/containers/vector.h"
#include "quon/datetime/datetime.h"
#include "quon/messages/tr_message.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/product/version.h"

namespace vesk {

// `state` 1 is available; 4 to 10 name the reason of unavailability, any other value an unknown one.
struct ComponentState {
  bool running = false;
  std::uint32_t state = 0;
};

// The fixed order of the component states of ApplicationInfo.
enum ComponentIndex : std::size_t {
  kFileThreatProtection,
  kContainerMonitoring,
  kSystemIntegrityMonitoring,
  kFirewallManagement,
  kAntiCryptor,
  kWebThreatProtection,
  kDeviceControl,
  kRemovableDrivesScan,
  kNetworkThreatProtection,
  kBehaviorDetection,
  kApplicationControl,
  kComponentCount,
};

using ComponentStates = quon::types::vector_t<ComponentState>;

// What the caller hands the provider: the initial values below, which the provider overwrites with
// what it knows.
struct ApplicationInfo {
  ApplicationInfo() { componentStates.resize(kComponentCount); }

  TrMessage productName;
  quon::types::string8_t productVersion{product::kVersion};
  datetime_t lastBasesUpdate{};
  // Seconds since 1970; 0 means never run.
  std::int64_t lastFullScan = 0;
  // 0 off, 1 extended, 2 basic.
  std::uint32_t cloudNetworkState = 0;
  // 0 inactive, 1 active.
  std::uint32_t mdrState = 0;
  std::uint32_t basesLoaded = 0;
  datetime_t basesReleaseDate{};
  // 0 unknown, 1 none available, 2 ready to install, 3 installed, 4 failed, 5 module updated,
  // 6 files corrupted.
  std::uint32_t updateState = 0;
  quon::types::string8_t updateVersion;
  bool osRestartRequired = false;
  quon::types::string8_t restartCommand;
  std::uint32_t mdrBlobState = 0;
  // Modes: 0 limited, 1 unlimited.
  std::uint32_t storageSizeMode = 1;
  std::uint32_t storageFilledPercentage = 0;
  std::uint32_t storageTimeMode = 1;
  datetime_t oldestObjectDeletion{};
  bool storageEmpty = true;
  // 0 not applied, 1 applied by the management console.
  std::uint32_t policyState = 0;
  ComponentStates componentStates;
  // A crash dump was generated.
  bool unstable = false;
};

struct InventoryApplication {
  quon::types::string16_t path;
  quon::types::string16_t hash;
  std::uint32_t formatId = 0;
  quon::types::vector_t<quon::types::string16_t> categories;
};

struct InventoryInfo {
  datetime_t inventoryTime{};
  quon::types::vector_t<InventoryApplication> applications;
};

}  // namespace vesk

namespace quon {

inline auto WireFields(datetime_t& r) { return std::tie(r.count); }

namespace detail {
template <std::size_t... I>
auto GuidBytes(guid_t& r, std::index_sequence<I...>) {
  return std::tie(r.bytes[I]...);
}
}  // namespace detail

inline auto WireFields(guid_t& r) { return detail::GuidBytes(r, std::make_index_sequence<16>{}); }

}  // namespace quon

namespace vesk {

inline auto WireFields(ComponentState& r) { return std::tie(r.running, r.state); }
inline auto WireFields(ApplicationInfo& r) {
  return std::tie(r.productName, r.productVersion, r.lastBasesUpdate, r.lastFullScan, r.cloudNetworkState,
                  r.mdrState, r.basesLoaded, r.basesReleaseDate, r.updateState, r.updateVersion,
                  r.osRestartRequired, r.restartCommand, r.mdrBlobState, r.storageSizeMode,
                  r.storageFilledPercentage, r.storageTimeMode, r.oldestObjectDeletion, r.storageEmpty,
                  r.policyState, r.componentStates, r.unstable);
}
inline auto WireFields(InventoryApplication& r) { return std::tie(r.path, r.hash, r.formatId, r.categories); }
inline auto WireFields(InventoryInfo& r) { return std::tie(r.inventoryTime, r.applications); }

}  // namespace vesk
