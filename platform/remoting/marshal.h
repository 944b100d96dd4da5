// Proxies and stubs derived from an interface's wire declaration: the member-function pointer of an
// operation alone gives how each argument travels. A value or `const T&` travels in; a `T&` travels in
// and back; a `T*` travels in and back when not null; an interface pointer `I*` is handed over as a
// handle; `I**` (or `void**` after an interface identifier) brings a handle back.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/remoting/endpoint.h"
#include "platform/remoting/interface_registry.h"
#include "platform/remoting/proxy_base.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "quon/exceptions/boundaries.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/result/codes.h"

namespace remoting {
namespace marshal_detail {

template <class Member>
struct MemberTraits;
template <class I, class... Args>
struct MemberTraits<result_t (I::*)(Args...)> {
  using Interface = I;
  using Arguments = std::tuple<Args...>;
};
template <class I, class... Args>
struct MemberTraits<result_t (I::*)(Args...) const> : MemberTraits<result_t (I::*)(Args...)> {};
template <class I, class... Args>
struct MemberTraits<result_t (I::*)(Args...) noexcept> : MemberTraits<result_t (I::*)(Args...)> {};
template <class I, class... Args>
struct MemberTraits<result_t (I::*)(Args...) const noexcept> : MemberTraits<result_t (I::*)(Args...)> {};

template <class T>
constexpr bool kIsInterface = std::is_base_of_v<quon::IObject, T>;

// The identifier a `void**` out value is made for: the operation's first argument.
struct CallIids {
  quon::iid_t first = 0;
};

// How one parameter type travels. Client side: WriteIn before the call, ReadBack after it.
// Server side: a Local holds the value while the real object runs; Pass makes the argument of it.
template <class P, class Enable = void>
struct Arg {
  using T = std::remove_cvref_t<P>;
  static_assert(!std::is_pointer_v<T>, "this pointer type cannot travel");
  static constexpr bool kBack = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
  static constexpr bool kTravelsBack = kBack;
  using Local = T;

  static void WriteIn(WireWriter& writer, const T& value, const CallIids&) { WriteValue(writer, value); }
  static void ReadBack(WireReader& reader, P value, const CallIids&) {
    if constexpr (kBack) ReadValue(reader, value);
  }
  static void FailBack(P) {}

  static void ReadIn(WireReader& reader, Local& local) { ReadValue(reader, local); }
  static P Pass(Local& local) { return local; }
  static void WriteBack(WireWriter& writer, Local& local, const CallIids&) {
    if constexpr (kBack) WriteValue(writer, local);
  }
};

// Data by pointer: a presence byte, then the value both ways.
template <class T>
struct Arg<T*, std::enable_if_t<!kIsInterface<T> && !std::is_void_v<T> && !std::is_pointer_v<T>>> {
  struct Local {
    bool present = false;
    T value{};
  };
  static constexpr bool kTravelsBack = true;
  static void WriteIn(WireWriter& writer, T* value, const CallIids&) {
    writer.PutUnsigned(static_cast<std::uint8_t>(value != nullptr));
    if (value) WriteValue(writer, *value);
  }
  static void ReadBack(WireReader& reader, T* value, const CallIids&) {
    if (reader.GetUnsigned<std::uint8_t>() && value) ReadValue(reader, *value);
  }
  static void FailBack(T*) {}

  static void ReadIn(WireReader& reader, Local& local) {
    local.present = reader.GetUnsigned<std::uint8_t>() != 0;
    if (local.present) ReadValue(reader, local.value);
  }
  static T* Pass(Local& local) { return local.present ? &local.value : nullptr; }
  static void WriteBack(WireWriter& writer, Local& local, const CallIids&) {
    writer.PutUnsigned(static_cast<std::uint8_t>(local.present));
    if (local.present) WriteValue(writer, local.value);
  }
};

// The stub's reference to an object argument or result, given up when the call is answered.
template <class I>
struct HeldObject {
  I* object = nullptr;
  HeldObject() = default;
  HeldObject(const HeldObject&) = delete;
  HeldObject& operator=(const HeldObject&) = delete;
  ~HeldObject() {
    if (object) static_cast<quon::IObject*>(object)->Release();
  }
};

// An object handed over: used exactly as given.
template <class I>
struct Arg<I*, std::enable_if_t<kIsInterface<I>>> {
  using Local = HeldObject<I>;
  static constexpr bool kTravelsBack = false;
  static void WriteIn(WireWriter& writer, I* object, const CallIids&) {
    writer.Objects()->WriteObject(writer, object, I::IID);
  }
  static void ReadBack(WireReader&, I*, const CallIids&) {}
  static void FailBack(I*) {}

