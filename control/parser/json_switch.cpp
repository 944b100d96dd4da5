// The JSON switch of the listing commands.
#include "control/parser/json_switch.h"

#include <string>

#include "control/parser/parser_helpers.h"

namespace vesk::control {

bool TakeJsonSwitch(int argc, const char** argv, JsonWord form) {
  if (argc == 0) return false;
  const std::string word = argv[0];
  const bool selects = form == JsonWord::Exact ? word == "--json" : IsBeginningOf(word, "--json");
  if (!selects) ThrowUnknownArgument(word);
  return true;
}

}  // namespace vesk::control
