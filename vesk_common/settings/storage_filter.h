// A storage filter: an IStorage placed in front of a real storage that lets through only the values
// whose dotted paths match a list of patterns ("*" matches any name). Children are opened in the real
// storage only when something written below them passes, so refused branches leave no trace there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/storage/storage.h"

namespace vesk::tools::storage_filter {

namespace detail {

struct PatternNode {
  std::map<std::string, PatternNode, std::less<>> children;
  bool terminal = false;
};

// Patterns split at '.'; empty segments before the first non-empty one are skipped.
std::unique_ptr<PatternNode> BuildPatternTree(const std::vector<std::string>& patterns);

// The node that `name` leads to from `node`: the "*" child before a named one; a childless node
// covers everything below it; null when nothing passes.
const PatternNode* StepPattern(const PatternNode* node, std::string_view name);

class StorageFilter final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IStorage> {
 public:
  // Root filter over `inner`.
  StorageFilter(std::unique_ptr<PatternNode> tree, quon::IStorage* inner);
  // Child filter named `name` whose inner storage is opened lazily.
  StorageFilter(std::string name, const PatternNode* node, StorageFilter* parent);

  result_t OpenChild(const char* name, quon::IStorage** child) override;
  result_t RemoveChild(const char*) override;
  result_t FindChild(const char*, quon::IStorage**) override;
  result_t GetName(char*, std::uint32_t*) override;
  result_t GetChildCount(std::uint32_t*) override;
  result_t GetChildName(std::uint32_t, char*, std::uint32_t*) override;
  result_t GetChild(std::uint32_t, quon::IStorage**) override;
  result_t GetValueCount(std::uint32_t*) override;
  result_t GetValueName(std::uint32_t, char*, std::uint32_t*) override;
  result_t WriteValue(const char* name, const quon::Variant& value, std::uint32_t flags) override;
  result_t ReadValue(const char*, quon::Variant&, std::uint32_t) override;
  result_t ReservedSlot14() override;
  result_t Commit() override;

 private:
  result_t EnsureInnerStorage();

  std::string name_;
  std::unique_ptr<PatternNode> tree_;
  const PatternNode* node_ = nullptr;
  quon::objptr_t<quon::IStorage> inner_;
  quon::objptr_t<StorageFilter> parent_;
};

}  // namespace detail

// A root filter over `inner` (which gains a reference) with one reference for the caller. On
// failure `filter` is left untouched.
result_t CreateStorageFilter(const std::vector<std::string>& patterns, quon::IStorage* inner,
                             quon::IStorage** filter);

// The same for any list of framework or standard strings.
template <class PatternList>
result_t CreateStorageFilter(const PatternList& patterns, quon::IStorage* inner, quon::IStorage** filter) {
  return quon::CatchAllToResult([&] {
    std::vector<std::string> copied;
    for (const auto& pattern : patterns) copied.emplace_back(pattern.data(), pattern.size());
    return CreateStorageFilter(copied, inner, filter);
  });
}

}  // namespace vesk::tools::storage_filter
