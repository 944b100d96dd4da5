// Applying a settings change list: the change tree built from the keys, merged into the serialised
// current settings and read back by the serializer.
#include "vesk_common/settings/settings_update.h"

#include <exception>
#include <initializer_list>
#include <ios>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/serialization/variant.h"
#include "quon/storage/serializer.h"
#include "quon/trace/trace_record.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/secret_values.h"
#include "vesk_common/settings/settings_storage.h"
#include "vesk_common/tools/arguments.h"
#include "vesk_common/tools/event_text_values.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::tools {

namespace {

constexpr const char* kSource = "vesk_common/settings_tools";
constexpr const char* kUniqueId = "unique_id";
constexpr std::string_view kInternalPrefix = "nodisplay_";

constexpr std::uint32_t kKindBase = 0x40000;
constexpr std::uint32_t kKindSequence = 0x2000;

constexpr result_t kTypeMismatch = quon::errInvalidArgument;
constexpr result_t kUpdateFailed = quon::eFail;

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

quon::objptr_t<quon::ITracer> GetTracer(quon::IServiceLocator* locator) {
  quon::objptr_t<quon::ITracer> tracer;
  if (locator && QUON_FAILED(quon::GetInterface(locator, tracer.Ref())))
    tracer = quon::objptr_t<quon::ITracer>();
  return tracer;
}

void Trace(quon::ITracer* tracer, std::uint32_t level, std::initializer_list<std::string_view> pieces) {
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, level) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  for (std::string_view piece : pieces) record.AppendText(piece);
  record.Submit();
}

// "0x" and lower-case digits; zero is "0".
std::string TypeIdText(quon::types::serid_t type) {
  std::ostringstream stream;
  stream.setf(std::ios_base::hex | std::ios_base::showbase,
              std::ios_base::basefield | std::ios_base::showbase);
  stream << type;
  return stream.str();
}

quon::types::serid_t TypeOf(const quon::any_struct_t& settings) {
  return settings.type() ? settings.type()->serid : 0;
}

void AppendMessage(ValidationMessages& messages, Msg id, std::initializer_list<std::string_view> arguments) {
  TrMessage message(id);
  for (std::string_view argument : arguments)
    AddMessageArgument(message, string8_t(argument.data(), argument.size()));
  messages.push_back(std::move(message));
}

std::string Text(const quon::types::string8_t& text) { return std::string(text.data(), text.size()); }

std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> components;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = key.find('.', start);
    components.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return components;
    start = dot + 1;
  }
}

bool IsNotFound(result_t result) {
  return result == quon::errFileNotFound || result == quon::errPathNotFound || result == quon::errNotFound;
}

quon::objptr_t<quon::IStorage> OpenOrCreateChild(quon::IStorage* node, const std::string& name) {
  quon::objptr_t<quon::IStorage> child;
  result_t result = node->FindChild(name.c_str(), child.Ref());
  if (IsNotFound(result)) result = node->OpenChild(name.c_str(), child.Ref());
  Check(result, 185);
  return child;
}

void WriteTypeId(quon::IStorage* node, std::uint32_t type, std::int32_t line) {
  const auto value = quon::Variant::Make<quon::variant_kind::Array + quon::variant_kind::UInt32>(&type);
  Check(node->WriteValue(kUniqueId, value, 0), line);
}

void WriteText(quon::IStorage* node, const std::string& name, const std::string& text) {
  const quon::types::string8_t stored(text);
  const auto value = quon::Variant::Make<quon::variant_kind::Array + quon::variant_kind::String8>(&stored);
  Check(node->WriteValue(name.c_str(), value, 0), 207);
}

// Key -> stored text, later items replacing earlier ones; enumeration names become their numbers.
std::map<std::string, std::string> MakeChangeMap(const settings::SettingsChangeList& changes) {
  std::map<std::string, std::string> map;
  for (const settings::SettingsChangeItem& item : changes.Items) {
    const std::string key = Text(item.Key);
    const std::string value = Text(item.Value);
    try {
      map[key] = types::EnumFromString(GetLastKeyComponent(key), value);
    } catch (const std::runtime_error&) {
      throw ValueParseErrorException(key, value);
    }
  }
  return map;
}

