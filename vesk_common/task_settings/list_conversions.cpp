// The conversion instances declared in list_conversions.h.
#include "vesk_common/task_settings/list_conversions.h"

namespace vesk::tools {

// Compiles each listed template once, so that the files including the header only link to the
// result. The header promises these instances with extern template, and the two lists must match:
// if one is dropped here, its users fail to link.
template result_t SettingsFromChangeList<settings::ExtendedListSettings>(quon::IServiceLocator*,
                                                                         const settings::SettingsChangeList&,
                                                                         settings::ExtendedListSettings&);
template result_t SettingsFromChangeList<settings::BasicListSettings>(quon::IServiceLocator*,
                                                                      const settings::SettingsChangeList&,
                                                                      settings::BasicListSettings&);
// This one goes the other way, from a settings structure to a change list.
template result_t ChangeListFromSettings<settings::OdsTaskSettings>(quon::IServiceLocator*,
                                                                    const settings::OdsTaskSettings&,
                                                                    settings::SettingsChangeList&);

}  // namespace vesk::tools

namespace quon {

// An explicit instantiation has to stand in a namespace that encloses its template, hence the
// separate quon block.
template vesk::settings::ExtendedListSettings* AnyPtrCast<vesk::settings::ExtendedListSettings>(
    const any_struct_t&);
template vesk::settings::BasicListSettings* AnyPtrCast<vesk::settings::BasicListSettings>(
    const any_struct_t&);

}  // namespace quon
