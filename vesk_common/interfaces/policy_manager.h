// The product service's policy manager: whether a central policy governs the product.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/services/reserved_slot.h"
#include "vesk_common/product/result_codes.h"

namespace vesk {

// What IsUnderPolicy answers when a policy governs the product; any other answer, failures
// included, means it does not.
inline constexpr result_t kUnderPolicy = 0;
// What a command that the policy forbids ends with.
inline constexpr result_t kOperationBlockedByPolicy = product_result::BlockedByPolicy;

class IPolicyManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x6e7bac6c;

  // Slots 3 to 10 belong to policy operations no command calls.
  virtual result_t Reserved3() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved4() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved5() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved6() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved7() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved8() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved9() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved10() { return quon::services::kReservedSlotResult; }
  virtual result_t IsUnderPolicy() = 0;  // 11

 protected:
  ~IPolicyManager() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IPolicyManager> {
  static constexpr const char* name = "PolicyManager";
  using I = vesk::IPolicyManager;
  using Slots = SlotList<Slot<11, &I::IsUnderPolicy, "IsUnderPolicy", SlotAccess::Query>>;
};
