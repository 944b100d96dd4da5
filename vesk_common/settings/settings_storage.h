// Settings trees: making them, filling one from a settings structure, merging one into another,
// and the item names under which sequence elements are kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/serialization/any_struct.h"
#include "quon/storage/io.h"
#include "quon/storage/storage.h"
#include "quon/strings/string.h"

namespace vesk::tools {

// A tree from the locator's storage factory; the factory's absence is returned as the locator's result.
result_t CreateStorage(quon::IServiceLocator* locator, quon::IIO* stream, std::uint8_t flags,
                       const char* rootName, quon::IStorage** storage);

// A new tree named "root" holding `settings` as the serializer writes it.
// Throws quon::CheckResultFailedException on any failure.
quon::objptr_t<quon::IStorage> SettingsToStorage(quon::IServiceLocator* locator,
                                                 const quon::any_struct_t& settings);

// "item_" followed by a whole signed 32-bit decimal number.
bool IsItemName(const std::string& name);

// The number of an item name; none for any other name.
std::optional<std::int32_t> ItemNumber(std::string_view name);

// The name the merge gives the item of `number`: "item_" and at least four digits.
std::string ItemNameOf(std::int64_t number);

// The item name after `greatest`; the first item name ("item_0000") when there is none to follow.
std::string NextItemName(const std::string& greatest);

// Merges `source`'s values and children into `target`. Existing names are overwritten; items the
// target lacks are appended in the order of their numbers after the target's greatest item by number.
// Throws quon::CheckResultFailedException.
void MergeNode(quon::IStorage* source, quon::IStorage* target);

// The node's own name; the result of the last storage call.
result_t GetNodeName(quon::IStorage* node, quon::types::string8_t& name);

// The name of the value or child at `index`; empty when it cannot be read.
std::string StorageValueName(quon::IStorage* node, std::uint32_t index);
std::string StorageChildName(quon::IStorage* node, std::uint32_t index);

}  // namespace vesk::tools
