// The product service's inventory of installed applications, as the get-app-list action calls it and
// the transport carries it.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "vesk_common/interfaces/info_records.h"

namespace vesk {

class IInventoryInfoProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xf6c789eb;

  // Fills the empty `inventory`.
  virtual result_t GetInventory(InventoryInfo* inventory) = 0;  // 3

 protected:
  ~IInventoryInfoProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IInventoryInfoProvider> {
  static constexpr const char* name = "InventoryInfoProvider";
  using I = vesk::IInventoryInfoProvider;
  using Slots = SlotList<Slot<3, &I::GetInventory, "GetInventory", SlotAccess::Query>>;
};
