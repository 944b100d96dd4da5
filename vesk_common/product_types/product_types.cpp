// Every module's list of serialisable structures.
#include "vesk_common/product_types/product_types.h"

#include <initializer_list>

#include "quon/result/codes.h"
#include "quon/serialization/type_registration.h"
#include "vesk_common/interfaces/interface_types.h"
#include "vesk_common/task_settings/task_settings_types.h"

namespace vesk {

result_t RegisterProductTypes(quon::IServiceLocator* locator) {
  for (const quon::SerializableTypeList list : {InterfaceTypes(), settings::TaskSettingsTypes()}) {
    const result_t registered = quon::RegisterSerializableTypes(locator, list);
    if (QUON_FAILED(registered)) return registered;
  }
  return quon::sOk;
}

}  // namespace vesk
