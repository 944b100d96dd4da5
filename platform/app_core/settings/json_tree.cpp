// Settings storage trees written as JSON text and read back from it.
#include "platform/app_core/settings/json_tree.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/app_core/settings/value_text.h"
#include "quon/result/codes.h"

namespace platform::settings {
namespace {

namespace kind = quon::variant_kind;

constexpr const char* kTypeIdName = "unique_id";

bool IsSequenceNode(const StorageNode& node) {
  for (const auto& [name, value] : node.Values())
    if (name == kTypeIdName) return value.Kind() == kind::Empty;
  return false;
}

Json::Value ValueToJson(const quon::Variant& value) {
  switch (value.Kind()) {
    case kind::Bool:
      return Json::Value(*value.GetIf<kind::Bool>());
    case kind::Byte:
      return Json::Value(Json::UInt64(*value.GetIf<kind::Byte>()));
    case kind::Int8:
      return Json::Value(Json::Int64(*value.GetIf<kind::Int8>()));
    case kind::Int16:
      return Json::Value(Json::Int64(*value.GetIf<kind::Int16>()));
    case kind::Int32:
      return Json::Value(Json::Int64(*value.GetIf<kind::Int32>()));
    case kind::Int64:
      return Json::Value(Json::Int64(*value.GetIf<kind::Int64>()));
    case kind::UInt8:
      return Json::Value(Json::UInt64(*value.GetIf<kind::UInt8>()));
    case kind::UInt16:
      return Json::Value(Json::UInt64(*value.GetIf<kind::UInt16>()));
    case kind::UInt32:
      return Json::Value(Json::UInt64(*value.GetIf<kind::UInt32>()));
    case kind::UInt64:
      return Json::Value(Json::UInt64(*value.GetIf<kind::UInt64>()));
    case kind::Qword:
      return Json::Value(Json::UInt64(*value.GetIf<kind::Qword>()));
    case kind::DateTime:
      return Json::Value(Json::Int64(value.GetIf<kind::DateTime>()->count));
    case kind::String8:
    case kind::String16:
      return Json::Value(ValueText(value));
    default:
      return Json::Value(Json::nullValue);
  }
}

Json::Value NodeToJson(const StorageNode& node) {
  if (IsSequenceNode(node)) {
    Json::Value items(Json::arrayValue);
    for (const auto& [name, value] : node.Values())
      if (name != kTypeIdName) items.append(ValueToJson(value));
    for (const auto& [name, child] : node.Children()) items.append(NodeToJson(*child));
    return items;
  }
  Json::Value object(Json::objectValue);
  for (const auto& [name, value] : node.Values()) object[name] = ValueToJson(value);
  for (const auto& [name, child] : node.Children()) object[name] = NodeToJson(*child);
  return object;
}

quon::Variant JsonToValue(const Json::Value& value) {
  if (value.isBool()) return quon::Variant::Make<kind::Bool>(value.asBool());
  if (value.isUInt()) return quon::Variant::Make<kind::UInt32>(value.asUInt());
  if (value.isInt()) return quon::Variant::Make<kind::Int32>(value.asInt());
  if (value.isUInt64()) return quon::Variant::Make<kind::UInt64>(value.asUInt64());
  if (value.isInt64()) return quon::Variant::Make<kind::Int64>(value.asInt64());
  if (value.isNull()) return quon::Variant();
  return quon::Variant::Make<kind::String8>(quon::types::string8_t(value.asString()));
}

std::string ItemName(Json::ArrayIndex index) {
  char name[24];
  std::snprintf(name, sizeof name, "item_%04u", index);
  return name;
}

void FillNode(const Json::Value& json, StorageNode& node);

void FillMember(const std::string& name, const Json::Value& member, StorageNode& node) {
  if (member.isObject() || member.isArray())
    FillNode(member, node.Child(name));
  else
    node.SetValue(name, JsonToValue(member));
}

void FillNode(const Json::Value& json, StorageNode& node) {
  if (json.isArray()) {
    node.SetValue(kTypeIdName, quon::Variant());
    for (Json::ArrayIndex index = 0; index < json.size(); ++index)
      FillMember(ItemName(index), json[index], node);
    return;
  }
  for (const std::string& name : json.getMemberNames()) FillMember(name, json[name], node);
}

}  // namespace

std::string TreeToJsonText(const StorageNode& root) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  return Json::writeString(builder, NodeToJson(root)) + "\n";
}

void JsonTextToTree(const std::string& text, StorageNode& root) {
  Json::CharReaderBuilder builder;
  builder["failIfExtra"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value json;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &json, &errors))
    throw std::invalid_argument("not a JSON text: " + errors);
  if (!json.isObject()) throw std::invalid_argument("not a JSON object");
  FillNode(json, root);
}

result_t ReadStreamText(quon::IIO* stream, std::string& text) {
  std::uint64_t size = 0;
  result_t result = stream->GetSize(&size);
  if (QUON_SUCCEEDED(result)) result = stream->Seek(quon::io_origin::Begin, 0, nullptr);
  if (QUON_FAILED(result)) return result;
  std::string content;
  char buffer[4096];
  std::uint32_t count = 0;
  do {
    result = stream->Read(buffer, sizeof buffer, &count);
    if (QUON_FAILED(result)) return result;
    content.append(buffer, count);
  } while (count != 0);
  text.swap(content);
  return quon::sOk;
}

result_t WriteStreamText(quon::IIO* stream, const std::string& text) {
  result_t result = stream->Seek(quon::io_origin::Begin, 0, nullptr);
  if (QUON_SUCCEEDED(result)) result = stream->SetSize(0);
  std::size_t written = 0;
  while (QUON_SUCCEEDED(result) && written < text.size()) {
    std::uint32_t count = 0;
    const std::size_t chunk = std::min<std::size_t>(text.size() - written, 1u << 20);
    result = stream->Write(text.data() + written, static_cast<std::uint32_t>(chunk), &count);
    if (QUON_SUCCEEDED(result) && count == 0) result = quon::errMediaError;
    written += count;
  }
  if (QUON_SUCCEEDED(result)) result = stream->Flush();
  return result;
}

}  // namespace platform::settings
