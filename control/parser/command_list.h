// Every command of velt-control, one row each: the parser identifiers, the parser declarations, the
// command table and the word-count check all derive from this list.
#pragma once

#include <cstdint>
#include <limits>

// VELT_COMMAND(identifier, parser class identifier, group, group required, long name, usage,
//              help message, fewest words, most words, who counts the words)
// Rows are in table order, which is the order of help output and of ambiguity listings. The lookup
// counts the words of a command unless its parser must trace before it counts them ("Parser").
#define VELT_COMMANDS(VELT_COMMAND)                                                                          \
  VELT_COMMAND(GetAppList, 0x5105f293, "-A", false, "--get-app-list", "", GetAppListHelp, 0, 1, Lookup)      \
  VELT_COMMAND(GetCategories, 0x656809a9, "-A", false, "--get-categories", "", GetCategoriesHelp, 0, 1,      \
               Lookup)                                                                                       \
  VELT_COMMAND(MassRemove, 0x5c457aec, "-B", false, "--mass-remove", "[--query <filter>]", MassRemoveHelp,   \
               0, 2, Parser)                                                                                 \
  VELT_COMMAND(BackupQuery, 0xae4cba6d, "-B", true, "--query", "[<filter>] [-n <limit>]", BackupQueryHelp,   \
               0, kAnyWords, Lookup)                                                                         \
  VELT_COMMAND(Restore, 0x72ea94a9, "-B", true, "--restore", "<object-ID> [--file <path to restore>]",       \
               RestoreHelp, 1, 3, Lookup)                                                                    \
  VELT_COMMAND(GetDeviceList, 0x81d93ebb, "-D", false, "--get-device-list", "", GetDeviceListHelp, 0, 1,     \
               Lookup)                                                                                       \
  VELT_COMMAND(EventQuery, 0x77b231cc, "-E", true, "--query", "[<filter>]", EventQueryHelp, 0, kAnyWords,    \
               Lookup)                                                                                       \
  VELT_COMMAND(FirewallAddRule, 0x5463b2b7, "-F", false, "--add-rule",                                       \
               "[--name <string>] [--action <action>] [--protocol <proto>] [--direction <dir>] "             \
               "[--remote <remote>] [--local <local>] [--at <index>]",                                       \
               FirewallAddRuleHelp, 0, kAnyWords, Lookup)                                                    \
  VELT_COMMAND(FirewallDelRule, 0x682aac8e, "-F", false, "--del-rule",                                       \
               "[--name <string>] [--index <index>]", FirewallDelRuleHelp, 0, kAnyWords, Lookup)             \
  VELT_COMMAND(FirewallMoveRule, 0x1012c144, "-F", false, "--move-rule",                                     \
               "[--name <string>] [--index <index>] [--at <index>]", FirewallMoveRuleHelp, 0, kAnyWords,     \
               Lookup)                                                                                       \
  VELT_COMMAND(FirewallAddZone, 0x3c7f3dd1, "-F", false, "--add-zone",                                       \
               "--zone <zone> [--address <address>] ", FirewallAddZoneHelp, 1, kAnyWords, Parser)            \
  VELT_COMMAND(FirewallDelZone, 0x003623e8, "-F", false, "--del-zone",                                       \
               "--zone <zone> [--address <address>] [--index <index>]", FirewallDelZoneHelp, 1, kAnyWords,   \
               Parser)                                                                                       \
  VELT_COMMAND(FirewallQuery, 0x939d0d3b, "-F", true, "--query", "", FirewallQueryHelp, 0, kAnyWords,        \
               Lookup)                                                                                       \
  VELT_COMMAND(GetBlockedHosts, 0x3021680f, "-H", false, "--get-blocked-hosts", "", GetBlockedHostsHelp, 0,  \
               0, Lookup)                                                                                    \
  VELT_COMMAND(AllowHosts, 0xdc42ed7a, "-H", false, "--allow-hosts", "", AllowHostsHelp, 1, kAnyWords,       \
               Lookup)                                                                                       \
  VELT_COMMAND(InstallMdrBlob, 0x172d7f66, "-L", false, "--load-mdr-blob", "<file>", InstallMdrBlobHelp, 1,  \
               1, Lookup)                                                                                    \
  VELT_COMMAND(RevokeMdrBlob, 0x39bfa806, "-L", false, "--remove-mdr-blob", "", RevokeMdrBlobHelp, 0, 0,     \
               Lookup)                                                                                       \
  VELT_COMMAND(NetworkQuery, 0x932cbae9, "-N", true, "--query", "[auto|qm|user]",                            \
               NetworkQueryAutoQmUserHelp, 0, 1, Lookup)                                                     \
  VELT_COMMAND(NetworkClearWebAuto, 0x6e7edff3, "-N", true, "--clear-web-auto-excluded", "",                 \
               NetworkClearWebAutoExcludedHelp, 0, 0, Lookup)                                                \
  VELT_COMMAND(CreateTask, 0xd004647b, "-T", false, "--create-task",                                         \
               "<task name> --type <task type> [--file <file>]", CreateTaskHelp, 3, kAnyWords, Parser)       \
  VELT_COMMAND(AppInfo, 0xa089df04, "-S", false, "--app-info", "", AppInfoHelp, 0, 1, Parser)                \
  VELT_COMMAND(OmsInfo, 0x513a59a7, "-S", false, "--omsinfo", "<path>", OmsInfoHelp, 2, 2, Parser)           \
  VELT_COMMAND(DeleteTask, 0x9c71998d, "-T", false, "--delete-task", "<task id or name>", DeleteTaskHelp, 1, \
               1, Lookup)                                                                                    \
  VELT_COMMAND(ExportSettings, 0x3d49e83e, "-T", false, "--export-settings", "[--file <file>]",              \
               ExportSettingsHelp, 0, 3, Parser)                                                             \
  VELT_COMMAND(GetAppSettings, 0xba1d68ed, "-T", false, "--get-app-settings", "", GetAppSettingsHelp, 0, 4,  \
               Parser)                                                                                       \
  VELT_COMMAND(GetContainerSettings, 0x0961bb3d, "-C", false, "--get-container-settings", "",                \
               GetContainerSettingsHelp, 0, 4, Parser)                                                       \
  VELT_COMMAND(GetNetSettings, 0x6a9dddd3, "-N", false, "--get-net-settings", "", GetNetSettingsHelp, 0, 4,  \
               Parser)                                                                                       \
  VELT_COMMAND(GetTaskList, 0xbab84ced, "-T", false, "--get-task-list", "", GetTaskListHelp, 0, 1, Lookup)   \
  VELT_COMMAND(GetTaskState, 0x68c90628, "-T", false, "--get-task-state", "<task id or name>",               \
               GetTaskStateHelp, 1, 1, Lookup)                                                               \
  VELT_COMMAND(GetSettings, 0xa619f13b, "-T", false, "--get-settings", "<task id or name> [--file <file>]",  \
               GetSettingsHelp, 1, kAnyWords, Parser)                                                        \
  VELT_COMMAND(ImportSettings, 0xc3b76365, "-T", false, "--import-settings", "<--file file>",                \
               ImportSettingsHelp, 0, 3, Parser)                                                             \
  VELT_COMMAND(InstallUpdate, 0x12a4d65e, "-T", false, "--update-application", "", InstallUpdateHelp, 0, 0,  \
               Lookup)                                                                                       \
  VELT_COMMAND(SetSettings, 0xc2404f89, "-T", false, "--set-settings",                                       \
               "<task id or name> <--file <file> | --add-path <path> | --del-path <path> | "                 \
               "--add-exclusion <exclusion> | --del-exclusion <exclusion> | <key>=<value>...>",              \
               SetSettingsHelp, 2, kAnyWords, Parser)                                                        \
  VELT_COMMAND(SetAppSettings, 0x14362891, "-T", false, "--set-app-settings",                                \
               "<--file <file> | <key>=<value>...>", SetAppSettingsHelp, 0, kAnyWords, Lookup)               \
  VELT_COMMAND(SetContainerSettings, 0x89a7769b, "-C", false, "--set-container-settings",                    \
               "<--file <file> | <key>=<value>...>", SetContainerSettingsHelp, 0, kAnyWords, Lookup)         \
  VELT_COMMAND(SetNetSettings, 0xc4b69daf, "-N", false, "--set-net-settings",                                \
               "<--file <file> | <key>=<value>...>", SetNetSettingsHelp, 0, kAnyWords, Lookup)               \
  VELT_COMMAND(StartTask, 0xcb6631b8, "-T", false, "--start-task", "<task id or name> [--progress] [-W]",    \
               StartTaskHelp, 1, 3, Lookup)                                                                  \
  VELT_COMMAND(StopTask, 0xd6388887, "-T", false, "--stop-task", "<task id or name> [-W]", StopTaskHelp, 1,  \
               2, Lookup)                                                                                    \
  VELT_COMMAND(SuspendTask, 0xa8cec979, "-T", false, "--suspend-task", "<task id or name>", SuspendTaskHelp, \
               1, 1, Lookup)                                                                                 \
  VELT_COMMAND(ResumeTask, 0x3c5737da, "-T", false, "--resume-task", "<task id or name>", ResumeTaskHelp, 1, \
               1, Lookup)                                                                                    \
  VELT_COMMAND(WaitEvents, 0x8a344276, "-W", true, "--query", "[<filter>]", WaitEventsHelp, 0, kAnyWords,    \
               Lookup)                                                                                       \
  VELT_COMMAND(GetSchedule, 0xe299772e, "-T", false, "--get-schedule", "<task id or name> [--file <file>]",  \
               GetScheduleHelp, 1, kAnyWords, Parser)                                                        \
  VELT_COMMAND(SetSchedule, 0x86c0c99c, "-T", false, "--set-schedule",                                       \
               "<task id or name> <--file <file> | <key>=<value>...>", SetScheduleHelp, 2, kAnyWords,        \
               Parser)                                                                                       \
  VELT_COMMAND(ScanContainer, 0xb61cf054, "-T", false, "--scan-container", "<container|image[:tag]>",        \
               ScanContainerHelp, 1, 1, Lookup)                                                              \
  VELT_COMMAND(ScanFile, 0x67dabfc1, "-T", false, "--scan-file", "<path>... [--action <action>]",            \
               ScanFileHelp, 1, kAnyWords, Parser)                                                           \
  VELT_COMMAND(GetUserList, 0xc5720c58, "-U", false, "--get-user-list", "", GetUserListHelp, 0, 0, Lookup)   \
  VELT_COMMAND(GrantRole, 0xc4d0d350, "-U", false, "--grant-role", "<role> <user>", GrantRoleHelp, 2, 2,     \
               Lookup)                                                                                       \
  VELT_COMMAND(RevokeRole, 0xe9e9cfa4, "-U", false, "--revoke-role", "<role> <user>", RevokeRoleHelp, 2, 2,  \
               Lookup)

