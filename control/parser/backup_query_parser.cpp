// Parser of the backup query (-B --query): at most one filter word, "-n <limit>" once and "--json".
#include <string>
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/query_words.h"
#include "localization/message_format.h"
#include "remote_actions/backup_query.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

struct BackupQueryWords {
  std::string filter;
  std::string limit;
  QueryFilter query;
  bool json = false;
};

// Any word beginning with "-n" selects the limit option; what follows the "-n" is not looked at.
void TakeLimit(int argc, const char** argv, int& index, BackupQueryWords& words) {
  if (!words.limit.empty()) {
    throw remote_actions::InvalidSyntaxException(FormatMessage(msg::OneArgumentAllowed1, 0, "-n"));
  }
  if (!tools::GetNextArgValue(argc, argv, index, words.limit)) ThrowMissingValue("-n");
  words.query.limit = ParseLimitWord(words.limit);
}

BackupQueryWords ScanBackupQueryWords(int argc, const char** argv) {
  BackupQueryWords words;
  for (int index = 0; index < argc; ++index) {
    const std::string word = argv[index];
    if (word == "--json") {
      words.json = true;
    } else if (word.empty() || word.front() != '-') {
      if (!words.filter.empty()) ThrowUnknownArgument(word);
      words.filter = word;
    } else if (word.starts_with("-n")) {
      TakeLimit(argc, argv, index, words);
    } else {
      ThrowUnknownArgument(word);
    }
  }
  return words;
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::BackupQuery>::Parse() const {
  BackupQueryWords words = ScanBackupQueryWords(argc, argv);
  ParseBackupFilter(GetServiceLocator(), words.filter, words.query);
  return remote_actions::MakeBackupQueryAction(GetServiceLocator(), std::move(words.query), words.json);
}

}  // namespace vesk::control
