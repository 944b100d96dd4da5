// The product service's application settings, as the settings actions call them and the transport
// carries them.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/interfaces/settings_records.h"
#include "vesk_common/product/result_codes.h"

namespace vesk {

inline constexpr result_t kHvnStatementNotAccepted = product_result::HvnStatementNotAccepted;

class IAppSettingsHandler : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x9d6cc750;

  // Fills the empty holder with a copy of the current AppSettings.
  virtual result_t GetAppSettings(quon::any_struct_t& settings) = 0;  // 3
  // Validates and applies the changes; `messages` tells the caller why or what else happened.
  virtual result_t SetAppSettings(const settings::SettingsChangeList& changes, ValidationMessages& messages,
                                  SetAppSettingsOptions* options) = 0;  // 4

 protected:
  ~IAppSettingsHandler() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IAppSettingsHandler> {
  static constexpr const char* name = "AppSettingsHandler";
  using I = vesk::IAppSettingsHandler;
  using Slots = SlotList<Slot<3, &I::GetAppSettings, "GetAppSettings", SlotAccess::Query>,
                         Slot<4, &I::SetAppSettings, "SetAppSettings", SlotAccess::Change>>;
};
