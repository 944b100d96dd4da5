// The product service's list of downloaded patches, as the update action calls it and the transport
// carries it.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/patch_records.h"

namespace vesk {

class IPatchInfoProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x019bfed9;

  // Fills the empty `patches` in the service's order, their texts in `language` ("en", "ru", ...).
  virtual result_t GetPatches(PatchList& patches, const quon::types::string8_t& language) = 0;  // 3

 protected:
  ~IPatchInfoProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IPatchInfoProvider> {
  static constexpr const char* name = "PatchInfoProvider";
  using I = vesk::IPatchInfoProvider;
  using Slots = SlotList<Slot<3, &I::GetPatches, "GetPatches", SlotAccess::Query>>;
};
