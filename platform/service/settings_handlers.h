// The service's settings interfaces: the application, container and network settings handlers, the
// policy manager and the whole-product settings (import), all over one ProductSettings.
#pragma once

#include "platform/service/product_settings.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"

namespace service {

// Whether the caller of the current call holds the administrator role (its role groups, as the call gate
// reads them); in-process callers count as the product itself.
bool CallerIsAdministrator();

// Changes by a caller without the administrator role, and every operation the scenario injects a code
// into, never reach `settings`.
class SettingsHandlers final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IAppSettingsHandler,
                                    vesk::IContainerSettingsHandler, vesk::INetSettingsHandler,
                                    vesk::IPolicyManager, vesk::IProductSettings> {
 public:
  explicit SettingsHandlers(ProductSettings& settings) : settings_(settings) {}

  result_t GetAppSettings(quon::any_struct_t& settings) override;
  result_t SetAppSettings(const vesk::settings::SettingsChangeList& changes,
                          vesk::ValidationMessages& messages, vesk::SetAppSettingsOptions* options) override;
  result_t GetContainerSettings(quon::any_struct_t& settings) override;
  result_t SetContainerSettings(const vesk::settings::SettingsChangeList& changes,
                                vesk::ValidationMessages& messages, vesk::SetAppSettingsOptions* options,
                                vesk::OptionalNote* note) override;
  result_t GetNetSettings(quon::any_struct_t& settings) override;
  result_t SetNetSettings(const vesk::settings::SettingsChangeList& changes,
                          vesk::ValidationMessages& messages, vesk::SetAppSettingsOptions* options,
                          vesk::OptionalNote* note) override;
  result_t IsUnderPolicy() override;
  result_t ImportSettings(const vesk::settings::SettingsChangeList& changes,
                          vesk::ImportSettingsOptions* options, vesk::ValidationMessages& messages) override;

 private:
  result_t Read(SettingsGroup group, quon::any_struct_t& settings);
  result_t Change(SettingsGroup group, const vesk::settings::SettingsChangeList& changes,
                  vesk::ValidationMessages& messages, bool acceptHvn);

  ProductSettings& settings_;
};

}  // namespace service