  static void ReadIn(WireReader& reader, Local& local) {
    local.object = static_cast<I*>(reader.Objects()->ReadObject(reader, I::IID));
  }
  static I* Pass(Local& local) { return local.object; }
  static void WriteBack(WireWriter&, Local&, const CallIids&) {}
};

// An object brought back: `I**`, or `void**` for the identifier named by the first argument.
template <class I>
struct Arg<I**, std::enable_if_t<kIsInterface<I> || std::is_void_v<I>>> {
  static quon::iid_t Iid(const CallIids& iids) {
    if constexpr (std::is_void_v<I>)
      return iids.first;
    else
      return I::IID;
  }
  static quon::IObject* AsObject(I* object) {
    if constexpr (std::is_void_v<I>)
      return static_cast<quon::IObject*>(object);
    else
      return object;
  }
  using Local = HeldObject<I>;
  static constexpr bool kTravelsBack = true;
  static void WriteIn(WireWriter&, I**, const CallIids&) {}
  static void ReadBack(WireReader& reader, I** out, const CallIids& iids) {
    void* object = reader.Objects()->ReadObject(reader, Iid(iids));
    if (out)
      *out = static_cast<I*>(object);
    else if (object)
      static_cast<quon::IObject*>(object)->Release();
  }
  static void FailBack(I** out) {
    if (out) *out = nullptr;
  }

  static void ReadIn(WireReader&, Local&) {}
  static I** Pass(Local& local) { return &local.object; }
  static void WriteBack(WireWriter& writer, Local& local, const CallIids& iids) {
    writer.Objects()->WriteObject(writer, local.object ? AsObject(local.object) : nullptr, Iid(iids));
  }
};

template <class First, class... Rest>
CallIids IidsOf(const First& first, const Rest&...) {
  CallIids iids;
  if constexpr (std::is_same_v<std::remove_cvref_t<First>, quon::iid_t>) iids.first = first;
  return iids;
}
inline CallIids IidsOf() { return {}; }

template <class Tuple>
struct StubCall;
template <class... Args>
struct StubCall<std::tuple<Args...>> {
  template <auto Operation, class I>
  static result_t Run(I* object, WireReader& in, WireWriter& out) {
    std::tuple<typename Arg<Args>::Local...> locals;
    std::apply([&](auto&... local) { (Arg<Args>::ReadIn(in, local), ...); }, locals);
    const result_t result =
        std::apply([&](auto&... local) { return (object->*Operation)(Arg<Args>::Pass(local)...); }, locals);
    const CallIids iids = std::apply([](auto&... local) { return IidsOf(local...); }, locals);
    WriteValue(out, result);
    std::apply([&](auto&... local) { (Arg<Args>::WriteBack(out, local, iids), ...); }, locals);
    return result;
  }
};

template <class Tuple>
struct ProxyCall;
template <class... Args>
struct ProxyCall<std::tuple<Args...>> {
  // Sent without waiting: the answer would bring nothing back.
  static result_t Post(Endpoint& endpoint, std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot,
                       Args... args) {
    static_assert((!Arg<Args>::kTravelsBack && ...), "a one-way operation cannot bring values back");
    [[maybe_unused]] const CallIids iids = IidsOf(args...);
    try {
      WireWriter request(&endpoint);
      (Arg<Args>::WriteIn(request, args, iids), ...);
      return endpoint.Post(objectId, iid, slot, request);
    } catch (...) {
      return quon::CurrentExceptionToResult();
    }
  }

