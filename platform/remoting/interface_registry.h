// The interfaces the transport can carry: for each identifier, how to dispatch a call to a real
// object (stub) and how to make a proxy for a handle.
#pragma once

#include <cstdint>
#include <memory>

#include "quon/base/interfaces.h"

namespace remoting {

class Endpoint;
class ProxyBase;
class WireReader;
class WireWriter;

// Decodes the arguments, calls `object` (an object of the registered interface, as exported) and writes
// the result and the out values. Unknown slots answer errMethodNotFound.
using StubFunction = result_t (*)(quon::IObject* object, std::uint32_t slot, WireReader& in, WireWriter& out);
// A new proxy with one reference.
using ProxyFunction = ProxyBase* (*)(std::shared_ptr<Endpoint> endpoint, std::uint32_t objectId);

struct InterfaceBinding {
  StubFunction stub = nullptr;
  ProxyFunction proxy = nullptr;
};

void RegisterInterfaceBinding(quon::iid_t iid, InterfaceBinding binding);
// Null members when the identifier is not registered.
InterfaceBinding FindInterfaceBinding(quon::iid_t iid);

}  // namespace remoting
