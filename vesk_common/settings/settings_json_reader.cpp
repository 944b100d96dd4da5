// The JSON settings reader: a parsed tree flattened to dotted keys, one item per scalar member.
#include "vesk_common/settings/settings_json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <string_view>

#include <json/reader.h>

#include "quon/base/objptr.h"
#include "quon/trace/trace_record.h"
#include "vesk_common/settings/settings_reader_trace.h"
#include "vesk_common/tools/file_operations.h"

namespace vesk::tools::json {

namespace {

constexpr std::string_view kHiddenPrefix = "nodisplay_";

// Texts of the tree may hold NUL characters; the list keeps each only up to the first.
std::string_view UpToNul(const std::string& text) {
  return std::string_view(text.data(), std::min(text.find('\0'), text.size()));
}

bool IsDigitsOnly(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Array indices and numeric member names become item_NNNN, so that they sort and read as list items.
std::string KeyComponent(const std::string& keyText) {
  if (!IsDigitsOnly(keyText)) return keyText;
  const int number = std::stoi(keyText);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "item_%04d", number);
  return buffer;
}

std::string KeyText(const Json::Value::const_iterator& member, const Json::Value& node) {
  if (node.isArray()) return std::to_string(member.index());
  return member.name();
}

std::string ItemKey(const JsonPathComponents& path, int depth, const std::string& component) {
  std::string key;
  for (int level = 0; level < depth; ++level) {
    if (const auto found = path.find(level); found != path.end()) key += found->second;
    key += '.';
  }
  key += component;
  return key;
}

// The library's own text of a whole-valued real gains ".0" (1e2 gives 100.0); a setting text is the
// plain %.17g form, whatever the locale.
std::string ValueText(const Json::Value& value) {
  if (value.type() != Json::realValue) return value.asString();
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value.asDouble(), std::chars_format::general, 17);
  return std::string(buffer, end.ptr);
}

bool HasMembers(const Json::Value& value) { return (value.isArray() || value.isObject()) && !value.empty(); }

// The whole document, or false when the file holds no valid JSON.
bool ParseFile(const vesk::NativePath& path, Json::Value& root) {
  std::string document;
  // A read error part-way must not leave a shorter document that still parses.
  if (QUON_FAILED(vesk::tools::ReadWholeFile(quon::types::string8_t(path.data(), path.size()), document)))
    return false;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return reader->parse(document.data(), document.data() + document.size(), &root, &errors);
}

}  // namespace

result_t LoadChangeListJson(quon::IServiceLocator* locator, const vesk::NativePath& path,
                            vesk::settings::SettingsChangeList& list) {
  const quon::objptr_t<quon::ITracer> tracer = vesk::tools::detail::LocatorTracer(locator);
  vesk::tools::detail::TraceText(
      tracer.Get(), quon::traceLevelDetail,
      "result_t vesk::tools::json::LoadChangeListJson(quon::IServiceLocator*, const vesk::NativePath&, "
      "vesk::settings::SettingsChangeList&)");
  list.ReplaceNested = true;
  try {
    Json::Value root;
    if (!ParseFile(path, root)) {
      vesk::tools::detail::TraceText(tracer.Get(), quon::traceLevelError, "Invalid json file " + path);
      return quon::eFail;
    }
    FlattenJsonToChangeList(root, JsonPathComponents(), list, 0);
  } catch (const std::exception& e) {
    vesk::tools::detail::TraceCannotRead(tracer.Get(), path, e.what());
    return quon::eFail;
  }
  return quon::sOk;
}

void FlattenJsonToChangeList(const Json::Value& node, JsonPathComponents path,
                             vesk::settings::SettingsChangeList& list, int depth) {
  if (!node.isArray() && !node.isObject()) return;
  for (auto member = node.begin(); member != node.end(); ++member) {
    const std::string keyText = KeyText(member, node);
    const std::string component = KeyComponent(keyText);
    const Json::Value& value = *member;
    if (HasMembers(value)) {
      path[depth] = component;
      FlattenJsonToChangeList(value, path, list, depth + 1);
      continue;
    }
    // An empty list or structure adds nothing: the list describes the nested settings completely,
    // so what it leaves out stays empty.
    if (value.isNull() || value.isArray() || value.isObject() || keyText.starts_with(kHiddenPrefix)) continue;
    const std::string key = ItemKey(path, depth, component);
    const std::string text = ValueText(value);
    list.Append(UpToNul(key), UpToNul(text));
  }
}

}  // namespace vesk::tools::json
