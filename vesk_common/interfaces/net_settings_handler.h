// The product service's network settings, as the settings actions call them and the transport
// carries them.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/interfaces/settings_records.h"

namespace vesk {

class INetSettingsHandler : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x5cdd5a4e;

  // Fills the empty holder with a copy of the current NetSettings.
  virtual result_t GetNetSettings(quon::any_struct_t& settings) = 0;  // 3
  // `options` is null from the control program; `note` is passed empty and its content dropped.
  virtual result_t SetNetSettings(const settings::SettingsChangeList& changes, ValidationMessages& messages,
                                  SetAppSettingsOptions* options, OptionalNote* note) = 0;  // 4

 protected:
  ~INetSettingsHandler() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::INetSettingsHandler> {
  static constexpr const char* name = "NetSettingsHandler";
  using I = vesk::INetSettingsHandler;
  using Slots = SlotList<Slot<3, &I::GetNetSettings, "GetNetSettings", SlotAccess::Query>,
                         Slot<4, &I::SetNetSettings, "SetNetSettings", SlotAccess::Change>>;
};
