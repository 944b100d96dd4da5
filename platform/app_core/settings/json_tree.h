// The JSON form of settings storage trees: objects for structure nodes, arrays for sequence nodes (a
// node whose "unique_id" is the empty kind), JSON booleans, numbers and strings for values.
#pragma once

#include <string>

#include "platform/app_core/settings/storage_tree.h"
#include "quon/storage/io.h"

namespace platform::settings {

std::string TreeToJsonText(const StorageNode& root);
// Fills `root` from a JSON object text; throws std::invalid_argument for any other text.
void JsonTextToTree(const std::string& text, StorageNode& root);

// The stream's whole content, read from its start.
result_t ReadStreamText(quon::IIO* stream, std::string& text);
// Replaces the stream's content with `text`.
result_t WriteStreamText(quon::IIO* stream, const std::string& text);

}  // namespace platform::settings
