// The firewall query action: the state of every table of both address families as text lines.
#include "remote_actions/firewall_query.h"

#include <array>
#include <sstream>

#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/firewall_state.h"

namespace vesk::remote_actions {

namespace {

// Asks the remote firewall state service for six tables in turn and renders them into one text.
// Exec drives the loop over the table list, WriteTable puts the family and table name in front of
// each line, and WriteRule adds the rule itself. The text is returned only after the last table
// has been read.
constexpr const char* kSource = "remote_actions/firewall_query";

struct Table {
  const char* familyWord;
  std::uint32_t family;
  const char* name;
};

// The order here is the order of the output.
constexpr std::array<Table, 6> kTables = {{
    {"ipv4", kFirewallFamilyIpv4, "filter"},
    {"ipv4", kFirewallFamilyIpv4, "mangle"},
    {"ipv4", kFirewallFamilyIpv4, "nat"},
    {"ipv6", kFirewallFamilyIpv6, "filter"},
    {"ipv6", kFirewallFamilyIpv6, "mangle"},
    {"ipv6", kFirewallFamilyIpv6, "nat"},
}};

// The extra text comes before the name although the record holds it after.
void WriteRule(std::ostream& out, const FirewallStateRule& rule) {
  // A raw rule carries its text in the target field, and its other fields are not printed.
  if (rule.raw) {
    out << rule.target.view();
    return;
  }
  out << rule.matches.view();
  if (!rule.target.empty()) {
    // The space only separates: matches "-p tcp" and target "ACCEPT" give "-p tcp -j ACCEPT",
    // while a rule without matches starts at "-j".
    if (!rule.matches.empty()) out << ' ';
    out << (rule.isGoto ? "-g " : "-j ") << rule.target.view();
  }
  if (!rule.tag.empty()) out << " tag " << rule.tag.view();
  if (!rule.extra.empty()) out << ' ' << rule.extra.view();
  if (!rule.name.empty()) out << " name " << rule.name.view();
  if (!rule.zone.empty()) out << " zone " << rule.zone.view();
}

void WriteTable(std::ostream& out, const Table& table, const FirewallStateChains& chains) {
  const std::string prefix = std::string(table.familyWord) + " " + table.name;
  if (chains.empty()) out << prefix << " empty\n";
  for (const FirewallStateChain& chain : chains) {
    if (chain.rules.empty()) out << prefix << ' ' << chain.name.view() << " empty\n";
    for (const FirewallStateRule& rule : chain.rules) {
      out << prefix << ' ' << chain.name.view() << ' ';
      WriteRule(out, rule);
      out << '\n';
    }
  }
}

}  // namespace

CommandResult FirewallQuery::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  const quon::objptr_t<IFirewallState> state =
      GetServiceInterface<IFirewallState>(remote, {kSource, __LINE__}, "Cannot get IFirewallState");
  std::ostringstream out;
  for (const Table& table : kTables) {
    // A fresh list for each table, so no chains carry over from the one before.
    FirewallStateChains chains;
    CheckServiceResult(state->GetState(table.family, table.name, chains), {kSource, __LINE__},
                       "Cannot get firewall state");
    WriteTable(out, table, chains);
  }
  std::string text = out.str();
  // Each line ends in a newline; the last one is dropped from the command's output.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return {text, 0};
}

quon::objptr_t<IAction> MakeFirewallQueryAction(quon::IServiceLocator* locator) {
  return MakePlainAction<FirewallQuery>(locator);
}

}  // namespace vesk::remote_actions
