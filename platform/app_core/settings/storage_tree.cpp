// Nodes of the in-memory settings storage trees.
#include "platform/app_core/settings/storage_tree.h"

#include <cstring>
#include <optional>

#include "platform/app_core/settings/json_tree.h"
#include "platform/app_core/settings/value_text.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"
#include "quon/services/reserved_slot.h"

namespace platform::settings {
namespace {

using NodeObject = quon::Object<StorageNode, quon::LocatorObjectFactory>;

result_t CopyName(const std::string& name, char* buffer, std::uint32_t* length) {
  if (!length) return quon::errInvalidArgument;
  const auto needed = static_cast<std::uint32_t>(name.size() + 1);
  if (!buffer) {
    *length = needed;
    return quon::sOk;
  }
  if (*length < needed) {
    *length = needed;
    return quon::errBufferTooSmall;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *length = needed - 1;
  return quon::sOk;
}

constexpr std::size_t kUnindexedNames = 8;

// The index holds every entry of a list longer than kUnindexedNames, and nothing of a shorter one.
template <class Entry>
Entry* FindIndexed(std::vector<Entry>& entries, const NamePositions& index, std::string_view name) {
  if (entries.size() <= kUnindexedNames) {
    for (Entry& entry : entries)
      if (entry.first == name) return &entry;
    return nullptr;
  }
  const std::optional<std::size_t> position =
      index.Find(name, NamePositions::Hash(name),
                 [&](std::size_t at) -> const std::string& { return entries[at].first; });
  return position ? &entries[*position] : nullptr;
}

template <class Entry>
void Reindex(const std::vector<Entry>& entries, NamePositions& index) {
  index.Clear();
  if (entries.size() <= kUnindexedNames) return;
  for (std::size_t position = 0; position < entries.size(); ++position)
    index.Add(NamePositions::Hash(entries[position].first), position);
}

// After `entries` got its last element.
template <class Entry>
void IndexLast(const std::vector<Entry>& entries, NamePositions& index) {
  if (entries.size() <= kUnindexedNames + 1) return Reindex(entries, index);
  index.Add(NamePositions::Hash(entries.back().first), entries.size() - 1);
}

template <class Interface>
result_t HandOut(Interface* object, Interface** out) {
  object->AddRef();
  *out = object;
  return quon::sOk;
}

}  // namespace

StorageNode::StorageNode(quon::IServiceLocator* locator, std::string name, quon::objptr_t<quon::IIO> stream,
                         quon::objptr_t<TreeArena> arena)
    : quon::LocatorObjectRoot(locator),
      name_(std::move(name)),
      stream_(std::move(stream)),
      arena_(arena ? std::move(arena) : quon::objptr_t<TreeArena>(new TreeArena(locator))) {}

result_t StorageNode::OpenChild(const char* name, quon::IStorage** child) {
  if (!name || !child) return quon::errInvalidArgument;
  *child = nullptr;
  return quon::CatchAllToResult([&] { return HandOut<quon::IStorage>(&Child(name), child); });
}

result_t StorageNode::RemoveChild(const char* name) {
  if (!name) return quon::errInvalidArgument;
  const NamedChild* found = FindChildEntry(name);
  if (!found) return quon::errNotFound;
  children_.erase(children_.begin() + (found - children_.data()));
  Reindex(children_, childIndex_);
  return quon::sOk;
}

result_t StorageNode::FindChild(const char* name, quon::IStorage** child) {
  if (!name || !child) return quon::errInvalidArgument;
  *child = nullptr;
  NamedChild* found = FindChildEntry(name);
  return found ? HandOut<quon::IStorage>(found->second.Get(), child) : quon::errNotFound;
}

result_t StorageNode::GetName(char* buffer, std::uint32_t* length) { return CopyName(name_, buffer, length); }

result_t StorageNode::GetChildCount(std::uint32_t* count) {
  if (!count) return quon::errInvalidArgument;
  *count = static_cast<std::uint32_t>(children_.size());
  return quon::sOk;
}

result_t StorageNode::GetChildName(std::uint32_t index, char* buffer, std::uint32_t* length) {
  if (index >= children_.size()) return quon::errInvalidIndex;
  return CopyName(children_[index].first, buffer, length);
}

result_t StorageNode::GetChild(std::uint32_t index, quon::IStorage** child) {
  if (!child) return quon::errInvalidArgument;
  *child = nullptr;
  if (index >= children_.size()) return quon::errInvalidIndex;
  return HandOut<quon::IStorage>(children_[index].second.Get(), child);
}

result_t StorageNode::GetValueCount(std::uint32_t* count) {
  if (!count) return quon::errInvalidArgument;
  *count = static_cast<std::uint32_t>(values_.size());
  return quon::sOk;
}

result_t StorageNode::GetValueName(std::uint32_t index, char* buffer, std::uint32_t* length) {
  if (index >= values_.size()) return quon::errInvalidIndex;
  return CopyName(values_[index].first, buffer, length);
}

result_t StorageNode::WriteValue(const char* name, const quon::Variant& value, std::uint32_t) {
  if (!name) return quon::errInvalidArgument;
  return quon::CatchAllToResult([&] {
    SetValue(name, OwnedValue(value));
    return quon::sOk;
  });
}

result_t StorageNode::ReadValue(const char* name, quon::Variant& value, std::uint32_t) {
  if (!name) return quon::errInvalidArgument;
  const NamedValue* found = FindValue(name);
  if (!found) return quon::errNotFound;
  return quon::CatchAllToResult(
      [&] { return ConvertValue(found->second, value) ? quon::sOk : quon::errInvalidType; });
}

result_t StorageNode::ReservedSlot14() { return quon::services::kReservedSlotResult; }

result_t StorageNode::Commit() {
  if (!stream_) return quon::sOk;
  return quon::CatchAllToResult([&] { return WriteStreamText(stream_.Get(), TreeToJsonText(*this)); });
}

StorageNode& StorageNode::Child(const std::string& name) {
  if (NamedChild* found = FindChildEntry(name)) return *found->second;
  NodeObject* created = nullptr;
  const result_t result =
      NodeObject::CreateInstance(arena_.Get(), &created, name, quon::objptr_t<quon::IIO>(), arena_);
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(__FILE__, __LINE__, result);
  children_.emplace_back(name, quon::objptr_t<StorageNode>::Attach(created));
  IndexLast(children_, childIndex_);
  return *created;
}

void StorageNode::SetValue(const std::string& name, quon::Variant value) {
  if (NamedValue* found = FindValue(name)) {
    found->second = std::move(value);
    return;
  }
  values_.emplace_back(name, std::move(value));
  IndexLast(values_, valueIndex_);
}

StorageNode::NamedValue* StorageNode::FindValue(std::string_view name) {
  return FindIndexed(values_, valueIndex_, name);
}

StorageNode::NamedChild* StorageNode::FindChildEntry(std::string_view name) {
  return FindIndexed(children_, childIndex_, name);
}

result_t CreateStorageNode(quon::IServiceLocator* locator, const std::string& name, quon::IIO* stream,
                           quon::objptr_t<StorageNode>& node) {
  NodeObject* created = nullptr;
  const result_t result =
      NodeObject::CreateInstance(locator, &created, name, quon::objptr_t<quon::IIO>(stream));
  if (QUON_SUCCEEDED(result)) node = quon::objptr_t<StorageNode>::Attach(created);
  return result;
}

}  // namespace platform::settings
