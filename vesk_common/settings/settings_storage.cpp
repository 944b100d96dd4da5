// Settings trees: creation, the serializer's view of a structure, item names and merging.
#include "vesk_common/settings/settings_storage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/storage/serializer.h"

namespace vesk::tools {

namespace {

constexpr const char* kSource = "vesk_common/settings_tools";
constexpr const char* kItemPrefix = "item_";
constexpr std::size_t kItemPrefixLength = 5;

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

using NameCall = std::function<result_t(char*, std::uint32_t*)>;

// The two-call protocol: the size with the terminator first, then the name itself.
result_t ReadName(const NameCall& call, std::string& name) {
  name.clear();
  std::uint32_t length = 0;
  result_t result = call(nullptr, &length);
  if (QUON_FAILED(result)) return result;
  if (length == 0) return result;
  std::string buffer(length, '\0');
  result = call(buffer.data(), &length);
  if (QUON_FAILED(result)) return result;
  if (length < buffer.size()) buffer.resize(length);
  name = buffer.c_str();
  return result;
}

std::string ValueName(quon::IStorage* node, std::uint32_t index, std::int32_t line) {
  std::string name;
  Check(
      ReadName([&](char* buffer, std::uint32_t* length) { return node->GetValueName(index, buffer, length); },
               name),
      line);
  return name;
}

std::string NameOrEmpty(const NameCall& call) {
  std::string name;
  if (QUON_FAILED(ReadName(call, name))) name.clear();
  return name;
}

std::string OwnName(quon::IStorage* node) {
  return NameOrEmpty([&](char* buffer, std::uint32_t* length) { return node->GetName(buffer, length); });
}

// What a node already holds, gathered once: a merge then asks the target nothing per name, so it stays
// linear whatever the storage's own lookups cost.
using TakenNames = std::unordered_set<std::string>;
using ChildrenByName = std::unordered_map<std::string, quon::objptr_t<quon::IStorage>>;

// Past 9999 the text order no longer follows the numbers, so the next name may already be taken;
// skipping taken names keeps an append from overwriting an existing element.
std::string NextFreeItemName(std::string& greatest, const std::function<bool(const std::string&)>& taken) {
  std::string name = NextItemName(greatest);
  for (int attempt = 0; attempt < 1000000 && taken(name); ++attempt) name = NextItemName(name);
  greatest = name;
  return name;
}

void UpdateGreatest(const std::string& name, std::string& greatest) {
  if (IsItemName(name) && name > greatest) greatest = name;
}

void MergeValues(quon::IStorage* source, quon::IStorage* target) {
  std::string greatest;
  TakenNames taken;
  std::uint32_t count = 0;
  Check(target->GetValueCount(&count), 324);
  for (std::uint32_t index = 0; index < count; ++index) {
    std::string name = ValueName(target, index, 329);
    UpdateGreatest(name, greatest);
    taken.insert(std::move(name));
  }

  Check(source->GetValueCount(&count), 338);
  for (std::uint32_t index = 0; index < count; ++index) {
    std::string name = ValueName(source, index, 342);
    quon::Variant value;
    Check(source->ReadValue(name.c_str(), value, 0), 347);
    if (IsItemName(name) && !taken.contains(name))
      name = NextFreeItemName(greatest, [&](const std::string& next) { return taken.contains(next); });
    Check(target->WriteValue(name.c_str(), value, 0), 360);
    taken.insert(std::move(name));
  }
}

void MergeChildren(quon::IStorage* source, quon::IStorage* target) {
  std::string greatest;
  ChildrenByName children;
  std::uint32_t count = 0;
  if (QUON_FAILED(target->GetChildCount(&count))) count = 0;
  for (std::uint32_t index = 0; index < count; ++index) {
    quon::objptr_t<quon::IStorage> child;
    Check(target->GetChild(index, child.Ref()), 372);
    std::string name = OwnName(child.Get());
    UpdateGreatest(name, greatest);
    children.emplace(std::move(name), std::move(child));
  }

  if (QUON_FAILED(source->GetChildCount(&count))) return;
  for (std::uint32_t index = 0; index < count; ++index) {
    quon::objptr_t<quon::IStorage> sourceChild;
    if (QUON_FAILED(source->GetChild(index, sourceChild.Ref()))) continue;
    std::string name = OwnName(sourceChild.Get());
    quon::objptr_t<quon::IStorage> targetChild;
    if (const auto found = children.find(name); found != children.end()) {
      targetChild = found->second;
    } else {
      if (IsItemName(name))
        name = NextFreeItemName(greatest, [&](const std::string& next) { return children.contains(next); });
      Check(target->OpenChild(name.c_str(), targetChild.Ref()), 406);
      children.emplace(std::move(name), targetChild);
    }
    MergeNode(sourceChild.Get(), targetChild.Get());
  }
}

}  // namespace

result_t CreateStorage(quon::IServiceLocator* locator, quon::IIO* stream, std::uint8_t flags,
                       const char* rootName, quon::IStorage** storage) {
  quon::objptr_t<quon::IStorageFactory> factory;
  result_t result = quon::GetInterface(locator, factory.Ref());
  if (QUON_FAILED(result)) return result;
  if (!stream) return factory->CreateTree(nullptr, rootName, storage);
  std::uint64_t size = 0;
  result = stream->GetSize(&size);
  if (QUON_FAILED(result)) return result;
  return size != 0 ? factory->OpenTree(stream, flags, storage)
                   : factory->CreateTree(stream, rootName, storage);
}

quon::objptr_t<quon::IStorage> SettingsToStorage(quon::IServiceLocator* locator,
                                                 const quon::any_struct_t& settings) {
  quon::objptr_t<quon::IStorage> tree;
  Check(CreateStorage(locator, nullptr, 0, "root", tree.Ref()), 264);
  quon::objptr_t<quon::IStructSerializer> serializer;
  Check(quon::GetInterface(locator, serializer.Ref()), 266);
  Check(serializer->WriteStruct(quon::MakeStructView(settings), tree.Get(), 0, 0), 268);
  return tree;
}

bool IsItemName(const std::string& name) {
  if (name.compare(0, kItemPrefixLength, kItemPrefix) != 0) return false;
  const char* rest = name.c_str() + kItemPrefixLength;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || errno == ERANGE) return false;
  return number >= INT_MIN && number <= INT_MAX;
}

