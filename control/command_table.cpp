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
                        const char* usage, Msg helpMessage, ParserCreator&& creator, WordBounds words) {
  table.push_back(CommandEntry{group, groupRequired, name, usage, helpMessage, std::move(creator), words});
}

// The class id is a template argument, so each table row gets a creator for its own parser type;
// the parser object itself is made only once the row has been selected.
template <std::uint32_t CLSID>
ParserCreator Parser() {
  return helper::Create<ParserT<CLSID>>();
}

// "--" in front of a bare name, one more '-' in front of a single-dash one.
std::string NormaliseName(const std::string& name) {
  if (name.empty() || name.starts_with("--")) return name;
  // Both "scan" and "-scan" become "--scan". An empty name was returned unchanged above and so
  // still matches every row as a prefix.
  return (name.front() == '-' ? "-" : "--") + name;
}

// An empty group or name does not narrow the search. The pointers lead into `table`, which must
// not change while they are in use.
std::vector<const CommandEntry*> Candidates(const CommandTable& table, const std::string& group,
                                            const std::string& name) {
  std::vector<const CommandEntry*> candidates;
  for (const CommandEntry& row : table) {
    // A full name gets no preference over longer ones: if one row's name begins with another's,
    // the shorter word selects both unless the group separates them.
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
    // A group that may be left out is shown in brackets, as in "[-A] --name usage".
    text += row->groupRequired ? row->group : "[" + row->group + "]";
    text += " " + row->name + " " + row->usage + "\n";
  }
  return text;
}

}  // namespace

void BuildCommandTable(CommandTable& table) {
  // Clearing first lets the function be called again without doubling the rows.
  table.clear();
  table.reserve(kCommandCount);
// VELT_COMMANDS applies this macro to each command, so the order of that list is the order of the
// table and of the help text.
#define VELT_COMMAND_ROW(identifier, value, group, required, name, usage, help, fewest, most, counter) \
  AppendCommandEntry(table, group, required, name, usage, msg::help, Parser<clsid::identifier>(),      \
                     WordBounds{fewest, most, WordCounter::counter});
  VELT_COMMANDS(VELT_COMMAND_ROW)
#undef VELT_COMMAND_ROW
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
  // `argv` starts at the first word after the program's name; no words at all is treated as a
  // request for help.
  bool help = argc <= 0;
  int rest = 0;
  char** next = argv;
  if (!help) {
    name = argv[0];
    rest = argc - 1;
    next = argv + 1;
    if (IsGroupOption(table, name)) {
      group = std::move(name);
      // A moved-from string has no specified content. When the group is the only word, the name
      // must be truly empty to select all rows of that group.
      name.clear();
      if (rest > 0) {
        name = *next++;
        --rest;
      }
    }
    // Tested before the name is normalised and matched, so it never acts as a command prefix. "-A
    // --help" and "--help -A" give the same listing; a word after "--help" that is no group is
    // dropped and everything is listed.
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
  // With help asked for, even a single match is listed and not run.
  if (candidates.size() == 1 && !help) {
    const CommandEntry& row = *candidates.front();
    // Filled in before the parser is made, so the caller knows the row even when making the parser
    // or checking the word count throws.
    if (found) {
      *found =
          CommandEntry{row.group, row.groupRequired, row.name, row.usage, row.helpMessage, {}, row.words};
    }
    // The parser only reads the words; the cast gives them the parser interface's type.
    return CreateCommandParser(row.creator, row.words, locator, rest, const_cast<const char**>(next));
  }
  // The message carries the normalised name, "--scan" for a typed "scan". Past this check and the
  // next, at least two candidates remain.
  if (candidates.empty() && !help) throw remote_actions::CommandNotSupportedException(name);
  if (help) throw remote_actions::CommandHelpException(HelpListing(candidates));
  throw remote_actions::AmbiguousSyntaxException(AmbiguityListing(candidates));
}

}  // namespace vesk::control
