// Settings trees: creation, the serializer's view of a structure, item names and merging.
#include "vesk_common/settings/settings_storage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The names a target holds, gathered once: a merge then asks the target nothing per name, so it stays
// linear whatever the storage's own lookups cost. Most nodes hold a few names (one node per item) and
// are searched in order; past that the names are indexed, sized up front for all the merge may add.
template <class Value>
class NameIndex {
 public:
  explicit NameIndex(std::size_t expected) : expected_(expected) {}

  const Value* Find(const std::string& name) const {
    if (many_.empty()) {
      for (const auto& [known, value] : few_)
        if (known == name) return &value;
      return nullptr;
    }
    const auto found = many_.find(name);
    return found == many_.end() ? nullptr : &found->second;
  }
  bool contains(const std::string& name) const { return Find(name) != nullptr; }

  // A name held already keeps its value.
  void Add(std::string name, Value value) {
    if (contains(name)) return;
    if (many_.empty() && few_.size() < kFewNames) {
      if (few_.empty()) few_.reserve(std::min(expected_, kFewNames));
      few_.emplace_back(std::move(name), std::move(value));
      return;
    }
    if (many_.empty()) {
      many_.reserve(expected_);
      for (auto& entry : few_) many_.insert(std::move(entry));
      few_.clear();
    }
    many_.emplace(std::move(name), std::move(value));
  }

 private:
  static constexpr std::size_t kFewNames = 8;
  std::size_t expected_;
  std::vector<std::pair<std::string, Value>> few_;
  std::unordered_map<std::string, Value> many_;
};

using TakenNames = NameIndex<bool>;
using ChildrenByName = NameIndex<quon::objptr_t<quon::IStorage>>;

// The number of an item name; none for any other name.
std::optional<std::int32_t> ItemNumber(const std::string& name) {
  if (name.compare(0, kItemPrefixLength, kItemPrefix) != 0) return std::nullopt;
  const char* rest = name.c_str() + kItemPrefixLength;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// The item of the greatest number met so far; appends are numbered after it.
class GreatestItem {
 public:
  void Meet(const std::string& name) {
    const std::optional<std::int32_t> number = ItemNumber(name);
    if (number && (name_.empty() || *number > number_)) {
      name_ = name;
      number_ = *number;
    }
  }

  // The next name after the greatest that is not taken yet, which then becomes the greatest.
  template <class Taken>
  std::string NextFree(const Taken& taken) {
    std::string name = NextItemName(name_);
    for (int attempt = 0; attempt < 1000000 && taken.contains(name); ++attempt) name = NextItemName(name);
    name_.clear();
    Meet(name);
    return name;
  }

 private:
  std::string name_;
  std::int32_t number_ = 0;
};

const std::string& NameOf(const std::string& name) { return name; }

// The source's entries in the order they are merged: the items by number (their text order breaks past
// 9999: item_1000, item_10000, item_1001), every other entry where it stands.
template <class Entry>
std::vector<Entry> MergeOrder(std::vector<Entry> entries) {
  std::vector<std::pair<std::int32_t, std::size_t>> items;
  items.reserve(entries.size());
  for (std::size_t position = 0; position < entries.size(); ++position)
    if (const std::optional<std::int32_t> number = ItemNumber(NameOf(entries[position])))
      items.emplace_back(*number, position);
  if (std::is_sorted(items.begin(), items.end())) return entries;
  std::vector<std::size_t> slots;
  slots.reserve(items.size());
  for (const auto& item : items) slots.push_back(item.second);
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& left, const auto& right) { return left.first < right.first; });
  std::vector<Entry> ordered(entries.size());
  for (std::size_t position = 0; position < entries.size(); ++position)
    if (!ItemNumber(NameOf(entries[position]))) ordered[position] = std::move(entries[position]);
  for (std::size_t index = 0; index < items.size(); ++index)
    ordered[slots[index]] = std::move(entries[items[index].second]);
  return ordered;
}

std::vector<std::string> ValueNames(quon::IStorage* node, std::int32_t countLine, std::int32_t nameLine) {
  std::uint32_t count = 0;
  Check(node->GetValueCount(&count), countLine);
  std::vector<std::string> names;
  names.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) names.push_back(ValueName(node, index, nameLine));
  return names;
}

void MergeValues(quon::IStorage* source, quon::IStorage* target) {
  std::vector<std::string> targetNames = ValueNames(target, 324, 329);
  const std::vector<std::string> sourceNames = MergeOrder(ValueNames(source, 338, 342));
  GreatestItem greatest;
  TakenNames taken(targetNames.size() + sourceNames.size());
  for (std::string& name : targetNames) {
    greatest.Meet(name);
    taken.Add(std::move(name), true);
  }
  for (std::string name : sourceNames) {
    quon::Variant value;
    Check(source->ReadValue(name.c_str(), value, 0), 347);
    if (IsItemName(name) && !taken.contains(name)) name = greatest.NextFree(taken);
    Check(target->WriteValue(name.c_str(), value, 0), 360);
    taken.Add(std::move(name), true);
  }
}

struct NamedChild {
  std::string name;
  quon::objptr_t<quon::IStorage> node;
};

const std::string& NameOf(const NamedChild& child) { return child.name; }

// A target's child that cannot be read fails the merge; a source's is left out.
enum class UnreadableChild { kFails, kLeftOut };

std::vector<NamedChild> Children(quon::IStorage* node, UnreadableChild unreadable) {
  std::uint32_t count = 0;
  if (QUON_FAILED(node->GetChildCount(&count))) count = 0;
  std::vector<NamedChild> children;
  children.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    quon::objptr_t<quon::IStorage> child;
    const result_t result = node->GetChild(index, child.Ref());
    if (unreadable == UnreadableChild::kFails) Check(result, 372);
    if (QUON_FAILED(result)) continue;
    children.push_back({OwnName(child.Get()), std::move(child)});
  }
  return children;
}

void MergeChildren(quon::IStorage* source, quon::IStorage* target) {
  std::vector<NamedChild> targetChildren = Children(target, UnreadableChild::kFails);
  const std::vector<NamedChild> sourceChildren = MergeOrder(Children(source, UnreadableChild::kLeftOut));
  GreatestItem greatest;
  ChildrenByName children(targetChildren.size() + sourceChildren.size());
  for (NamedChild& child : targetChildren) {
    greatest.Meet(child.name);
    children.Add(std::move(child.name), std::move(child.node));
  }
  for (const NamedChild& sourceChild : sourceChildren) {
    quon::objptr_t<quon::IStorage> targetChild;
    if (const auto* found = children.Find(sourceChild.name)) {
      targetChild = *found;
    } else {
      std::string name = IsItemName(sourceChild.name) ? greatest.NextFree(children) : sourceChild.name;
      Check(target->OpenChild(name.c_str(), targetChild.Ref()), 406);
      children.Add(std::move(name), targetChild);
    }
    MergeNode(sourceChild.node.Get(), targetChild.Get());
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

bool IsItemName(const std::string& name) { return ItemNumber(name).has_value(); }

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
