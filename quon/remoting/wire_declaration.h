// The form in which a remote interface states its slot table once, for the client proxy and the
// server stub to derive from.
#pragma once

#include <cstdint>

namespace quon::remoting {

// One operation: its slot number (counting AddRef, Release and QueryInterface as 0 to 2) and its
// member-function pointer, which alone gives the argument kinds.
template <std::uint32_t Number, auto Operation>
struct Slot {
  static constexpr std::uint32_t number = Number;
  static constexpr auto operation = Operation;
  static constexpr bool oneWay = false;
};

// An operation whose caller uses no result but a lost connection: it is sent without waiting for the
// answer, in order with every other request on the connection. Its arguments travel in only.
template <std::uint32_t Number, auto Operation>
struct OneWaySlot : Slot<Number, Operation> {
  static constexpr bool oneWay = true;
};

template <class... Slots>
struct SlotList {};

// Specialised beside each remote interface: `using Slots = SlotList<Slot<3, &I::First>, ...>;`.
template <class Interface>
struct WireDeclaration;

}  // namespace quon::remoting