std::string NextItemName(const std::string& greatest) {
  const std::string first = std::string(kItemPrefix) + "0000";
  if (greatest.size() < kItemPrefixLength) return first;
  const char* rest = greatest.c_str() + kItemPrefixLength;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(rest, &end, 10);
  if (end == rest || errno == ERANGE || number < INT_MIN || number >= INT_MAX) return first;
  char text[32];
  std::snprintf(text, sizeof text, "%s%04ld", kItemPrefix, number + 1);
  return text;
}

void MergeNode(quon::IStorage* source, quon::IStorage* target) {
  MergeValues(source, target);
  MergeChildren(source, target);
}

result_t GetNodeName(quon::IStorage* node, quon::types::string8_t& name) {
  std::string text;
  const result_t result =
      ReadName([&](char* buffer, std::uint32_t* length) { return node->GetName(buffer, length); }, text);
  name = quon::types::string8_t(text);
  return result;
}

std::string StorageValueName(quon::IStorage* node, std::uint32_t index) {
  return NameOrEmpty(
      [&](char* buffer, std::uint32_t* length) { return node->GetValueName(index, buffer, length); });
}

std::string StorageChildName(quon::IStorage* node, std::uint32_t index) {
  return NameOrEmpty(
      [&](char* buffer, std::uint32_t* length) { return node->GetChildName(index, buffer, length); });
}

}  // namespace vesk::tools
