// The rows of velt-control's command table and the lookup of a command by group and name prefix.
#include "control/command_table.h"

#include <utility>

#include "control/parser/parsers.h"
#include "localization/localization.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

namespace {

void AppendCommandEntry(CommandTable& table, const char* group, bool groupRequired, const char* name,
                        const char* usage, Msg helpMessage, ParserCreator&& creator) {
  table.push_back(CommandEntry{group, groupRequired, name, usage, helpMessage, std::move(creator)});
}

template <std::uint32_t CLSID>
ParserCreator Parser() {
  return helper::Create<ParserT<CLSID>>();
}

constexpr const char* kTaskUsage = "<task id or name>";
constexpr const char* kTaskFileUsage = "<task id or name> [--file <file>]";
constexpr const char* kChangeUsage = "<--file <file> | <key>=<value>...>";

void AppendInformationRows(CommandTable& t) {
  AppendCommandEntry(t, "-A", false, "--get-app-list", "", msg::GetAppListHelp, Parser<clsid::GetAppList>());
  AppendCommandEntry(t, "-A", false, "--get-categories", "", msg::GetCategoriesHelp,
                     Parser<clsid::GetCategories>());
  AppendCommandEntry(t, "-B", false, "--mass-remove", "[--query <filter>]", msg::MassRemoveHelp,
                     Parser<clsid::MassRemove>());
  AppendCommandEntry(t, "-B", true, "--query", "[<filter>] [-n <limit>]", msg::BackupQueryHelp,
                     Parser<clsid::BackupQuery>());
  AppendCommandEntry(t, "-B", true, "--restore", "<object-ID> [--file <path to restore>]", msg::RestoreHelp,
                     Parser<clsid::Restore>());
  AppendCommandEntry(t, "-D", false, "--get-device-list", "", msg::GetDeviceListHelp,
                     Parser<clsid::GetDeviceList>());
  AppendCommandEntry(t, "-E", true, "--query", "[<filter>]", msg::EventQueryHelp,
                     Parser<clsid::EventQuery>());
}

void AppendNetworkRows(CommandTable& t) {
  AppendCommandEntry(t, "-F", false, "--add-rule",
                     "[--name <string>] [--action <action>] [--protocol <proto>] [--direction <dir>] "
                     "[--remote <remote>] [--local <local>] [--at <index>]",
                     msg::FirewallAddRuleHelp, Parser<clsid::FirewallAddRule>());
  AppendCommandEntry(t, "-F", false, "--del-rule", "[--name <string>] [--index <index>]",
                     msg::FirewallDelRuleHelp, Parser<clsid::FirewallDelRule>());
  AppendCommandEntry(t, "-F", false, "--move-rule", "[--name <string>] [--index <index>] [--at <index>]",
                     msg::FirewallMoveRuleHelp, Parser<clsid::FirewallMoveRule>());
  AppendCommandEntry(t, "-F", false, "--add-zone", "--zone <zone> [--address <address>] ",
                     msg::FirewallAddZoneHelp, Parser<clsid::FirewallAddZone>());
  AppendCommandEntry(t, "-F", false, "--del-zone", "--zone <zone> [--address <address>] [--index <index>]",
                     msg::FirewallDelZoneHelp, Parser<clsid::FirewallDelZone>());
  AppendCommandEntry(t, "-F", true, "--query", "", msg::FirewallQueryHelp, Parser<clsid::FirewallQuery>());
  AppendCommandEntry(t, "-H", false, "--get-blocked-hosts", "", msg::GetBlockedHostsHelp,
                     Parser<clsid::GetBlockedHosts>());
  AppendCommandEntry(t, "-H", false, "--allow-hosts", "", msg::AllowHostsHelp, Parser<clsid::AllowHosts>());
  AppendCommandEntry(t, "-L", false, "--load-mdr-blob", "<file>", msg::InstallMdrBlobHelp,
                     Parser<clsid::InstallMdrBlob>());
  AppendCommandEntry(t, "-L", false, "--remove-mdr-blob", "", msg::RevokeMdrBlobHelp,
                     Parser<clsid::RevokeMdrBlob>());
  AppendCommandEntry(t, "-N", true, "--query", "[auto|qm|user]", msg::NetworkQueryAutoQmUserHelp,
                     Parser<clsid::NetworkQuery>());
  AppendCommandEntry(t, "-N", true, "--clear-web-auto-excluded", "", msg::NetworkClearWebAutoExcludedHelp,
                     Parser<clsid::NetworkClearWebAuto>());
}

void AppendSettingsRows(CommandTable& t) {
  AppendCommandEntry(t, "-T", false, "--create-task", "<task name> --type <task type> [--file <file>]",
                     msg::CreateTaskHelp, Parser<clsid::CreateTask>());
  AppendCommandEntry(t, "-S", false, "--app-info", "", msg::AppInfoHelp, Parser<clsid::AppInfo>());
  AppendCommandEntry(t, "-S", false, "--omsinfo", "<path>", msg::OmsInfoHelp, Parser<clsid::OmsInfo>());
  AppendCommandEntry(t, "-T", false, "--delete-task", kTaskUsage, msg::DeleteTaskHelp,
                     Parser<clsid::DeleteTask>());
  AppendCommandEntry(t, "-T", false, "--export-settings", "[--file <file>]", msg::ExportSettingsHelp,
                     Parser<clsid::ExportSettings>());
  AppendCommandEntry(t, "-T", false, "--get-app-settings", "", msg::GetAppSettingsHelp,
                     Parser<clsid::GetAppSettings>());
  AppendCommandEntry(t, "-C", false, "--get-container-settings", "", msg::GetContainerSettingsHelp,
                     Parser<clsid::GetContainerSettings>());
  AppendCommandEntry(t, "-N", false, "--get-net-settings", "", msg::GetNetSettingsHelp,
                     Parser<clsid::GetNetSettings>());
  AppendCommandEntry(t, "-T", false, "--get-task-list", "", msg::GetTaskListHelp,
                     Parser<clsid::GetTaskList>());
  AppendCommandEntry(t, "-T", false, "--get-task-state", kTaskUsage, msg::GetTaskStateHelp,
                     Parser<clsid::GetTaskState>());
  AppendCommandEntry(t, "-T", false, "--get-settings", kTaskFileUsage, msg::GetSettingsHelp,
                     Parser<clsid::GetSettings>());
  AppendCommandEntry(t, "-T", false, "--import-settings", "<--file file>", msg::ImportSettingsHelp,
                     Parser<clsid::ImportSettings>());
  AppendCommandEntry(t, "-T", false, "--update-application", "", msg::InstallUpdateHelp,
                     Parser<clsid::InstallUpdate>());
  AppendCommandEntry(t, "-T", false, "--set-settings",
                     "<task id or name> <--file <file> | --add-path <path> | --del-path <path> | "
                     "--add-exclusion <exclusion> | --del-exclusion <exclusion> | <key>=<value>...>",
                     msg::SetSettingsHelp, Parser<clsid::SetSettings>());
  AppendCommandEntry(t, "-T", false, "--set-app-settings", kChangeUsage, msg::SetAppSettingsHelp,
                     Parser<clsid::SetAppSettings>());
  AppendCommandEntry(t, "-C", false, "--set-container-settings", kChangeUsage, msg::SetContainerSettingsHelp,
                     Parser<clsid::SetContainerSettings>());
  AppendCommandEntry(t, "-N", false, "--set-net-settings", kChangeUsage, msg::SetNetSettingsHelp,
                     Parser<clsid::SetNetSettings>());
}

void AppendTaskRows(CommandTable& t) {
  AppendCommandEntry(t, "-T", false, "--start-task", "<task id or name> [--progress] [-W]",
                     msg::StartTaskHelp, Parser<clsid::StartTask>());
  AppendCommandEntry(t, "-T", false, "--stop-task", "<task id or name> [-W]", msg::StopTaskHelp,
                     Parser<clsid::StopTask>());
  AppendCommandEntry(t, "-T", false, "--suspend-task", kTaskUsage, msg::SuspendTaskHelp,
                     Parser<clsid::SuspendTask>());
  AppendCommandEntry(t, "-T", false, "--resume-task", kTaskUsage, msg::ResumeTaskHelp,
                     Parser<clsid::ResumeTask>());
  AppendCommandEntry(t, "-W", true, "--query", "[<filter>]", msg::WaitEventsHelp,
                     Parser<clsid::WaitEvents>());
  AppendCommandEntry(t, "-T", false, "--get-schedule", kTaskFileUsage, msg::GetScheduleHelp,
                     Parser<clsid::GetSchedule>());
  AppendCommandEntry(t, "-T", false, "--set-schedule", "<task id or name> <--file <file> | <key>=<value>...>",
                     msg::SetScheduleHelp, Parser<clsid::SetSchedule>());
  AppendCommandEntry(t, "-T", false, "--scan-container", "<container|image[:tag]>", msg::ScanContainerHelp,
                     Parser<clsid::ScanContainer>());
  AppendCommandEntry(t, "-T", false, "--scan-file", "<path>... [--action <action>]", msg::ScanFileHelp,
                     Parser<clsid::ScanFile>());
  AppendCommandEntry(t, "-U", false, "--get-user-list", "", msg::GetUserListHelp,
                     Parser<clsid::GetUserList>());
  AppendCommandEntry(t, "-U", false, "--grant-role", "<role> <user>", msg::GrantRoleHelp,
                     Parser<clsid::GrantRole>());
  AppendCommandEntry(t, "-U", false, "--revoke-role", "<role> <user>", msg::RevokeRoleHelp,
                     Parser<clsid::RevokeRole>());
}

// "--" in front of a bare name, one more '-' in front of a single-dash one.
std::string NormaliseName(const std::string& name) {
  if (name.empty() || name.starts_with("--")) return name;
  return (name.front() == '-' ? "-" : "--") + name;
}

std::vector<const CommandEntry*> Candidates(const CommandTable& table, const std::string& group,
                                            const std::string& name) {
  std::vector<const CommandEntry*> candidates;
  for (const CommandEntry& row : table) {
    if (row.name.starts_with(name) && (group.empty() || row.group == group)) candidates.push_back(&row);
  }
  return candidates;
}

std::string HelpListing(const std::vector<const CommandEntry*>& candidates) {
  std::string text = "\n";
  for (const CommandEntry* row : candidates) text += TranslationInnards::Tr(row->helpMessage, 0);
  return text;
}

std::string AmbiguityListing(const std::vector<const CommandEntry*>& candidates) {
  std::string text = "\n";
  for (const CommandEntry* row : candidates) {
    text += row->groupRequired ? row->group : "[" + row->group + "]";
    text += " " + row->name + " " + row->usage + "\n";
  }
  return text;
}

}  // namespace

