// Owning interface pointer and the lookup helpers built on it.
#pragma once

#include <utility>

#include "quon/base/interfaces.h"

namespace quon {

template <class T>
class objptr_t {
 public:
  objptr_t() = default;
  objptr_t(std::nullptr_t) {}
  // Takes a new reference on `object`.
  explicit objptr_t(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  objptr_t(const objptr_t& other) : objptr_t(other.object_) {}
  objptr_t(objptr_t&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~objptr_t() { Reset(); }

  objptr_t& operator=(const objptr_t& other) {
    objptr_t(other).Swap(*this);
    return *this;
  }
  objptr_t& operator=(objptr_t&& other) noexcept {
    objptr_t(std::move(other)).Swap(*this);
    return *this;
  }

  // Adopts a pointer that already carries a reference for us.
  static objptr_t Attach(T* object) {
    objptr_t result;
    result.object_ = object;
    return result;
  }
  T* Detach() { return std::exchange(object_, nullptr); }

  void Reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }
  // Out parameter for calls that store a new referenced pointer.
  T** Ref() {
    Reset();
    return &object_;
  }
  void Swap(objptr_t& other) noexcept { std::swap(object_, other.object_); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

template <class T>
using intrusive_ptr = objptr_t<T>;

// Asks `locator` for T's interface; the caller checks and traces the result.
template <class T>
result_t GetInterface(IServiceLocator* locator, T** object) {
  return locator->GetInterface(T::IID, 0, reinterpret_cast<void**>(object));
}

}  // namespace quon
