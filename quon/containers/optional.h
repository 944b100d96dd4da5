// The framework's optional value. Unlike std::optional, moving from one leaves it not present,
// so a moved message argument cannot be taken for one that still holds its text.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace quon {

template <class T>
class optional {
 public:
  using value_type = T;

  // The union leaves value_ unconstructed, so T needs no default constructor and no T exists until
  // Construct runs.
  optional() noexcept {}
  optional(std::nullopt_t) noexcept {}
  optional(const T& value) { Construct(value); }
  optional(T&& value) { Construct(std::move(value)); }

  optional(const optional& other) {
    if (other.present_) Construct(other.value_);
  }
  optional(optional&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (!other.present_) return;
    Construct(std::move(other.value_));
    // Moving only empties the value; the reset destroys what is left of it and makes the source
    // report absence.
    other.reset();
  }

  ~optional() { reset(); }

  optional& operator=(const optional& other) {
    if (this == &other) return *this;
    if (!other.present_)
      reset();
    else
      Assign(other.value_);
    return *this;
  }
  optional& operator=(optional&& other) noexcept(
      std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_move_assignable_v<T>) {
    // Without this check a self-move would end in other.reset() and lose the value.
    if (this == &other) return *this;
    if (!other.present_) {
      reset();
      return *this;
    }
    Assign(std::move(other.value_));
    other.reset();
    return *this;
  }
  optional& operator=(const T& value) {
    Assign(value);
    return *this;
  }
  optional& operator=(T&& value) {
    Assign(std::move(value));
    return *this;
  }
  optional& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }

  template <class... Args>
  T& emplace(Args&&... args) {
    // The old value is gone before the new one is built, so the arguments must not refer to it. If
    // the constructor throws, the optional stays empty.
    reset();
    Construct(std::forward<Args>(args)...);
    return value_;
  }

  void reset() noexcept {
    if (!present_) return;
    // Cleared first, so the destructor of T already sees the optional as empty if it reaches back
    // to it.
    present_ = false;
    std::destroy_at(&value_);
  }

  bool has_value() const noexcept { return present_; }
  explicit operator bool() const noexcept { return present_; }

  T& value() & {
    if (!present_) throw std::bad_optional_access();
    return value_;
  }
  const T& value() const& {
    if (!present_) throw std::bad_optional_access();
    return value_;
  }
  // Inside the function the object is an lvalue, so value() picks the & overload, which does the
  // presence check.
  T&& value() && { return std::move(value()); }

  template <class U>
  T value_or(U&& fallback) const& {
    return present_ ? value_ : static_cast<T>(std::forward<U>(fallback));
  }

  // Unlike value(), the operators do not check presence; the caller must have done so.
  T& operator*() & noexcept { return value_; }
  const T& operator*() const& noexcept { return value_; }
  T&& operator*() && noexcept { return std::move(value_); }
  T* operator->() noexcept { return &value_; }
  const T* operator->() const noexcept { return &value_; }

  friend bool operator==(const optional& a, const optional& b) requires std::equality_comparable<T> {
    if (a.present_ != b.present_) return false;
    return !a.present_ || a.value_ == b.value_;
  }

 private:
  template <class... Args>
  void Construct(Args&&... args) {
    std::construct_at(&value_, std::forward<Args>(args)...);
    // Set only after construction succeeded: when T's constructor throws, the destructor must not
    // destroy a value that never existed.
    present_ = true;
  }

  // A present value is assigned to and keeps its identity, such as a string's allocator; an absent
  // one is constructed.
  template <class U>
  void Assign(U&& value) {
    if (present_)
      value_ = std::forward<U>(value);
    else
      Construct(std::forward<U>(value));
  }

  // The union suppresses automatic construction and destruction of T, which Construct and reset do
  // by hand.
  union {
    T value_;
  };
  // Must stay behind the value: the loader records rely on the flag lying at offset sizeof(T).
  bool present_ = false;
};

}  // namespace quon
