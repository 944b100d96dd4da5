// Typed settings structures to and from change lists: a structure built from its defaults and a
// list, and the list that describes a structure completely. Failures are traced and answered by code.
#pragma once

#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_lookup.h"
#include "quon/trace/trace_record.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::tools {

namespace detail {

inline constexpr const char* kConversionSource = "vesk_common/export/vesk_common/tools_03";

inline void TraceConversionFailure(quon::ITracer* tracer, std::string_view operation, const char* text) {
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, quon::traceLevelError) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText(operation).AppendText(": ").AppendText(text ? std::string_view(text)
                                                                : std::string_view());
  record.Submit();
}

inline quon::objptr_t<quon::IAllocator> RequireAllocator(quon::IServiceLocator* locator) {
  quon::objptr_t<quon::IAllocator> allocator;
  const result_t result = quon::GetInterface(locator, allocator.Ref());
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kConversionSource, 32, result);
  return allocator;
}

inline quon::objptr_t<quon::ITracer> ConversionTracer(quon::IServiceLocator* locator) {
  quon::objptr_t<quon::ITracer> tracer;
  if (QUON_FAILED(quon::GetInterface(locator, tracer.Ref()))) return quon::objptr_t<quon::ITracer>();
  return tracer;
}

}  // namespace detail

// 0 with `out` replaced by T's defaults with `changes` applied, or 0x8000004b with `out` unchanged.
// A value the update cannot parse leaves as ValueParseErrorException.
template <class T>
result_t SettingsFromChangeList(quon::IServiceLocator* locator, const settings::SettingsChangeList& changes,
                                T& out) {
  try {
    const quon::objptr_t<quon::IAllocator> allocator = detail::RequireAllocator(locator);
    const quon::SerObjTypeInfo* info = quon::GetSerializableTypeInfo(locator, T::SERID);
    quon::any_struct_t current;
    {
      const T defaults;
      quon::any_struct_t::create(current, &defaults, info, quon::abi_v1_allocator(allocator.Get()));
    }
    const quon::any_struct_t updated = UpdateSettings(locator, current, changes);
    const T* result = quon::AnyPtrCast<T>(updated);
    if (!result) throw std::runtime_error("no settings were read back");
    out = *result;
  } catch (const std::exception& error) {
    detail::TraceConversionFailure(detail::ConversionTracer(locator).Get(), "SettingsFromChangeList",
                                   error.what());
    return quon::eFail;
  }
  return quon::sOk;
}

// 0 with `out`'s items, scan changes, TypeId (0) and ReplaceNested (true) replaced by the list that
// describes `settings`; `out`'s ServiceFlag stays. 0x8000004b with `out` unchanged.
template <class T>
result_t ChangeListFromSettings(quon::IServiceLocator* locator, const T& settings,
                                settings::SettingsChangeList& out) {
  const quon::objptr_t<quon::ITracer> tracer = detail::ConversionTracer(locator);
  try {
    const quon::objptr_t<quon::IAllocator> allocator = detail::RequireAllocator(locator);
    const quon::SerObjTypeInfo* info = quon::GetSerializableTypeInfo(locator, T::SERID);
    quon::any_struct_t holder;
    quon::any_struct_t::create(holder, &settings, info, quon::abi_v1_allocator(allocator.Get()));
    std::ostringstream text;
    WriteSettingsText(locator, holder, {}, text);
    std::istringstream in(text.str());
    settings::SettingsChangeList list;
    list.ReplaceNested = true;
    ReadIniImpl(tracer.Get(), in, std::string(), list);
    out.TypeId = list.TypeId;
    out.Items = std::move(list.Items);
    out.ScanChanges = std::move(list.ScanChanges);
    out.ReplaceNested = list.ReplaceNested;
  } catch (const std::exception& error) {
    detail::TraceConversionFailure(tracer.Get(), "ChangeListFromSettings", error.what());
    return quon::eFail;
  }
  return quon::sOk;
}

}  // namespace vesk::tools
