// The JSON form of settings for display.
#include "vesk_common/settings/settings_json_writer.h"

#include <json/reader.h>
#include <json/writer.h>
#include <string>
#include <vector>

#include "quon/base/objptr.h"
#include "quon/exceptions/exceptions.h"
#include "quon/storage/memory_io.h"
#include "quon/storage/serializer.h"
#include "quon/storage/storage.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/settings/storage_filter.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::tools {

namespace {

constexpr const char* kSource = "vesk_common/settings_tools_json";

// "*" to ten stars joined by dots: every value and child at every depth passes.
std::vector<std::string> SettingsPatternsAll() {
  std::vector<std::string> patterns;
  std::string pattern = "*";
  for (int depth = 0; depth < 10; ++depth) {
    patterns.push_back(pattern);
    pattern += ".*";
  }
  return patterns;
}

void ThrowIfFailed(result_t result, int line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

std::string DisplayText(const std::string& name, const std::string& old) {
  const std::string text = vesk::types::EnumValueTextToName(name, old);
  if (name == "RunMissedStartRules") return text == "true" ? "1" : "0";
  if (text == "true") return "Yes";
  if (text == "false") return "No";
  return text;
}

void RewriteMember(const std::string& name, Json::Value& value) {
  // An empty list or structure has no text of its own and stays as it is.
  if (value.isArray() || value.isObject()) {
    RewriteSettingsJsonForDisplay(value);
    return;
  }
  const std::string old = value.asString();
  const std::string text = DisplayText(name, old);
  if (text != old) value = Json::Value(text);
}

}  // namespace

void RewriteSettingsJsonForDisplay(Json::Value& node) {
  if (node.isArray()) {
    for (Json::ArrayIndex index = 0; index < node.size(); ++index)
      RewriteMember(std::to_string(index), node[index]);
  } else if (node.isObject()) {
    for (const std::string& name : node.getMemberNames()) RewriteMember(name, node[name]);
  }
}

void RemoveHiddenJsonMembers(Json::Value& node) {
  if (node.isArray()) {
    for (Json::ArrayIndex index = 0; index < node.size(); ++index) RemoveHiddenJsonMembers(node[index]);
  } else if (node.isObject()) {
    for (const std::string& name : node.getMemberNames()) {
      if (IsHiddenSettingName(name)) {
        node.removeMember(name);
      } else if (!node[name].empty()) {
        RemoveHiddenJsonMembers(node[name]);
      }
    }
  }
}

result_t WriteSettingsJson(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                           std::ostream& out) {
  quon::types::string8_t text;
  quon::objptr_t<quon::IIO> stream;
  ThrowIfFailed(quon::memory_io::CreateMemoryIO(&text, stream.Ref()), __LINE__);

  quon::objptr_t<quon::IJsonStorageFactory> factory;
  ThrowIfFailed(quon::GetInterface(locator, factory.Ref()), __LINE__);
  quon::objptr_t<quon::IStorage> storage;
  ThrowIfFailed(factory->CreateStorage(stream.Get(), 0, 0, storage.Ref()), __LINE__);
  quon::objptr_t<quon::IStorage> filter;
  ThrowIfFailed(storage_filter::CreateStorageFilter(SettingsPatternsAll(), storage.Get(), filter.Ref()),
                __LINE__);
  quon::objptr_t<quon::IStructSerializer> serializer;
  ThrowIfFailed(quon::GetInterface(locator, serializer.Ref()), __LINE__);
  ThrowIfFailed(serializer->WriteStruct(quon::MakeStructView(settings), filter.Get(), 5, 0), __LINE__);
  ThrowIfFailed(storage->Commit(), __LINE__);

  Json::Value tree;
  if (!Json::Reader().parse(text.data(), text.data() + text.size(), tree, true))
    throw quon::CheckResultFailedException(kSource, __LINE__, quon::eFail);
  RewriteSettingsJsonForDisplay(tree);
  RemoveHiddenJsonMembers(tree);
  out << Json::StyledWriter().write(tree);
  return quon::sOk;
}

}  // namespace vesk::tools
