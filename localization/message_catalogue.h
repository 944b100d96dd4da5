// The message catalogue: every user-visible message by identifier, with its symbolic name and the
// texts of the language in force.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "quon/messages/tr_message.h"

namespace vesk::localization {

struct MessageEntry {
  Msg id = 0;
  std::string name;                // key of the entry's translation in a resource file
  std::vector<std::string> forms;  // one per plural form, form 0 first; never empty
};

// One line of the built-in English list.
struct BuiltinMessage {
  Msg id;
  const char* name;
  const char* text;
};

// Identifiers are dense small numbers, so each is its own hash.
struct MessageIdHash {
  std::size_t operator()(Msg id) const noexcept { return id; }
};

using MessageCatalogue = std::unordered_map<Msg, MessageEntry, MessageIdHash>;

// The built-in list in ascending identifier order.
std::span<const BuiltinMessage> BuiltinMessages();

// A table of `list`, each entry with its single text; of a repeated identifier the first entry holds.
MessageCatalogue BuildCatalogue(std::span<const BuiltinMessage> list);

// The table in force: the built-in English texts until a resource is loaded over it. Built on first
// use, so that any static initialiser that translates already finds the texts.
MessageCatalogue& ActiveCatalogue();

// The active entry with `id`, or null.
const MessageEntry* FindMessage(Msg id);

// The built-in text of `id` while no resource has been loaded over the table, which is then the only
// text `id` has; null once one has been, or when `id` has no message.
const char* FindBuiltinTextInForce(Msg id);

}  // namespace vesk::localization
