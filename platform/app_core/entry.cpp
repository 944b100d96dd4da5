// The one symbol the application-core library exports, and the product's structure records that the
// library's type registry knows from its first use on.
#include <mutex>

#include "platform/app_core/application_loader.h"
#include "platform/app_core/settings/type_registry.h"
#include "vesk_common/task_settings/task_settings_types.h"

namespace {

// The task settings travel inside task records, so the control program must find their records.
void RegisterProductTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const quon::SerObjTypeInfo* type : vesk::settings::TaskSettingsTypes())
      platform::settings::RegisterSerializableTypes({type});
  });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) result_t quonGetObjectFactory(
    quon::IServiceLocator* locator, quon::iid_t classId, app_core::IObjectFactory** factory) {
  RegisterProductTypes();
  return app_core::platform::GetObjectFactory(locator, classId, factory);
}

// The exported function must keep the type the control program looks it up with.
static_assert(std::is_same_v<decltype(&quonGetObjectFactory), app_core::GetObjectFactoryFunction>);
