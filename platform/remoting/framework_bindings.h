// The framework interface every connection carries: the service locator, which is the server's root
// object and through which every product-service interface is reached.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/remoting/wire_declaration.h"

template <>
struct quon::remoting::WireDeclaration<quon::IServiceLocator> {
  static constexpr const char* name = "ServiceLocator";
  using Slots = SlotList<Slot<3, &quon::IServiceLocator::GetInterface, "GetInterface", SlotAccess::Query>>;
};

namespace remoting {

// Registers the service locator and every product-service interface of vesk_common/interfaces; safe to
// repeat.
void RegisterRemoteInterfaces();

}  // namespace remoting
