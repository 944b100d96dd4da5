// The conversions between change lists and settings structures that the
// programs use, made once here.
#pragma once

#include "quon/serialization/any_struct.h"
#include "vesk_common/settings/settings_conversion.h"
#include "vesk_common/task_settings/list_settings.h"
#include "vesk_common/task_settings/task_settings.h"

namespace vesk::tools {

// Tells including files not to instantiate these conversions themselves but to use the copies
// compiled in list_conversions.cpp, so a program that calls them must link that file. A new entry
// needs its counterpart there.
extern template result_t SettingsFromChangeList<settings::ExtendedListSettings>(
    quon::IServiceLocator*, const settings::SettingsChangeList&, settings::ExtendedListSettings&);
extern template result_t SettingsFromChangeList<settings::BasicListSettings>(
    quon::IServiceLocator*, const settings::SettingsChangeList&, settings::BasicListSettings&);
// Only the listed types are covered; for another type the compiler instantiates the template where
// it is used, as usual.
extern template result_t ChangeListFromSettings<settings::OdsTaskSettings>(quon::IServiceLocator*,
                                                                           const settings::OdsTaskSettings&,
                                                                           settings::SettingsChangeList&);

}  // namespace vesk::tools

namespace quon {

// The cast returns a typed pointer into the holder, not a copy, so it is of use only while the
// held object lives.
extern template vesk::settings::ExtendedListSettings* AnyPtrCast<vesk::settings::ExtendedListSettings>(
    const any_struct_t&);
extern template vesk::settings::BasicListSettings* AnyPtrCast<vesk::settings::BasicListSettings>(
    const any_struct_t&);

}  // namespace quon
