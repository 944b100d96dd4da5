// In-memory settings storage trees: each node keeps its named values and named children in the order
// they were first written. A root made over a stream writes the whole tree into it as JSON on Commit.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app_core/settings/name_positions.h"
#include "platform/app_core/settings/tree_arena.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/storage/storage.h"

namespace platform::settings {

class StorageNode : public quon::IStorage, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<quon::IStorage>;
  using NamedValue = std::pair<std::string, quon::Variant>;
  using NamedChild = std::pair<std::string, quon::objptr_t<StorageNode>>;

  // A root (without `arena`) makes the arena that its descendants share.
  StorageNode(quon::IServiceLocator* locator, std::string name, quon::objptr_t<quon::IIO> stream,
              quon::objptr_t<TreeArena> arena = quon::objptr_t<TreeArena>());

  result_t OpenChild(const char* name, quon::IStorage** child) override;
  result_t RemoveChild(const char* name) override;
  result_t FindChild(const char* name, quon::IStorage** child) override;
  result_t GetName(char* buffer, std::uint32_t* length) override;
  result_t GetChildCount(std::uint32_t* count) override;
  result_t GetChildName(std::uint32_t index, char* buffer, std::uint32_t* length) override;
  result_t GetChild(std::uint32_t index, quon::IStorage** child) override;
  result_t GetValueCount(std::uint32_t* count) override;
  result_t GetValueName(std::uint32_t index, char* buffer, std::uint32_t* length) override;
  result_t WriteValue(const char* name, const quon::Variant& value, std::uint32_t flags) override;
  result_t ReadValue(const char* name, quon::Variant& value, std::uint32_t flags) override;
  result_t ReservedSlot14() override;
  // Only a root made over a stream writes anything.
  result_t Commit() override;

  const std::string& Name() const { return name_; }
  const std::vector<NamedValue>& Values() const { return values_; }
  const std::vector<NamedChild>& Children() const { return children_; }
  // Both throw on failure; an existing child or value of the name is reused or replaced.
  StorageNode& Child(const std::string& name);
  void SetValue(const std::string& name, quon::Variant value);

 private:
  // Positions in the ordered lists by name, so that a tree of many items fills and merges in linear time.
  // A node of a few names (most are: one per item) is searched in order and keeps no index.
  NamedValue* FindValue(std::string_view name);
  NamedChild* FindChildEntry(std::string_view name);

  std::string name_;
  quon::objptr_t<quon::IIO> stream_;
  // Outlives the children, whose memory it holds.
  quon::objptr_t<TreeArena> arena_;
  std::vector<NamedValue> values_;
  std::vector<NamedChild> children_;
  NamePositions valueIndex_;
  NamePositions childIndex_;
};

// A new root node with one reference for the caller; with a stream it commits into that stream.
result_t CreateStorageNode(quon::IServiceLocator* locator, const std::string& name, quon::IIO* stream,
                           quon::objptr_t<StorageNode>& node);

}  // namespace platform::settings
