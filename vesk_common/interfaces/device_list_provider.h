// The product service's list of the devices attached to the host, as the device list action calls it
// and the transport carries it.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"

namespace vesk {

struct DeviceInfo {
  std::uint32_t deviceClass = 0;  // a DeviceClass value
  std::uint32_t bus = 0;          // a DeviceBus value
  quon::types::string16_t id;
  quon::types::string16_t name;
  // Four texts the control program does not read.
  quon::types::string16_t text1;
  quon::types::string16_t text2;
  quon::types::string16_t text3;
  quon::types::string16_t text4;
  bool systemDrive = false;
  quon::types::string8_t path;
  quon::types::string8_t driver;
};

using DeviceIdList = quon::types::vector_t<std::uint64_t, quon::abi_v1_allocator>;

inline auto WireFields(DeviceInfo& r) {
  return std::tie(r.deviceClass, r.bus, r.id, r.name, r.text1, r.text2, r.text3, r.text4, r.systemDrive,
                  r.path, r.driver);
}

// A call is known by the device it describes, its identifier in decimal.
struct DeviceKey {
  static std::string Of(std::uint64_t id) { return std::to_string(id); }
};

class IDeviceListProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x4b32cd65;

  // The identifiers of the devices, in the provider's order, into the empty `ids`.
  virtual result_t GetDeviceIds(DeviceIdList& ids) = 0;                           // 3
  virtual result_t GetDeviceInfo(const std::uint64_t& id, DeviceInfo& info) = 0;  // 4

 protected:
  ~IDeviceListProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IDeviceListProvider> {
  static constexpr const char* name = "DeviceListProvider";
  using I = vesk::IDeviceListProvider;
  using Slots = SlotList<Slot<3, &I::GetDeviceIds, "GetDeviceIds", SlotAccess::Query>,
                         Slot<4, &I::GetDeviceInfo, "GetDeviceInfo", SlotAccess::Query, vesk::DeviceKey>>;
};
