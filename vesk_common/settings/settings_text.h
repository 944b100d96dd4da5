// The settings text writer: a settings structure as ini-style sections and name=value lines, all of it
// or only the settings a user names; plus the quoted list of unmatched names and UTF-16 fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"
#include "quon/storage/storage.h"
#include "quon/strings/string.h"

namespace vesk::tools {

// The filter names that matched no setting, in ascending order. Deliberately not a std::exception:
// callers catch it by type to build their own message.
class WriteSettingsUnusedFiltersException : public std::set<std::string> {
 public:
  explicit WriteSettingsUnusedFiltersException(const std::set<std::string>& names)
      : std::set<std::string>(names) {}
};

// Writes everything when `filters` is empty. Throws WriteSettingsUnusedFiltersException before
// writing anything when a filter name matches nothing, and quon::CheckResultFailedException on
// storage failures.
void WriteSettingsText(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                       const std::vector<std::string>& filters, std::ostream& out);

// `path` is the dotted section path of `node`, empty for the root.
void WriteSettingsNode(quon::IStorage* node, std::string path, std::ostream& out);
void WriteNodeValues(quon::IStorage* node, std::ostream& out, std::string prefix);
// Copies the values and subtrees that `filters` names to the top of `resultRoot`, removing each
// matched name from `filters`.
void FilterNode(quon::IStorage* node, std::set<std::string>& filters, std::string prefix,
                quon::IStorage* resultRoot);

// "unique_id" and names beginning "nodisplay_": internal, never shown to users.
bool IsHiddenSettingName(const std::string& name);

// 'a', 'b' for the names a and b; empty for no names.
std::string JoinQuotedNames(const std::set<std::string>& names);

// Appends `count` copies of `character` and returns `count`; a character outside the basic plane
// appends nothing and gives 0.
std::size_t AppendRepeatedChar16(quon::types::string16_t& text, std::size_t count, std::uint32_t character);

}  // namespace vesk::tools
