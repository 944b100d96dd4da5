// The form in which a remote interface states its slot table once, for the client proxy, the server
// stub and the server's table of served operations to derive from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quon::remoting {

// Who may call an operation: a query any caller with a role, a change administrators only.
enum class SlotAccess { Query, Change };

// A text given as a template argument: `Slot<3, &I::Start, "Start">`.
template <std::size_t Size>
struct SlotName {
  char text[Size]{};
  constexpr SlotName(const char (&name)[Size]) { std::copy_n(name, Size, text); }
};

// One operation: its slot number (counting AddRef, Release and QueryInterface as 0 to 2) and its
// member-function pointer, which alone gives the argument kinds. A named slot is one the server
// serves: its name (with the interface's) names it to callers and test scenarios, `Access` says who
// may call it. `Key`, when given, tells calls apart by their leading arguments: its
// `static std::string Of(leading arguments...)` makes the text a call is known by (the task it acts
// on); `Key::kNamesTask` marks a text that may name a task by name or by id.
template <std::uint32_t Number, auto Operation, SlotName Name = "", SlotAccess Access = SlotAccess::Change,
          class Key = void>
struct Slot {
  static constexpr std::uint32_t number = Number;
  static constexpr auto operation = Operation;
  static constexpr bool oneWay = false;
  static constexpr const char* name = Name.text;
  static constexpr SlotAccess access = Access;
  using CallKey = Key;
};

// An operation whose caller uses no result but a lost connection: it is sent without waiting for the
// answer, in order with every other request on the connection. Its arguments travel in only.
template <std::uint32_t Number, auto Operation, SlotName Name = "", SlotAccess Access = SlotAccess::Change>
struct OneWaySlot : Slot<Number, Operation, Name, Access> {
  static constexpr bool oneWay = true;
};

template <class... Slots>
struct SlotList {};

// Specialised beside each remote interface:
//   `static constexpr const char* name = "TaskManager";` (an interface the server serves)
//   `using Slots = SlotList<Slot<3, &I::First, "First", SlotAccess::Query>, ...>;`.
template <class Interface>
struct WireDeclaration;

}  // namespace quon::remoting
