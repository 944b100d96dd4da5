// The settings a new task of a creatable type starts from, built on this side
// rather than fetched from the service, and the wrapping of a settings
// structure into an owning holder.
#pragma once

#include <cstddef>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_lookup.h"
#include "quon/strings/string.h"
#include "vesk_common/settings/settings_conversion.h"

namespace vesk::settings {

// Code unit by code unit as unsigned numbers; of two texts equal as far as the
// shorter goes, the shorter is less. Negative, 0 or positive.
int CompareUtf16(const char16_t* left, std::size_t leftLength, const char16_t* right,
                 std::size_t rightLength);

inline bool SameText(const quon::types::string16_t& left, const quon::types::string16_t& right) {
  return CompareUtf16(left.data(), left.size(), right.data(), right.size()) == 0;
}

// A copy of `value` in memory of the locator's allocator, typed by its
// registered record. Throws CheckResultFailedException without an allocator,
// InvalidResultException for a type the locator does not know, std::bad_alloc
// when no copy can be made.
template <class T>
quon::any_struct_t MakeSettingsAny(quon::IServiceLocator* locator, const T& value) {
  const quon::objptr_t<quon::IAllocator> allocator = tools::detail::RequireAllocator(locator);
  const quon::SerObjTypeInfo* info = quon::GetSerializableTypeInfo(locator, T::SERID);
  quon::any_struct_t holder;
  quon::any_struct_t::create(holder, &value, info, quon::abi_v1_allocator(allocator.Get()));
  return holder;
}

// The type id of the settings of `taskType`, 0 for a type that is none of the creatable ones.
quon::types::serid_t TaskSettingsTypeId(const quon::types::string16_t& taskType);

// 0 with `settings` replaced by the defaults of `taskType` (the task name
// matters for "ODS" only), or 0x80000042 with `settings` untouched when the
// type is none of the creatable ones. The exceptions of MakeSettingsAny and of
// MakeRandomIdText pass on, `settings` untouched.
result_t MakeDefaultTaskSettings(quon::IServiceLocator* locator, const quon::types::string16_t& taskName,
                                 const quon::types::string16_t& taskType, quon::any_struct_t& settings);

}  // namespace vesk::settings
