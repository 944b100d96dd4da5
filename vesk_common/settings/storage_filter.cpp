// The storage filter's pattern tree and its IStorage operations.
#include "vesk_common/settings/storage_filter.h"

#include <new>
#include <sstream>

#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace vesk::tools::storage_filter {

namespace detail {

namespace {

void AddPattern(PatternNode& root, const std::string& pattern) {
  std::istringstream segments(pattern);
  std::string segment;
  PatternNode* node = &root;
  bool started = false;
  while (std::getline(segments, segment, '.')) {
    if (!started && segment.empty()) continue;
    started = true;
    node = &node->children[segment];
  }
  node->terminal = true;
}

}  // namespace

std::unique_ptr<PatternNode> BuildPatternTree(const std::vector<std::string>& patterns) {
  auto root = std::make_unique<PatternNode>();
  for (const std::string& pattern : patterns) AddPattern(*root, pattern);
  return root;
}

const PatternNode* StepPattern(const PatternNode* node, std::string_view name) {
  if (!node) return nullptr;
  if (node->children.empty()) return node;
  if (auto any = node->children.find("*"); any != node->children.end()) return &any->second;
  if (auto named = node->children.find(name); named != node->children.end()) return &named->second;
  return nullptr;
}

StorageFilter::StorageFilter(std::unique_ptr<PatternNode> tree, quon::IStorage* inner)
    : tree_(std::move(tree)), node_(tree_.get()), inner_(inner) {}

StorageFilter::StorageFilter(std::string name, const PatternNode* node, StorageFilter* parent)
    : name_(std::move(name)), node_(node), parent_(parent) {}

result_t StorageFilter::EnsureInnerStorage() {
  if (inner_.Get()) return quon::sOk;
  const result_t opened = parent_->EnsureInnerStorage();
  if (QUON_FAILED(opened)) return opened;
  const result_t child = parent_->inner_->OpenChild(name_.c_str(), inner_.Ref());
  return QUON_FAILED(child) ? child : quon::sOk;
}

result_t StorageFilter::OpenChild(const char* name, quon::IStorage** child) {
  if (!name || !child) return quon::errInvalidArgument;
  const PatternNode* next = StepPattern(node_, name);
  StorageFilter* created = nullptr;
  const result_t made = quon::CatchAllToResult([&] {
    created = new StorageFilter(name, next, this);
    created->AddRef();
    return quon::sOk;
  });
  if (QUON_FAILED(made)) {
    *child = nullptr;
    return made;
  }
  if (next && next->terminal) {
    result_t opened = EnsureInnerStorage();
    if (QUON_SUCCEEDED(opened)) opened = inner_->OpenChild(name, created->inner_.Ref());
    if (QUON_FAILED(opened)) {
      created->Release();
      *child = nullptr;
      return opened;
    }
  }
  *child = created;
  return quon::sOk;
}

result_t StorageFilter::WriteValue(const char* name, const quon::Variant& value, std::uint32_t flags) {
  if (!name) return quon::errInvalidArgument;
  const PatternNode* next = StepPattern(node_, name);
  if (!next || !next->terminal) return quon::sOk;
  const result_t opened = EnsureInnerStorage();
  if (QUON_FAILED(opened)) return opened;
  return inner_->WriteValue(name, value, flags);
}

result_t StorageFilter::Commit() { return inner_.Get() ? inner_->Commit() : quon::sOk; }

// Only the operations a serializer needs to fill a storage pass the filter.
result_t StorageFilter::RemoveChild(const char*) { return quon::errNotSupported; }
result_t StorageFilter::FindChild(const char*, quon::IStorage**) { return quon::errNotSupported; }
result_t StorageFilter::GetName(char*, std::uint32_t*) { return quon::errNotSupported; }
result_t StorageFilter::GetChildCount(std::uint32_t*) { return quon::errNotSupported; }
result_t StorageFilter::GetChildName(std::uint32_t, char*, std::uint32_t*) { return quon::errNotSupported; }
result_t StorageFilter::GetChild(std::uint32_t, quon::IStorage**) { return quon::errNotSupported; }
result_t StorageFilter::GetValueCount(std::uint32_t*) { return quon::errNotSupported; }
result_t StorageFilter::GetValueName(std::uint32_t, char*, std::uint32_t*) { return quon::errNotSupported; }
result_t StorageFilter::ReadValue(const char*, quon::Variant&, std::uint32_t) {
  return quon::errNotSupported;
}
result_t StorageFilter::ReservedSlot14() { return quon::errNotSupported; }

}  // namespace detail

result_t CreateStorageFilter(const std::vector<std::string>& patterns, quon::IStorage* inner,
                             quon::IStorage** filter) {
  if (!inner || !filter) return quon::errInvalidArgument;
  return quon::CatchAllToResult([&] {
    auto* created = new detail::StorageFilter(detail::BuildPatternTree(patterns), inner);
    created->AddRef();
    *filter = created;
    return quon::sOk;
  });
}

}  // namespace vesk::tools::storage_filter
