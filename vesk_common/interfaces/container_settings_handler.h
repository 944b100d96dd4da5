// The product service's container settings, as the settings actions call them and the transport
// carries them.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/interfaces/settings_records.h"

namespace vesk {

class IContainerSettingsHandler : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xbf24cab7;

  // Fills the empty holder with a copy of the current ContainerSettings.
  virtual result_t GetContainerSettings(quon::any_struct_t& settings) = 0;  // 3
  // `options` is null from the control program; `note` is passed empty and its content dropped.
  virtual result_t SetContainerSettings(const settings::SettingsChangeList& changes,
                                        ValidationMessages& messages, SetAppSettingsOptions* options,
                                        OptionalNote* note) = 0;  // 4

 protected:
  ~IContainerSettingsHandler() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IContainerSettingsHandler> {
  static constexpr const char* name = "ContainerSettingsHandler";
  using I = vesk::IContainerSettingsHandler;
  using Slots = SlotList<Slot<3, &I::GetContainerSettings, "GetContainerSettings", SlotAccess::Query>,
                         Slot<4, &I::SetContainerSettings, "SetContainerSettings", SlotAccess::Change>>;
};
