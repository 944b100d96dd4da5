// Building translatable messages.
#include "quon/messages/tr_message.h"

namespace vesk {

// Appends a text to a message by way of its argument list, where emplace_back builds the argument
// in place.
void AddMessageArgument(TrMessageArguments& arguments, const string8_t& text) {
  arguments.emplace_back(text);
}

void AddMessageArgument(TrMessage& message, const string8_t& text) {
  AddMessageArgument(message.arguments, text);
}

}  // namespace vesk