// Walks the components of one key from the root, creating the nodes it passes, and writes its value.
void ApplyChange(quon::IStorage* root, quon::types::serid_t type, const FieldKindMap& fields,
                 const std::string& key, const std::string& text) {
  const std::vector<std::string> components = SplitKey(key);
  quon::objptr_t<quon::IStorage> node(root);
  std::uint32_t owner = type;
  std::uint32_t kind = 0;
  for (std::size_t index = 0; index < components.size(); ++index) {
    const std::string& component = components[index];
    const bool last = index + 1 == components.size();
    if (component == kUniqueId || component.starts_with(kInternalPrefix)) throw std::runtime_error(component);
    if (IsItemName(component)) {
      if (!(kind & kKindSequence)) throw std::runtime_error(component);
      if (last) {
        WriteText(node.Get(), component, text);
        return;
      }
      node = OpenOrCreateChild(node.Get(), component);
      WriteTypeId(node.Get(), owner, 194);
      kind = 0;
      continue;
    }
    if (kind & kKindSequence) throw std::runtime_error(component);
    const auto field = fields.find({owner, component});
    if (field == fields.end()) throw std::runtime_error(component);
    owner = field->second.first;
    kind = field->second.second;
    if (last) {
      if (kind & kKindSequence) throw std::runtime_error(component);
      WriteText(node.Get(), component, text);
      return;
    }
    node = OpenOrCreateChild(node.Get(), component);
    if (kind & kKindSequence)
      Check(node->WriteValue(kUniqueId, quon::Variant(), 0), 189);
    else
      WriteTypeId(node.Get(), owner, 194);
  }
}

bool AlreadyCollected(const FieldKindMap& map, quon::types::serid_t owner) {
  const auto next = map.lower_bound({owner, std::string()});
  return next != map.end() && next->first.first == owner;
}

// Drops every child of the root; values stay. Stops quietly at the first failing call.
void DropNestedNodes(quon::IStorage* root) {
  std::uint32_t count = 0;
  if (QUON_FAILED(root->GetChildCount(&count))) return;
  for (std::uint32_t removed = 0; removed < count; ++removed) {
    quon::objptr_t<quon::IStorage> child;
    if (QUON_FAILED(root->GetChild(0, child.Ref()))) return;
    quon::types::string8_t name;
    if (QUON_FAILED(GetNodeName(child.Get(), name))) return;
    child = quon::objptr_t<quon::IStorage>();
    if (QUON_FAILED(root->RemoveChild(name.c_str()))) return;
  }
}

[[noreturn]] void ThrowReadFailure(quon::IObject* report, result_t readResult) {
  quon::objptr_t<quon::ISerializationErrorInfo> info;
  const result_t queried = report ? report->QueryInterface(quon::ISerializationErrorInfo::IID,
                                                           reinterpret_cast<void**>(info.Ref()))
                                  : readResult;
  Check(queried, 287);
  if (!info) Check(readResult, 287);
  quon::types::string8_t path;
  quon::types::string8_t name;
  Check(info->GetLocation(path, name), 287);
  const std::string key = path.empty() ? Text(name) : Text(path) + "." + Text(name);
  std::string value;
  quon::objptr_t<quon::IStorage> node;
  quon::Variant stored;
  if (QUON_SUCCEEDED(info->GetNode(node.Ref())) && node &&
      QUON_SUCCEEDED(node->ReadValue(name.c_str(), stored, 0)))
    value = VariantToString(stored);
  throw ValueParseErrorException(key, value);
}

}  // namespace

void CollectFieldDescriptors(quon::types::serid_t type, quon::types::serid_t owner,
                             quon::ITypeInfoLookup* lookup, FieldKindMap& map) {
  const quon::SerObjTypeInfo* info = nullptr;
  if (QUON_FAILED(lookup->GetTypeInfo(type, &info)) || !info || !info->fields) return;
  for (const quon::SerFieldInfo* field = info->fields; field->flags != quon::kSerFieldTerminator; ++field) {
    if (field->flags & kKindBase) {
      CollectFieldDescriptors(field->type, owner, lookup, map);
      continue;
    }
    map[{owner, field->name ? field->name : ""}] = {field->type, field->flags};
    // A structure met again (recursive or repeated) has its fields already.
    if (!AlreadyCollected(map, field->type)) CollectFieldDescriptors(field->type, field->type, lookup, map);
  }
}

result_t ValidateChangeList(const settings::SettingsChangeList& changes, ValidationMessages& messages) {
  bool added = false;
  const std::string limit = std::to_string(kMaxSettingValueLength);
  for (const settings::SettingsChangeItem& item : changes.Items) {
    if (item.Value.size() <= kMaxSettingValueLength) continue;
    AppendMessage(messages, msg::SettingIsTooLongAllowedSize2, {Text(item.Key), limit});
    added = true;
  }
  return added ? kUpdateFailed : quon::sOk;
}

