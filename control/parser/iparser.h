// The parser interface: one object per command that turns the words after the command word into the
// configured action.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class IParser : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xd73d0e31;

  // A new action on every call; the parser itself stays unchanged.
  virtual quon::objptr_t<IAction> Parse() const = 0;

  // The words after the command word (and the group option), set once by the creator. The words
  // belong to the process's command line.
  std::int32_t argc = 0;
  const char** argv = nullptr;

 protected:
  IParser() = default;
  ~IParser() = default;
};

}  // namespace vesk::remote_actions
