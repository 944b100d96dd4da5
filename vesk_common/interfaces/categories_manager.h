// The product service's application categories, as the get-categories action calls it and the
// transport carries it.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/services/reserved_slot.h"
#include "vesk_common/interfaces/category_records.h"

namespace vesk {

class ICategoriesManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x299dc02f;

  virtual result_t Reserved3() { return quon::services::kReservedSlotResult; }  // 3
  // Fills the empty `categories`. `state` is the service's own: the caller only gives it room.
  virtual result_t GetCategories(std::uint32_t* state, ApplicationCategoryList* categories) = 0;  // 4

 protected:
  ~ICategoriesManager() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::ICategoriesManager> {
  static constexpr const char* name = "CategoriesManager";
  using I = vesk::ICategoriesManager;
  using Slots = SlotList<Slot<4, &I::GetCategories, "GetCategories", SlotAccess::Query>>;
};