  static result_t Run(Endpoint& endpoint, std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot,
                      Args... args) {
    [[maybe_unused]] const CallIids iids = IidsOf(args...);
    std::vector<std::uint8_t> reply;
    result_t result = quon::sOk;
    try {
      WireWriter request(&endpoint);
      (Arg<Args>::WriteIn(request, args, iids), ...);
      result = endpoint.Invoke(objectId, iid, slot, request, &reply);
    } catch (...) {
      result = quon::CurrentExceptionToResult();
    }
    if (QUON_FAILED(result)) {
      (Arg<Args>::FailBack(args), ...);
      return result;
    }
    try {
      WireReader answer(reply.data(), reply.size(), &endpoint);
      ReadValue(answer, result);
      // A call the other end could not dispatch carries its code alone.
      if (answer.Remaining() != 0) (Arg<Args>::ReadBack(answer, args, iids), ...);
    } catch (const WireError&) {
      (Arg<Args>::FailBack(args), ...);
      return quon::errInvalidArgument;
    } catch (...) {
      (Arg<Args>::FailBack(args), ...);
      return quon::CurrentExceptionToResult();
    }
    return result;
  }
};

template <auto Operation>
struct OperationTag {};

template <auto Operation, class... Slots>
constexpr std::uint32_t FindSlot(quon::remoting::SlotList<Slots...>) {
  std::uint32_t number = UINT32_MAX;
  ((std::is_same_v<OperationTag<Slots::operation>, OperationTag<Operation>> ? (number = Slots::number, 0)
                                                                            : 0),
   ...);
  return number;
}

template <auto Operation, class... Slots>
constexpr bool IsOneWay(quon::remoting::SlotList<Slots...>) {
  return ((std::is_same_v<OperationTag<Slots::operation>, OperationTag<Operation>> && Slots::oneWay) || ...);
}

template <class I, class... Slots>
result_t DispatchSlot(I* object, std::uint32_t slot, WireReader& in, WireWriter& out,
                      quon::remoting::SlotList<Slots...>) {
  result_t result = quon::errMethodNotFound;
  (void)((slot == Slots::number
              ? (result = StubCall<typename MemberTraits<std::remove_const_t<decltype(Slots::operation)>>::
                                       Arguments>::template Run<Slots::operation>(object, in, out),
                 true)
              : false) ||
         ...);
  return result;
}

}  // namespace marshal_detail

template <class I>
using SlotsOf = typename quon::remoting::WireDeclaration<I>::Slots;

// The stub of interface I: dispatches a slot of its wire declaration to the real object.
template <class I>
result_t Stub(quon::IObject* object, std::uint32_t slot, WireReader& in, WireWriter& out) {
  return marshal_detail::DispatchSlot(static_cast<I*>(object), slot, in, out, SlotsOf<I>{});
}

// The base of every proxy: the object operations, and Call<&I::Operation>(args...) for the rest.
template <class I>
class Proxy : public I, public ProxyBase {
 public:
  Proxy(std::shared_ptr<Endpoint> endpoint, std::uint32_t objectId)
      : ProxyBase(std::move(endpoint), objectId, I::IID) {}

  std::uint32_t AddRef() override { return AddReference(); }
  std::uint32_t Release() override { return DropReference(); }
  result_t QueryInterface(quon::iid_t iid, void** object) override { return QueryOwnInterface(iid, object); }
  void* Interface() override { return static_cast<I*>(this); }

 protected:
  template <auto Operation, class... Args>
  result_t Call(Args&&... args) const {
    using Traits = marshal_detail::MemberTraits<std::remove_const_t<decltype(Operation)>>;
    constexpr std::uint32_t slot = marshal_detail::FindSlot<Operation>(SlotsOf<I>{});
    static_assert(slot != UINT32_MAX, "the operation is missing from the wire declaration");
    using Forward = marshal_detail::ProxyCall<typename Traits::Arguments>;
    if constexpr (marshal_detail::IsOneWay<Operation>(SlotsOf<I>{}))
      return Forward::Post(*endpoint_, ObjectId(), I::IID, slot, std::forward<Args>(args)...);
    else
      return Forward::Run(*endpoint_, ObjectId(), I::IID, slot, std::forward<Args>(args)...);
  }
};

template <class ProxyClass>
ProxyBase* MakeProxy(std::shared_ptr<Endpoint> endpoint, std::uint32_t objectId) {
  return new ProxyClass(std::move(endpoint), objectId);
}

// Makes interface I travel: its stub for objects this process exports, ProxyClass for handles.
template <class I, class ProxyClass>
void RegisterRemoteInterface() {
  RegisterInterfaceBinding(I::IID, InterfaceBinding{&Stub<I>, &MakeProxy<ProxyClass>});
}

}  // namespace remoting
