// Merging one settings tree into another.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "vesk_common/settings/settings_storage.h"
#include "vesk_common/settings/storage_name_reader.h"

namespace vesk::tools {

namespace {

constexpr const char* kSource = "vesk_common/settings_tools";

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

using Node = quon::objptr_t<quon::IStorage>;

// A value or a child of a node: its name, the name's number when it is an item's, and the child.
struct Entry {
  std::string name;
  std::optional<std::int32_t> number;
  Node node;
};
using Entries = std::vector<Entry>;

// Names gathered once: a merge asks the target nothing per name, so it stays linear whatever the
// storage's own lookups cost. A few names are searched in order; past that they are indexed, sized up
// front for all the merge may add.
class NameIndex {
 public:
  void Clear(std::size_t expected) {
    expected_ = expected;
    few_.clear();
    many_.clear();
  }

  const Node* Find(const std::string& name) const {
    if (many_.empty()) {
      for (const auto& [known, node] : few_)
        if (known == name) return &node;
      return nullptr;
    }
    const auto found = many_.find(name);
    return found == many_.end() ? nullptr : &found->second;
  }
  bool contains(const std::string& name) const { return Find(name) != nullptr; }

  // A name held already keeps its node.
  void Add(std::string name, Node node) {
    if (contains(name)) return;
    if (many_.empty() && few_.size() < kFewNames) {
      few_.emplace_back(std::move(name), std::move(node));
      return;
    }
    if (many_.empty()) {
      many_.reserve(expected_);
      for (auto& entry : few_) many_.insert(std::move(entry));
      few_.clear();
    }
    many_.emplace(std::move(name), std::move(node));
  }

 private:
  static constexpr std::size_t kFewNames = 8;
  std::size_t expected_ = 0;
  std::vector<std::pair<std::string, Node>> few_;
  std::unordered_map<std::string, Node> many_;
};

// The item of the greatest number met so far; appends are numbered after it.
class GreatestItem {
 public:
  void Clear() { name_.clear(); }

  void Meet(const std::string& name, std::optional<std::int32_t> number) {
    if (number && (name_.empty() || *number > number_)) {
      name_ = name;
      number_ = *number;
    }
  }

  // The next name after the greatest that neither index holds yet, which then becomes the greatest.
  std::string NextFree(const NameIndex& held, const NameIndex& appended) {
    const auto taken = [&](const std::string& name) {
      return held.contains(name) || appended.contains(name);
    };
    std::string name = NextItemName(name_);
    for (int attempt = 0; attempt < 1000000 && taken(name); ++attempt) name = NextItemName(name);
    name_.clear();
    Meet(name, ItemNumber(name));
    return name;
  }

 private:
  std::string name_;
  std::int32_t number_ = 0;
};

// One list of a target node (its values or its children) with the names the merge adds to it.
// A source item addresses only what the target held before the merge: an item the merge appended is
// never found again, so that a later source item of the appended name is appended too, not written
// over the earlier one. The lists that the serializer or an earlier merge wrote hold their items in
// the order of their numbers, and the source's items are taken in that order too: such a list is
// walked alongside the source, and the items appended to it are numbered one after another past its
// greatest. Its other names are indexed. A list out of order, or whose appends could pass the greatest
// number, has every name indexed and each append looks for a free name.
class TargetList {
 public:
  void Reset(Entries& target, std::size_t sourceEntries, std::size_t sourceItems) {
    target_ = &target;
    cursor_ = 0;
    appendedCount_ = 0;
    index_.Clear(target.size() + sourceEntries);
    appendedNames_.Clear(sourceItems);
    greatestItem_.Clear();
    walking_ =
        InNumberOrder(target, greatest_) && greatest_ + static_cast<std::int64_t>(sourceItems) < INT_MAX;
    for (Entry& entry : target) {
      if (walking_ && entry.number) continue;
      greatestItem_.Meet(entry.name, entry.number);
      index_.Add(entry.name, entry.node);
    }
  }

  // The target's child (a null one for a value) of the source entry's name; null when it has none.
  // Asked once for each source entry, in the merge order.
  const Node* Find(const Entry& source) {
    if (!walking_ || !source.number) return index_.Find(source.name);
    const std::int32_t number = *source.number;
    const Entries& target = *target_;
    while (cursor_ < target.size() && (!target[cursor_].number || *target[cursor_].number < number))
      ++cursor_;
    if (cursor_ < target.size() && *target[cursor_].number == number && target[cursor_].name == source.name)
      return &target[cursor_].node;
    return nullptr;
  }

  // The name a source item that the target lacks is appended under.
  std::string AppendName() {
    if (!walking_) return greatestItem_.NextFree(index_, appendedNames_);
    return ItemNameOf(greatest_ + static_cast<std::int64_t>(appendedCount_) + 1);
  }

  // After the item named by AppendName was written.
  void Appended(std::string name) {
    if (walking_) {
      ++appendedCount_;
      return;
    }
    appendedNames_.Add(std::move(name), Node());
  }

  // After a name that is no item's and that the target lacked was written.
  void Added(std::string name, Node node) { index_.Add(std::move(name), std::move(node)); }

 private:
  // Whether the items' numbers grow along the list; `greatest` is then the last one's, or -1 when there
  // is no item, so that the first append is "item_0000".
  static bool InNumberOrder(const Entries& entries, std::int64_t& greatest) {
    greatest = -1;
    bool first = true;
    for (const Entry& entry : entries) {
      if (!entry.number) continue;
      if (!first && *entry.number <= greatest) return false;
      greatest = *entry.number;
      first = false;
    }
    return true;
  }

