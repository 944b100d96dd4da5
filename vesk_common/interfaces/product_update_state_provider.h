// The product service's application update state, as the update action calls it and the transport
// carries it.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "vesk_common/interfaces/patch_records.h"

namespace vesk {

class IProductUpdateStateProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x1975303b;

  virtual result_t GetUpdateState(ProductUpdateState& state) = 0;  // 3

 protected:
  ~IProductUpdateStateProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IProductUpdateStateProvider> {
  static constexpr const char* name = "ProductUpdateStateProvider";
  using I = vesk::IProductUpdateStateProvider;
  using Slots = SlotList<Slot<3, &I::GetUpdateState, "GetUpdateState", SlotAccess::Query>>;
};
