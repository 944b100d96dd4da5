// The application, network and container settings the stand-in service keeps: validated changes,
// the export bundle and its import, the policy that can lock them, and their persistence.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/service/store/document_store.h"
#include "quon/base/interfaces.h"
#include "quon/messages/tr_message.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/interfaces/settings_structures.h"
#include "vesk_common/types/settings_change_list.h"

namespace service {

enum class SettingsGroup { App, Container, Net };

// The settings version an export carries; an import of a later one is refused.
inline constexpr std::uint32_t kCurrentSettingsVersion = 1;

// For tests that use no service: registers the product's type lists (the same ones
// vesk::RegisterProductTypes registers through a locator) with this process's type registry.
void RegisterProductSettingsTypes();

class ProductSettings {
 public:
  // `tools` serves what the settings tools need (type lookup, storage factory, serializer, allocator,
  // tracer). The settings saved in `documents` are taken when there are any; `documents` must
  // outlive this object.
  ProductSettings(quon::IServiceLocator* tools, store::DocumentStore& documents, bool underPolicy);

  bool UnderPolicy() const { return underPolicy_; }

  // A copy of the group's settings in `out`.
  result_t Get(SettingsGroup group, quon::any_struct_t& out);
  // Applies `changes` to the group when every key and value is valid; `acceptHvn` tells that the
  // administrator accepted the cloud network statement. Refusals: 0xad280003 under policy,
  // 0x2d280003 with the reasons in `messages`, 0xad280009 for a cloud network change not accepted.
  result_t Change(SettingsGroup group, const vesk::settings::SettingsChangeList& changes,
                  vesk::ValidationMessages& messages, bool acceptHvn);
  // The whole bundle in `out`.
  result_t Export(quon::any_struct_t& out);
  // Applies an export's keys over the current settings, all of them or none. Refusals: 0x2d280045
  // (with the policy message) under policy, 0x8000005b for a newer settings version, 0x8000005e
  // for keys or values that do not fit, with the reasons in `messages`. Success is 0xad280006.
  result_t Import(const vesk::settings::SettingsChangeList& changes, vesk::ValidationMessages& messages);

 private:
  // The bundle with `changes` applied, in `out`; a failure leaves the reasons in `messages`.
  result_t Apply(const vesk::ExportedSettings& base, quon::types::serid_t type,
                 const vesk::settings::SettingsChangeList& changes, vesk::ExportedSettings& out,
                 vesk::ValidationMessages& messages);
  void Load();
  void Save();

  quon::IServiceLocator* tools_;
  store::DocumentStore& documents_;
  const bool underPolicy_;
  std::mutex mutex_;
  vesk::ExportedSettings current_;
};

}  // namespace service
