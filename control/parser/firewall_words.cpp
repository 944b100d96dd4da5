// The option scan and value handlers of the firewall parsers.
#include "control/parser/firewall_words.h"

#include <limits>

#include "control/parser/parser_helpers.h"
#include "control/parser/query_words.h"
#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

[[noreturn]] void ThrowWrongOption(const std::string& word) {
  throw remote_actions::InvalidSyntaxException(FormatMessage(msg::WrongOption1, 0, word));
}

}  // namespace

FirewallHandlers::value_type TextOption(const std::string& option, std::string& target) {
  return {option, [&option, &target](const std::string& value) {
            if (!target.empty()) ThrowOptionIsAlreadySet(option.c_str());
            target = value;
          }};
}

FirewallHandlers::value_type IndexOption(const std::string& option, IndexTarget& target) {
  return {option, [&option, &target](const std::string& value) { ParseIndexOption(option, value, target); }};
}

// The number is refused in any other form before conversion, so a '-' in front cannot wrap around.
void ParseIndexOption(const std::string& option, const std::string& value, IndexTarget& target) {
  if (target) ThrowOptionIsAlreadySet(option.c_str());
  const std::optional<std::uint64_t> number =
      ParseUnsignedDecimal(TrimBlanks(value), std::numeric_limits<std::uint32_t>::max());
  if (!number) {
    throw remote_actions::InvalidSyntaxException(
        FormatMessage(msg::InvalidValueForNumericOption2, 0, value, option));
  }
  target = static_cast<std::uint32_t>(*number);
}

void ScanFirewallOptions(int argc, const char** argv, int first, const FirewallHandlers& handlers) {
  for (int index = first; index < argc; ++index) {
    const std::string word = argv[index];
    if (!IsOptionWord(argv[index])) ThrowUnknownArgument(word);
    const auto handler = handlers.find(word);
    if (handler == handlers.end()) ThrowWrongOption(word);
    std::string value;
    if (!tools::GetNextArgValue(argc, argv, index, value)) ThrowMissingValue(word.c_str());
    handler->second(value);
  }
}

}  // namespace vesk::control
