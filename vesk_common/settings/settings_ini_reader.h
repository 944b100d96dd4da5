// Reading ini-style settings files into a settings change list.
#pragma once

#include <istream>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "vesk_common/types/native_path.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::tools {

// Appends the changes of the ini-style file at `path` to `list` and marks the list as describing
// the nested settings completely. 0 on success, 0x8000004b when reading failed; the items read
// before the failing line stay in the list. A file that cannot be opened reads as empty.
result_t LoadChangeList(quon::IServiceLocator* locator, const vesk::NativePath& path,
                        vesk::settings::SettingsChangeList& list);

// Opens `path` and reads it with ReadIniImpl from no section; throws what ReadIniImpl throws, and
// std::runtime_error when the file cannot be opened.
void ReadIni(quon::ITracer* tracer, const vesk::NativePath& path, vesk::settings::SettingsChangeList& list);

// Appends one item per key line of `in`; `section` is in force until a section line replaces it.
// Throws std::out_of_range for a line over 4096 bytes and InvalidKeyValueException for a line that is
// neither empty, a section nor key=value, std::runtime_error when reading fails part-way.
void ReadIniImpl(quon::ITracer* tracer, std::istream& in, std::string section,
                 vesk::settings::SettingsChangeList& list);

}  // namespace vesk::tools
