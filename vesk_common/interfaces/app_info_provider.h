// The product service's application information, as the app-info and status report actions call it and
// the transport carries it.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"
#include "vesk_common/interfaces/info_records.h"

namespace vesk {

class AppInfoProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x679b17dc;

  // `info` holds the caller's initial values; the provider overwrites what it knows.
  virtual result_t GetApplicationInfo(ApplicationInfo* info) = 0;  // 3

 protected:
  ~AppInfoProvider() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::AppInfoProvider> {
  static constexpr const char* name = "AppInfoProvider";
  using I = vesk::AppInfoProvider;
  using Slots = SlotList<Slot<3, &I::GetApplicationInfo, "GetApplicationInfo", SlotAccess::Query>>;
};
