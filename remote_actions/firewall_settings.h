// What the firewall editing actions share: the firewall task's settings taken out of its task record,
// the packet rule grammar of the add-rule command, finding a rule, the zone lists and their entries'
// equality, and the read-edit-write cycle against the task manager.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"
#include "remote_actions/action.h"
#include "vesk_common/task_settings/task_settings.h"

namespace vesk::remote_actions {

using settings::FirewallPacketRule;
using settings::FirewallSettings;
using settings::FirewallZoneList;

using PacketRuleList = settings::List<FirewallPacketRule>;

// The structure inside `holder`, changed in place by the caller. An empty holder or another type throws
// quon::InvalidArgumentException (0x80000046).
FirewallSettings& CastFirewallSettings(quon::any_struct_t& holder);

// A new rule from the add-rule options as typed (an option not given is empty); `position` only names a
// rule without --name. Bad options throw InvalidSyntaxException.
FirewallPacketRule ParsePacketRule(const std::string& name, const std::string& action,
                                   const std::string& protocol, const std::string& direction,
                                   const std::string& remote, const std::string& local,
                                   std::uint32_t position);

// The position of the rule named `name` (case-sensitive; an empty name matches any rule at `index`).
// TaskManagementException "Packet rule not found" or, for a name without index that two rules carry,
// "Too many packet rules with name ...".
std::uint32_t FindPacketRule(const PacketRuleList& rules, const std::string& name,
                             const std::optional<std::uint32_t>& index);

// Two address prefix texts meaning the same family, address bits and prefix length; a text without a
// length has the full one. std::invalid_argument when either is no address prefix.
bool SameZoneEntry(const std::string& left, const std::string& right);

// The zone list operations of the add-zone and del-zone commands. A text that is no address prefix, given
// or stored, throws InvalidSyntaxException naming the given text and "address".
namespace zone_list {
// Appends the text as typed; TaskManagementException "Zone address is already present" for an equal entry.
void Add(FirewallZoneList& list, const std::string& address);
// Removes one entry: the one at `index` (which must equal `address` when that is not empty), else the
// first equal to `address`. TaskManagementException "Zone address is not found" otherwise.
void Remove(FirewallZoneList& list, const std::string& address, const std::optional<std::uint32_t>& index);
}  // namespace zone_list

// The list of the zone named exactly "Trusted", "Local" or "Public"; null for any other text.
FirewallZoneList* SelectZone(FirewallSettings& settings, const std::string& zone);

using FirewallEdit = std::function<void(FirewallSettings&)>;

// Reads the settings of "Firewall_Management", hands them to `edit` and sends the whole structure back;
// `source` names the calling action's unit for the checked-call exceptions. Nothing is sent when `edit`
// throws. The result is empty text with code 0.
CommandResult RunFirewallEdit(quon::ITracer* tracer, quon::IServiceLocator* remote, const char* source,
                              const FirewallEdit& edit);

}  // namespace vesk::remote_actions
