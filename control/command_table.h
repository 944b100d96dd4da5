// The command table of velt-control and the lookup that turns the first command-line words into the
// parser object of one command, or into help, an ambiguity listing or an unknown-command error.
#pragma once

#include <string>
#include <vector>

#include "control/parser/parser_objects.h"
#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/messages/tr_message.h"

namespace vesk::control {

struct CommandEntry {
  std::string group;           // two characters, "-A" ... "-W"
  bool groupRequired = false;  // listed without brackets; the lookup does not enforce it
  std::string name;            // long name with its leading "--"
  std::string usage;           // shown in ambiguity listings only
  Msg helpMessage = 0;
  ParserCreator creator;
  WordBounds words;  // checked once the creator has made the parser object, unless the parser counts
};

using CommandTable = std::vector<CommandEntry>;

// Replaces the content of `table` with every command, in help order.
void BuildCommandTable(CommandTable& table);

// True for a two-character word that is the group of some row.
bool IsGroupOption(const CommandTable& table, const std::string& word);

// The parser object of the one row that the words select; that row, without its creator, is copied
// into `found` when it is not null. A word count outside the row's bounds is an InvalidSyntaxException
// after the parser object was made, where the row's parser does not count for itself. Throws
// CommandHelpException, AmbiguousSyntaxException or CommandNotSupportedException, and whatever the row's
// creator throws.
quon::intrusive_ptr<remote_actions::IParser> FindCommandParser(const CommandTable& table,
                                                               quon::IServiceLocator* locator, int argc,
                                                               char** argv, CommandEntry* found);

}  // namespace vesk::control
