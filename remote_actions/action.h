// What every command's action shares: its result, its interface, the service root of plain actions
// and the creation function that turns a creation failure into a command error.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/object/object.h"
#include "quon/object/services.h"
#include "remote_actions/command_exceptions.h"

namespace vesk {

// What a command prints (already translated) and the code it ends with; empty and 0 by default.
struct CommandResult {
  std::string text;
  result_t code = 0;
};

}  // namespace vesk

namespace vesk::remote_actions {

class IAction : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xbf4341d0;

  // Called once, with the product service's remote locator.
  virtual CommandResult Exec(quon::IServiceLocator* remote) = 0;

 protected:
  ~IAction() = default;
};

// A plain action: the action interface first, then the allocator, tracer and creating locator.
class PlainAction : public IAction, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<IAction>;

 protected:
  explicit PlainAction(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}
  ~PlainAction() = default;
};

// One trace record of `pieces` in order at `level`; nothing when the tracer is absent or refuses the
// level.
void TraceLine(quon::ITracer* tracer, std::uint32_t level,
               std::initializer_list<std::string_view> pieces) noexcept;

// The detail record (level 800) naming the function that runs: it opens constructors, setters and Exec.
void TraceSignature(quon::ITracer* tracer, std::string_view signature) noexcept;

// The action A made from `locator` with one reference in `out`; a failure leaves `out` empty and
// throws InternalQuonException "Cannot create instance" carrying the creation's result.
template <class A>
void CreateActionObject(quon::objptr_t<A>& out, quon::IServiceLocator* locator) {
  using Instance = quon::Object<A, quon::LocatorObjectFactory>;
  out.Reset();
  Instance* created = nullptr;
  const result_t result = Instance::CreateInstance(locator, &created);
  if (QUON_FAILED(result)) throw InternalQuonException("Cannot create instance", result);
  out = quon::objptr_t<A>::Attach(created);
}

}  // namespace vesk::remote_actions
