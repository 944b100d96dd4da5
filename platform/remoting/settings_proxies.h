// The client's stand-ins of the service's settings handlers, policy manager and product settings.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"

namespace remoting {

using ChangeList = vesk::settings::SettingsChangeList;

// Forwards reads and changes of the application, container and network settings, the policy
// question and the settings import. Reading fills one any_struct_t, while writing takes a
// ChangeList, so a structure that was read cannot be passed straight back to a setter. Nothing is
// cached or merged here: two reads make two calls, and validation messages come only from what
// Call fills in. The classes share the ChangeList alias but no data.
class AppSettingsHandlerProxy final : public Proxy<vesk::IAppSettingsHandler> {
 public:
  using Proxy::Proxy;
  using I = vesk::IAppSettingsHandler;

  result_t GetAppSettings(quon::any_struct_t& settings) override {
    return Call<&I::GetAppSettings>(settings);
  }
  // options is a pointer and is forwarded as it came, null included, with no default put in its
  // place. messages is a reference, so the caller must supply an object for it even when it will
  // not read it.
  result_t SetAppSettings(const ChangeList& changes, vesk::ValidationMessages& messages,
                          vesk::SetAppSettingsOptions* options) override {
    return Call<&I::SetAppSettings>(changes, messages, options);
  }
};

class ContainerSettingsHandlerProxy final : public Proxy<vesk::IContainerSettingsHandler> {
 public:
  using Proxy::Proxy;
  using I = vesk::IContainerSettingsHandler;

  result_t GetContainerSettings(quon::any_struct_t& settings) override {
    return Call<&I::GetContainerSettings>(settings);
  }
  // Unlike SetAppSettings this has a fourth parameter, note, passed by pointer, where the scan
  // factories take theirs by reference.
  result_t SetContainerSettings(const ChangeList& changes, vesk::ValidationMessages& messages,
                                vesk::SetAppSettingsOptions* options, vesk::OptionalNote* note) override {
    return Call<&I::SetContainerSettings>(changes, messages, options, note);
  }
};

class NetSettingsHandlerProxy final : public Proxy<vesk::INetSettingsHandler> {
 public:
  using Proxy::Proxy;
  using I = vesk::INetSettingsHandler;

  result_t GetNetSettings(quon::any_struct_t& settings) override {
    return Call<&I::GetNetSettings>(settings);
  }
  result_t SetNetSettings(const ChangeList& changes, vesk::ValidationMessages& messages,
                          vesk::SetAppSettingsOptions* options, vesk::OptionalNote* note) override {
    return Call<&I::SetNetSettings>(changes, messages, options, note);
  }
};

class PolicyManagerProxy final : public Proxy<vesk::IPolicyManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::IPolicyManager;

  // There is no output parameter, so the answer can travel only in the result code. Callers must
  // look at the code itself and not treat it as a mere sign that the call went through.
  result_t IsUnderPolicy() override { return Call<&I::IsUnderPolicy>(); }
};

class ProductSettingsProxy final : public Proxy<vesk::IProductSettings> {
 public:
  using Proxy::Proxy;
  using I = vesk::IProductSettings;

  // Here options comes before messages, the reverse of the setters above; the forwarded order has
  // to follow this interface.
  result_t ImportSettings(const ChangeList& changes, vesk::ImportSettingsOptions* options,
                          vesk::ValidationMessages& messages) override {
    return Call<&I::ImportSettings>(changes, options, messages);
  }
};

}  // namespace remoting
