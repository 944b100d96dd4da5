// Holders of a serialisable structure of any type: the owning any_struct_t with its typed access, and
// the non-owning any-pointer that hands a caller's own structure to an interface.
#pragma once

#include "quon/base/allocator.h"
#include "quon/serialization/type_info.h"

namespace quon {

// Owns one structure together with its type record and the allocator its memory came from.
// A structure without allocator is not owned: nothing destroys or frees it.
class any_struct_t {
 public:
  any_struct_t() noexcept = default;
  // Deep copy through the source's descriptor, in the source's allocator; an empty source gives an
  // all-empty holder. No allocator for a held structure, or a refused allocation: std::bad_alloc.
  any_struct_t(const any_struct_t& other);
  // As above, in `allocator` instead of the source's.
  any_struct_t(const any_struct_t& other, const abi_v1_allocator& allocator);
  any_struct_t(any_struct_t&& other) noexcept;
  // An empty source destroys this holder's structure and keeps its type record and allocator.
  any_struct_t& operator=(const any_struct_t& other);
  any_struct_t& operator=(any_struct_t&& other) noexcept;
  ~any_struct_t();

  // Builds a copy of `object` (the default value when null) of `type` in `allocator`'s memory, then
  // replaces what `target` held. On failure (no allocator, refused memory) `target` is unchanged.
  static void create(any_struct_t& target, const void* object, const SerObjTypeInfo* type,
                     const abi_v1_allocator& allocator);

  // Destroys and frees an owned structure; the type record and allocator stay.
  void reset() noexcept;

  void* object() const noexcept { return object_; }
  const SerObjTypeInfo* type() const noexcept { return type_; }
  const abi_v1_allocator& allocator() const noexcept { return allocator_; }

 private:
  void* object_ = nullptr;
  const SerObjTypeInfo* type_ = nullptr;
  abi_v1_allocator allocator_;
};

static_assert(sizeof(any_struct_t) == 3 * sizeof(void*));

namespace detail {
[[noreturn]] void ThrowStructTypeMismatch();
}  // namespace detail

// The held structure as T (null when the holder has none); another type, or no type record at all,
// throws InvalidArgumentException.
template <class T>
T* AnyPtrCast(const any_struct_t& holder) {
  if (!holder.type() || holder.type()->serid != T::SERID) detail::ThrowStructTypeMismatch();
  return static_cast<T*>(holder.object());
}

// A caller's structure handed on by address and type id; it owns nothing and carries no allocator.
struct any_ptr_t {
  const void* object = nullptr;
  types::serid_t serid = 0;
  abi_v1_allocator allocator;
};

namespace utils {

template <class T>
any_ptr_t MakeAnyptr(const T& value) {
  return any_ptr_t{&value, T::SERID, abi_v1_allocator()};
}

}  // namespace utils

}  // namespace quon