void BuildCommandTable(CommandTable& table) {
  table.clear();
  table.reserve(48);
  AppendInformationRows(table);
  AppendNetworkRows(table);
  AppendSettingsRows(table);
  AppendTaskRows(table);
}

bool IsGroupOption(const CommandTable& table, const std::string& word) {
  if (word.size() != 2) return false;
  for (const CommandEntry& row : table) {
    if (row.group == word) return true;
  }
  return false;
}

quon::intrusive_ptr<remote_actions::IParser> FindCommandParser(const CommandTable& table,
                                                               quon::IServiceLocator* locator, int argc,
                                                               char** argv, CommandEntry* found) {
  std::string group;
  std::string name;
  bool help = argc <= 0;
  int rest = 0;
  char** next = argv;
  if (!help) {
    name = argv[0];
    rest = argc - 1;
    next = argv + 1;
    if (IsGroupOption(table, name)) {
      group = std::move(name);
      name.clear();
      if (rest > 0) {
        name = *next++;
        --rest;
      }
    }
    if (name == "--help") {
      name.clear();
      help = true;
      if (rest > 0 && group.empty()) {
        const std::string word = *next++;
        --rest;
        if (IsGroupOption(table, word)) group = word;
      }
    } else {
      name = NormaliseName(name);
    }
  }

  const std::vector<const CommandEntry*> candidates = Candidates(table, group, name);
  if (candidates.size() == 1 && !help) {
    const CommandEntry& row = *candidates.front();
    if (found) *found = CommandEntry{row.group, row.groupRequired, row.name, row.usage, row.helpMessage, {}};
    // The parser only reads the words; the cast gives them the parser interface's type.
    return row.creator(locator, rest, const_cast<const char**>(next));
  }
  if (candidates.empty() && !help) throw remote_actions::CommandNotSupportedException(name);
  if (help) throw remote_actions::CommandHelpException(HelpListing(candidates));
  throw remote_actions::AmbiguousSyntaxException(AmbiguityListing(candidates));
}

}  // namespace vesk::control