  Entries* target_ = nullptr;
  bool walking_ = false;
  std::size_t cursor_ = 0;
  std::int64_t greatest_ = -1;
  std::size_t appendedCount_ = 0;
  GreatestItem greatestItem_;
  NameIndex index_;
  NameIndex appendedNames_;
};

// The source's entries in the order they are merged: the items by number (their text order breaks past
// 9999: item_1000, item_10000, item_1001), every other entry where it stands.
void PutInMergeOrder(Entries& entries) {
  std::optional<std::int32_t> last;
  bool ordered = true;
  for (const Entry& entry : entries) {
    if (!entry.number) continue;
    if (last && *entry.number < *last) ordered = false;
    last = entry.number;
  }
  if (ordered) return;
  std::vector<std::size_t> slots;
  Entries items;
  for (std::size_t position = 0; position < entries.size(); ++position) {
    if (!entries[position].number) continue;
    slots.push_back(position);
    items.push_back(std::move(entries[position]));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Entry& left, const Entry& right) { return *left.number < *right.number; });
  for (std::size_t index = 0; index < items.size(); ++index) entries[slots[index]] = std::move(items[index]);
}

std::size_t ItemCount(const Entries& entries) {
  return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                [](const Entry& entry) { return entry.number.has_value(); }));
}

void ReadValueNames(quon::IStorage* node, Entries& entries, std::int32_t countLine, std::int32_t nameLine) {
  std::uint32_t count = 0;
  Check(node->GetValueCount(&count), countLine);
  entries.clear();
  entries.resize(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    Entry& entry = entries[index];
    Check(ReadStorageName(
              [&](char* buffer, std::uint32_t* length) { return node->GetValueName(index, buffer, length); },
              entry.name),
          nameLine);
    entry.number = ItemNumber(entry.name);
  }
}

// A target's child that cannot be read fails the merge; a source's is left out.
enum class UnreadableChild { kFails, kLeftOut };

void ReadChildren(quon::IStorage* node, UnreadableChild unreadable, Entries& entries) {
  std::uint32_t count = 0;
  if (QUON_FAILED(node->GetChildCount(&count))) count = 0;
  entries.clear();
  entries.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    Node child;
    const result_t result = node->GetChild(index, child.Ref());
    if (unreadable == UnreadableChild::kFails) Check(result, 372);
    if (QUON_FAILED(result)) continue;
    Entry& entry = entries.emplace_back();
    if (QUON_FAILED(ReadStorageName(
            [&](char* buffer, std::uint32_t* length) { return child->GetName(buffer, length); }, entry.name)))
      entry.name.clear();
    entry.number = ItemNumber(entry.name);
    entry.node = std::move(child);
  }
}

// Merges node by node, each depth of the tree keeping its lists from one node to the next, so that a
// list of many small elements costs no allocation per element.
class Merger {
 public:
  void Merge(quon::IStorage* source, quon::IStorage* target, std::size_t depth) {
    MergeValues(source, target, At(depth));
    MergeChildren(source, target, depth);
  }

 private:
  struct Level {
    Entries target;
    Entries source;
    TargetList list;
  };

  Level& At(std::size_t depth) {
    if (depth == levels_.size()) levels_.push_back(std::make_unique<Level>());
    return *levels_[depth];
  }

  static void Prepare(Level& level) {
    PutInMergeOrder(level.source);
    level.list.Reset(level.target, level.source.size(), ItemCount(level.source));
  }

  static void MergeValues(quon::IStorage* source, quon::IStorage* target, Level& level) {
    ReadValueNames(target, level.target, 324, 329);
    ReadValueNames(source, level.source, 338, 342);
    Prepare(level);
    for (Entry& entry : level.source) {
      quon::Variant value;
      Check(source->ReadValue(entry.name.c_str(), value, 0), 347);
      const bool held = level.list.Find(entry) != nullptr;
      if (entry.number && !held) {
        const std::string name = level.list.AppendName();
        Check(target->WriteValue(name.c_str(), value, 0), 360);
        level.list.Appended(name);
        continue;
      }
      Check(target->WriteValue(entry.name.c_str(), value, 0), 360);
      if (!held) level.list.Added(std::move(entry.name), Node());
    }
  }

  void MergeChildren(quon::IStorage* source, quon::IStorage* target, std::size_t depth) {
    Level& level = At(depth);
    ReadChildren(target, UnreadableChild::kFails, level.target);
    ReadChildren(source, UnreadableChild::kLeftOut, level.source);
    Prepare(level);
    for (Entry& entry : level.source) {
      Node targetChild;
      if (const Node* found = level.list.Find(entry)) {
        targetChild = *found;
      } else if (entry.number) {
        const std::string name = level.list.AppendName();
        Check(target->OpenChild(name.c_str(), targetChild.Ref()), 406);
        level.list.Appended(name);
      } else {
        Check(target->OpenChild(entry.name.c_str(), targetChild.Ref()), 406);
        level.list.Added(entry.name, targetChild);
      }
      Merge(entry.node.Get(), targetChild.Get(), depth + 1);
    }
  }

  // Each level is kept where it is: a deeper one is added while a shallower one's lists are in use.
  std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace

void MergeNode(quon::IStorage* source, quon::IStorage* target) { Merger().Merge(source, target, 0); }

}  // namespace vesk::tools
