// The element helper of a vector of simple values, as settings records name it; the member codes
// themselves live with the type-information records.
#pragma once

#include "quon/base/allocator.h"
#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"

namespace quon {

// Elements of a simple type have no type-information record: the helper's descriptor answers null.
template <class T>
using SerSimpleVectorHelper = SerVectorHelperImpl<types::vector_t<T, abi_v1_allocator>>;

}  // namespace quon
