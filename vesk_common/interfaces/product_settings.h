// The product service's whole-product settings: the import of a settings file's change list.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/settings_records.h"
#include "vesk_common/product/result_codes.h"

namespace vesk {

inline constexpr result_t kImportAccepted = product_result::ImportAccepted;
// The change list could not be parsed into settings.
inline constexpr result_t kImportUnparsable = quon::errInvalidIndex;
// The settings were written by a newer version of the application.
inline constexpr result_t kImportNewerVersion = quon::errInvalidVersion;

class IProductSettings : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x5c6fb911;

  virtual result_t ImportSettings(const settings::SettingsChangeList& changes, ImportSettingsOptions* options,
                                  ValidationMessages& messages) = 0;  // 3

 protected:
  ~IProductSettings() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IProductSettings> {
  static constexpr const char* name = "ProductSettings";
  using I = vesk::IProductSettings;
  using Slots = SlotList<Slot<3, &I::ImportSettings, "ImportSettings", SlotAccess::Change>>;
};
