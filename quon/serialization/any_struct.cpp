// Copying, filling and releasing typed structure holders.
#include "quon/serialization/any_struct.h"

#include <new>
#include <utility>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"

namespace quon {

namespace {

// A new structure in `allocator`'s memory: a copy of `source`, or the default value when it is null.
void* BuildStructure(const void* source, const SerObjTypeInfo& type, const abi_v1_allocator& allocator) {
  if (!allocator.Get()) throw std::bad_alloc();
  void* object = type.descriptor->Create(source, allocator.Get());
  if (!object) throw std::bad_alloc();
  return object;
}

}  // namespace

any_struct_t::any_struct_t(const any_struct_t& other) : any_struct_t(other, other.allocator_) {}

any_struct_t::any_struct_t(const any_struct_t& other, const abi_v1_allocator& allocator) {
  if (!other.object_) return;
  abi_v1_allocator taken(allocator);
  object_ = BuildStructure(other.object_, *other.type_, taken);
  type_ = other.type_;
  allocator_ = std::move(taken);
}

any_struct_t::any_struct_t(any_struct_t&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)),
      type_(std::exchange(other.type_, nullptr)),
      allocator_(std::move(other.allocator_)) {}

any_struct_t& any_struct_t::operator=(const any_struct_t& other) {
  if (this == &other) return *this;
  if (other.object_)
    create(*this, other.object_, other.type_, other.allocator_);
  else
    reset();
  return *this;
}

any_struct_t& any_struct_t::operator=(any_struct_t&& other) noexcept {
  if (this == &other) return *this;
  reset();
  object_ = std::exchange(other.object_, nullptr);
  type_ = std::exchange(other.type_, nullptr);
  allocator_ = std::move(other.allocator_);
  return *this;
}

any_struct_t::~any_struct_t() { reset(); }

void any_struct_t::create(any_struct_t& target, const void* object, const SerObjTypeInfo* type,
                          const abi_v1_allocator& allocator) {
  // Held apart first: `allocator` or `object` may belong to `target` itself.
  abi_v1_allocator taken(allocator);
  void* built = BuildStructure(object, *type, taken);
  target.reset();
  target.object_ = built;
  target.type_ = type;
  target.allocator_ = std::move(taken);
}

void any_struct_t::reset() noexcept {
  if (object_ && allocator_.Get()) {
    if (type_) type_->descriptor->Destroy(object_);
    allocator_.Get()->Free(object_);
  }
  object_ = nullptr;
}

namespace detail {

void ThrowStructTypeMismatch() {
  throw InvalidArgumentException("anyptr_helpers", 75, errInvalidArgument,
                                 u"Containted serializable doesn`t match the requested one");
}

}  // namespace detail

}  // namespace quon
