// The framework's own object implementations: Object<T, LocatorObjectFactory> for components made from a
// locator, SimpleObjectBase for objects on the ordinary heap, and the program's live-object counter.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <new>
#include <utility>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/exceptions/boundaries.h"
#include "quon/object/services.h"
#include "quon/result/codes.h"

namespace quon {

// One counter per program; the objects themselves never read it.
std::atomic<std::int32_t>& LiveObjectCounter();
inline std::int32_t LiveObjectCount() { return LiveObjectCounter().load(); }

template <class T>
class ObjectModuleAutoLockTyped {
 protected:
  ObjectModuleAutoLockTyped() { ++LiveObjectCounter(); }
  ObjectModuleAutoLockTyped(const ObjectModuleAutoLockTyped&) { ++LiveObjectCounter(); }
  ~ObjectModuleAutoLockTyped() { --LiveObjectCounter(); }
  ObjectModuleAutoLockTyped& operator=(const ObjectModuleAutoLockTyped&) = default;
};

// The interfaces a class implements, the first one being the one at the start of the object.
// A component names its own as `using Interfaces = quon::InterfaceList<IFirst, ISecond>;`.
template <class First, class... Rest>
struct InterfaceList {};

namespace detail {

template <class Self, class... Interfaces>
bool StoreInterface(Self* self, iid_t iid, void** object) {
  return ((iid == Interfaces::IID ? (*object = static_cast<Interfaces*>(self), true) : false) || ...);
}

// Identifier 0 and the listed identifiers answer with a new reference; any other stores null.
template <class Self, class First, class... Rest>
result_t QueryListedInterface(Self* self, InterfaceList<First, Rest...>, iid_t iid, void** object) {
  if (iid == IObject::IID) {
    *object = static_cast<IObject*>(static_cast<First*>(self));
  } else if (!StoreInterface<Self, First, Rest...>(self, iid, object)) {
    *object = nullptr;
    return errInterfaceNotSupported;
  }
  self->AddRef();
  return sOk;
}

// The atomic reference count shared by both object implementations.
class ObjectBaseImpl {
 protected:
  explicit ObjectBaseImpl(std::int32_t references) : references_(references) {}

  std::uint32_t AddReference() { return static_cast<std::uint32_t>(++references_); }
  std::uint32_t DropReference() { return static_cast<std::uint32_t>(--references_); }
  void SetReferences(std::int32_t references) { references_ = references; }

 private:
  std::atomic<std::int32_t> references_;
};

}  // namespace detail

// The creation policy of components made from a locator (see Object<T, LocatorObjectFactory>).
struct LocatorObjectFactory {};

template <class T, class Factory>
class Object;

// A component T made from a locator: its memory comes from the locator's allocator, its service root
// keeps the allocator, tracer and locator, and T::Interfaces lists what QueryInterface answers.
template <class T>
class Object<T, LocatorObjectFactory> final : private ObjectModuleAutoLockTyped<T>,
                                              public T,
                                              private detail::ObjectBaseImpl {
 public:
  // The creation result; on success *object holds the one reference of the new object.
  template <class... Args>
  static result_t CreateInstance(IServiceLocator* locator, Object** object, Args&&... args);

  std::uint32_t AddRef() override { return AddReference(); }
  std::uint32_t Release() override;
  result_t QueryInterface(iid_t iid, void** object) override {
    return detail::QueryListedInterface(this, typename T::Interfaces{}, iid, object);
  }

 private:
  template <class... Args>
  explicit Object(IServiceLocator* locator, Args&&... args)
      : T(locator, std::forward<Args>(args)...), ObjectBaseImpl(0) {}
  ~Object() = default;

  template <class... Args>
  static Object* Construct(IAllocator* allocator, IServiceLocator* locator, Args&&... args);
  result_t RunFinalConstruct();
};

template <class T>
template <class... Args>
Object<T, LocatorObjectFactory>* Object<T, LocatorObjectFactory>::Construct(IAllocator* allocator,
                                                                            IServiceLocator* locator,
                                                                            Args&&... args) {
  void* memory = allocator->Allocate(sizeof(Object));
  if (!memory) throw std::bad_alloc();
  try {
    return new (memory) Object(locator, std::forward<Args>(args)...);
  } catch (...) {
    allocator->Free(memory);
    throw;
  }
}

template <class T>
template <class... Args>
result_t Object<T, LocatorObjectFactory>::CreateInstance(IServiceLocator* locator, Object** object,
                                                         Args&&... args) {
  *object = nullptr;
  objptr_t<IAllocator> allocator;
  const result_t lookup = GetInterface(locator, allocator.Ref());
  if (QUON_FAILED(lookup)) return lookup;

  Object* created = nullptr;
  try {
    created = Construct(allocator.Get(), locator, std::forward<Args>(args)...);
  } catch (...) {
    return HandleObjectException(locator, "Exception during object construction: ");
  }
  created->SetReferences(1);
  const result_t constructed = created->RunFinalConstruct();
  if (QUON_FAILED(constructed)) {
    created->Release();
    return constructed;
  }
  *object = created;
  return sOk;
}

// An exception from FinalConstruct counts as its failure, so creation never lets one escape.
template <class T>
result_t Object<T, LocatorObjectFactory>::RunFinalConstruct() {
  // Asked from inside the object, so that protected hooks are found too.
  if constexpr (requires {
                  { this->FinalConstruct() } -> std::convertible_to<result_t>;
                }) {
    try {
      return this->FinalConstruct();
    } catch (...) {
      return HandleObjectException(this->GetServiceLocator(), "Exception during object construction: ");
    }
  } else {
    return sOk;
  }
}

template <class T>
std::uint32_t Object<T, LocatorObjectFactory>::Release() {
  const std::uint32_t remaining = DropReference();
  if (remaining != 0) return remaining;
  if constexpr (requires { this->FinalRelease(); }) this->FinalRelease();
  // The root releases its allocator reference in the destructor; ours keeps it for the free.
  const objptr_t<IAllocator> allocator(this->GetAllocator());
  void* memory = this;
  this->~Object();
  allocator->Free(memory);
  return 0;
}

// An object without services on the ordinary heap. Its count starts at 0: the creator takes the first
// reference.
template <class Strategy, class... Interfaces>
class SimpleObjectBase : public Interfaces...,
                         public ObjectRootEx<Strategy>,
                         private ObjectModuleAutoLockTyped<SimpleObjectBase<Strategy, Interfaces...>>,
                         private detail::ObjectBaseImpl {
 public:
  SimpleObjectBase() : ObjectBaseImpl(0) {}
  virtual ~SimpleObjectBase() = default;

  std::uint32_t AddRef() override { return AddReference(); }
  std::uint32_t Release() override {
    const std::uint32_t remaining = DropReference();
    if (remaining == 0) delete this;
    return remaining;
  }
  result_t QueryInterface(iid_t iid, void** object) override {
    return detail::QueryListedInterface(this, InterfaceList<Interfaces...>{}, iid, object);
  }
};

}  // namespace quon
