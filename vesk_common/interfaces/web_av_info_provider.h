// The product service's exclusions of web traffic from encrypted-connection scanning, as the network
// query and clear actions call it and the transport carries it.
#pragma once

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"

namespace vesk {

using ExclusionList = quon::types::vector_t<quon::types::string16_t, quon::abi_v1_allocator>;

// Each list operation fills the empty list in the service's order.
class IWebAvInfoProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xf14b93b7;

  // The websites excluded automatically after scan errors.
  virtual result_t GetAutoExclusions(ExclusionList& list) = 0;     // 3
  virtual result_t GetBuiltinExclusions(ExclusionList& list) = 0;  // 4
  virtual result_t GetUserExclusions(ExclusionList& list) = 0;     // 5
  virtual result_t ClearAutoExclusions() = 0;                      // 6

 protected:
  ~IWebAvInfoProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IWebAvInfoProvider> {
  static constexpr const char* name = "WebAvInfoProvider";
  using I = vesk::IWebAvInfoProvider;
  using Slots = SlotList<Slot<3, &I::GetAutoExclusions, "GetAutoExclusions", SlotAccess::Query>,
                         Slot<4, &I::GetBuiltinExclusions, "GetBuiltinExclusions", SlotAccess::Query>,
                         Slot<5, &I::GetUserExclusions, "GetUserExclusions", SlotAccess::Query>,
                         Slot<6, &I::ClearAutoExclusions, "ClearAutoExclusions", SlotAccess::Change>>;
};
