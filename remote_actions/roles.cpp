// Role names and bits, and reading a role as the user typed it.
#include "remote_actions/roles.h"

#include <algorithm>
#include <locale>

#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  const std::locale locale;
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return std::toupper(x, locale) == std::toupper(y, locale);
         });
}

}  // namespace

const RoleList& RoleTable() {
  static const RoleList table = {{{1, "admin"}, {2, "user"}, {4, "audit"}}};
  return table;
}

std::uint32_t ParseRole(const std::string& text) {
  for (const RoleEntry& entry : RoleTable())
    if (SameIgnoringCase(text, entry.name)) return entry.bit;
  throw InvalidSyntaxException(FormatMessage(msg::InvalidRole1, 0, text));
}

std::ostream& PrintRoles(std::ostream& out, std::uint32_t roles) {
  static const std::string prefix;
  static const std::string separator = ", ";
  const std::string* before = &prefix;
  for (const RoleEntry& entry : RoleTable()) {
    if ((roles & entry.bit) == 0) continue;
    out << *before << entry.name;
    before = &separator;
  }
  return out;
}

}  // namespace vesk::remote_actions