namespace vesk::control {

// Upper bound of commands that take any number of words. As the largest int, it can never be
// exceeded by a word count held in an int; adding to it would overflow, so compare against it
// directly. The rows of VELT_COMMANDS use this name before it is declared, which works because
// macro text is only looked up where it is expanded. Code that expands the `most` column must
// therefore come after this line and be able to see the name.
inline constexpr int kAnyWords = std::numeric_limits<int>::max();

// The last column of a row must be spelled exactly like one of these enumerators, since
// WordBoundsOf puts it behind WordCounter::. A parser marked Parser has to call CheckWordCount
// itself, as the one for AppInfo does right after tracing its signature. One marked Lookup, such
// as BackupQuery, relies on the count having been checked before Parse runs. Changing the mark of
// a row therefore also means changing its parser.
enum class WordCounter { Lookup, Parser };

// How many words may follow a command's name, and who counts them.
struct WordBounds {
  // Both bounds are inclusive, and an option and its value count as separate words: Restore allows
  // 1 to 3, for the object ID alone or followed by --file and a path. GrantRole has 2 and 2,
  // exactly a role and a user. Parsers may depend on the lower bound: the one for AllowHosts only
  // loops over its words, so with a bound of 0 it would build its action from an empty host list.
  int fewest = 0;
  // kAnyWords does not mean that a command accepts every combination of words, only that the count
  // sets no limit. BackupQuery has it because --json may be repeated, yet its parser still refuses
  // a second filter word and a second -n. A row with 0 and 0, such as GetUserList, allows no word
  // at all.
  int most = kAnyWords;
  // The members are filled by position in WordBoundsOf, in the order fewest, most, counter. Since
  // the first two are both ints, swapping them would still compile and silently turn the bounds of
  // Restore into 3 and 1.
  WordCounter counter = WordCounter::Lookup;
};

// Turns each row into "+1" and ignores all columns after the identifier. Being variadic, it keeps
// working when a column is added to the table, unlike VELT_COMMAND_BOUNDS below, which names all
// ten. It is undefined right after use, so the helper does not leak into files that include this
// header.
#define VELT_COMMAND_COUNT(identifier, ...) +1
// Expands to 0 +1 +1 and so on, one term per row, which gives 48 for the present table. The
// leading 0 keeps the expression valid even for an empty list. The value is a compile-time
// constant, so it can size an array, and it follows the table without being edited when a row is
// added or removed.
inline constexpr int kCommandCount = 0 VELT_COMMANDS(VELT_COMMAND_COUNT);
#undef VELT_COMMAND_COUNT

// The bounds of the command whose parser has the class identifier `parser`.
constexpr WordBounds WordBoundsOf(std::uint32_t parser) {
// Makes one if statement per row. The parameters must match the columns of VELT_COMMANDS in number
// and order, so a new column has to be added here as well. Only the class identifier, the two
// bounds and the counter are used; the other columns are dropped, so the help names need not be
// visible here. In WordCounter::counter the part after the colons is the macro parameter: a row
// ending in Parser yields WordCounter::Parser.
#define VELT_COMMAND_BOUNDS(identifier, value, group, required, name, usage, help, fewest, most, counter) \
  if (parser == (value)) return WordBounds{fewest, most, WordCounter::counter};
  // The rows become a chain of comparisons tried in table order. For 0x72ea94a9, the identifier of
  // Restore, the first four tests fail and the fifth returns 1, 3 and Lookup. Identifiers must be
  // unique: if two rows shared one, the later row's bounds would never be returned. An identifier
  // that is in no row falls through to the default below, which is 0 to kAnyWords counted by the
  // lookup, so a parser without a row gets no limit and no error.
  VELT_COMMANDS(VELT_COMMAND_BOUNDS)
#undef VELT_COMMAND_BOUNDS
  return WordBounds{};
}

}  // namespace vesk::control