void AddInvalidValueMessage(ValidationMessages& messages, const std::string& value, const std::string& key) {
  AppendMessage(messages, msg::InvalidValue1Settings2, {value, key});
}

void AddUnsupportedSettingMessage(ValidationMessages& messages, const char* text) {
  AppendMessage(messages, msg::UnsupportedSetting1, {text ? std::string_view(text) : std::string_view()});
}

quon::objptr_t<quon::IStorage> MakeNode(quon::IServiceLocator* locator, quon::types::serid_t type,
                                        const settings::SettingsChangeList& changes) {
  Trace(GetTracer(locator).Get(), quon::traceLevelDetail, {"MakeNode"});
  quon::objptr_t<quon::ITypeInfoLookup> lookup;
  Check(quon::GetInterface(locator, lookup.Ref()), 90);
  FieldKindMap fields;
  CollectFieldDescriptors(type, type, lookup.Get(), fields);

  quon::objptr_t<quon::IStorage> root;
  Check(CreateStorage(locator, nullptr, 0, "root", root.Ref()), 230);
  WriteTypeId(root.Get(), type, 232);

  for (const auto& [key, text] : MakeChangeMap(changes)) ApplyChange(root.Get(), type, fields, key, text);
  return root;
}

quon::any_struct_t UpdateSettings(quon::IServiceLocator* locator, const quon::any_struct_t& current,
                                  const settings::SettingsChangeList& changes) {
  Trace(GetTracer(locator).Get(), quon::traceLevelDetail, {"UpdateSettings"});
  const quon::objptr_t<quon::IStorage> changeTree = MakeNode(locator, TypeOf(current), changes);
  const quon::objptr_t<quon::IStorage> currentTree = SettingsToStorage(locator, current);
  if (changes.ReplaceNested) DropNestedNodes(currentTree.Get());
  MergeNode(changeTree.Get(), currentTree.Get());

  quon::objptr_t<quon::IStructSerializer> serializer;
  Check(quon::GetInterface(locator, serializer.Ref()), 279);
  quon::any_struct_t updated;
  quon::IObject* rawReport = nullptr;
  const result_t result = serializer->ReadStruct(updated, currentTree.Get(), 0, &rawReport);
  const auto report = quon::objptr_t<quon::IObject>::Attach(rawReport);
  if (QUON_FAILED(result)) ThrowReadFailure(report.Get(), result);
  return updated;
}

result_t UpdateSettings(quon::IServiceLocator* locator, const quon::any_struct_t& current,
                        const settings::SettingsChangeList& changes, quon::any_struct_t& out,
                        ValidationMessages& messages) {
  const quon::objptr_t<quon::ITracer> tracer = GetTracer(locator);
  Trace(tracer.Get(), quon::traceLevelDetail, {"UpdateSettings"});
  try {
    const quon::types::serid_t type = TypeOf(current);
    if (type != changes.TypeId) {
      Trace(
          tracer.Get(), quon::traceLevelError,
          {"Expected settings type ", TypeIdText(type), " but current type is ", TypeIdText(changes.TypeId)});
      return kTypeMismatch;
    }
    const result_t validated = ValidateChangeList(changes, messages);
    if (QUON_FAILED(validated)) {
      quon::TraceFailedCheck(
          tracer.Get(), quon::traceLevelError,
          {kSource, 769, "ValidateChangeList(changes, messages)", "QUON_SUCCEEDED(_result)"}, validated,
          "Cannot validate change list");
      return validated;
    }
    out = UpdateSettings(locator, current, changes);
    return quon::sOk;
  } catch (const ValueParseErrorException& error) {
    Trace(tracer.Get(), quon::traceLevelError,
          {"Cannot parse value '", MaskSecretSettingValue(error.first, error.second), "' for setting '",
           error.first, "'"});
    try {
      AddInvalidValueMessage(messages, error.second, error.first);
    } catch (...) {
    }
  } catch (const std::runtime_error& error) {
    Trace(tracer.Get(), quon::traceLevelError, {"Cannot update settings: ", error.what()});
    try {
      AddUnsupportedSettingMessage(messages, error.what());
    } catch (...) {
    }
  } catch (...) {
    Trace(tracer.Get(), quon::traceLevelError, {"Unexpected error"});
  }
  return kUpdateFailed;
}

}  // namespace vesk::tools
