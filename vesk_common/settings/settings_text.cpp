// The settings text writer and its helpers.
#include "vesk_common/settings/settings_text.h"

#include "quon/base/objptr.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/variant.h"
#include "vesk_common/settings/settings_storage.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::tools {

namespace {

// Turns a settings structure into sections and name=value lines. WriteSettingsText has the
// structure serialized into a tree, which WriteSettingsNode prints directly when there are no
// filters. Otherwise FilterNode copies the named parts into a second tree, removing each found
// name from a shared set, and that tree is printed only once the set is empty. While printing, a
// child that cannot be opened is passed over; a failure to read or write a value being copied
// throws.
constexpr const char* kSource = "vesk_common/settings_tools";

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

std::uint32_t ValueCount(quon::IStorage* node) {
  std::uint32_t count = 0;
  // A failed count reads as zero, so the loops over such a node do nothing.
  return QUON_SUCCEEDED(node->GetValueCount(&count)) ? count : 0;
}

std::uint32_t ChildCount(quon::IStorage* node) {
  std::uint32_t count = 0;
  return QUON_SUCCEEDED(node->GetChildCount(&count)) ? count : 0;
}

std::string ValueText(quon::IStorage* node, const std::string& name) {
  quon::Variant value;
  if (QUON_FAILED(node->ReadValue(name.c_str(), value, 0))) return std::string();
  // Only UTF-16 text is rendered; a value of another kind gives the same empty text as a failed
  // read.
  const auto* text = value.GetIf<quon::variant_kind::String16>();
  return text ? quon::ConvertUtf16ToUtf8Replacing(*text) : std::string();
}

// A child whose values are all items or hidden and which has no children is a list of simple
// values, written as "child.item=value" lines in its parent's section.
bool IsSimpleList(quon::IStorage* child, const std::string& name) {
  // An item is an element of a sequence and gets a section of its own, even when its own values
  // are all items.
  if (IsItemName(name)) return false;
  const std::uint32_t count = ValueCount(child);
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::string valueName = StorageValueName(child, index);
    if (!IsHiddenSettingName(valueName) && !IsItemName(valueName)) return false;
  }
  // Hidden children count here as well, so a list that has one is written as a section. A child
  // with neither values nor children passes as a list and produces no lines.
  return ChildCount(child) == 0;
}

struct VisibleChild {
  std::string name;
  quon::objptr_t<quon::IStorage> node;
};

std::vector<VisibleChild> VisibleChildren(quon::IStorage* node) {
  std::vector<VisibleChild> children;
  const std::uint32_t count = ChildCount(node);
  for (std::uint32_t index = 0; index < count; ++index) {
    std::string name = StorageChildName(node, index);
    // The name comes from the parent, so a hidden child is skipped without being opened.
    if (IsHiddenSettingName(name)) continue;
    quon::objptr_t<quon::IStorage> child;
    if (QUON_FAILED(node->GetChild(index, child.Ref()))) continue;
    children.push_back({std::move(name), std::move(child)});
  }
  return children;
}

quon::objptr_t<quon::IStorage> OpenChild(quon::IStorage* parent, const std::string& name, std::int32_t line) {
  quon::objptr_t<quon::IStorage> child;
  Check(parent->OpenChild(name.c_str(), child.Ref()), line);
  return child;
}

quon::objptr_t<quon::IStorage> CreateResultRoot(quon::IServiceLocator* locator) {
  quon::objptr_t<quon::IStorageFactory> factory;
  // A null locator is turned into a failure result here, so it throws like a missing factory
  // instead of being passed to GetInterface.
  Check(locator ? quon::GetInterface(locator, factory.Ref()) : quon::eFail, __LINE__);
  quon::objptr_t<quon::IStorage> root;
  Check(factory->CreateTree(nullptr, "root", root.Ref()), __LINE__);
  return root;
}

}  // namespace

void WriteNodeValues(quon::IStorage* node, std::ostream& out, std::string prefix) {
  const std::uint32_t count = ValueCount(node);
  for (std::uint32_t index = 0; index < count; ++index) {
    const std::string name = StorageValueName(node, index);
    if (IsHiddenSettingName(name)) continue;
    out << prefix << name << '=' << vesk::types::EnumValueTextToName(name, ValueText(node, name)) << '\n';
  }
}

void WriteSettingsNode(quon::IStorage* node, std::string path, std::ostream& out) {
  WriteNodeValues(node, out, std::string());
  // The dot is added once for all children: under "A" a child "B" becomes "A.B", while children of
  // the root keep their bare names.
  if (!path.empty()) path += '.';
  const std::vector<VisibleChild> children = VisibleChildren(node);
  // Lists go first: their lines belong to this node's section, which a child's section would end.
  for (const VisibleChild& child : children) {
    if (IsSimpleList(child.node.Get(), child.name)) WriteNodeValues(child.node.Get(), out, child.name + '.');
  }
  for (const VisibleChild& child : children) {
    if (IsSimpleList(child.node.Get(), child.name)) continue;
    const std::string full = path + child.name;
    // A child without values gets no header, but its name stays in the paths below it: if A holds
    // only B, and B has values, the output has [A.B] and no [A].
    if (ValueCount(child.node.Get()) != 0) out << '[' << full << ']' << '\n';
    WriteSettingsNode(child.node.Get(), full, out);
  }
}

void FilterNode(quon::IStorage* node, std::set<std::string>& filters, std::string prefix,
                quon::IStorage* resultRoot) {
  if (!prefix.empty()) prefix += '.';
  const std::uint32_t values = ValueCount(node);
  for (std::uint32_t index = 0; index < values; ++index) {
    const std::string name = StorageValueName(node, index);
    const auto matched = filters.find(prefix + name);
    if (matched == filters.end()) continue;
    // A plain value goes straight to the top of the result, without its path: the filter "A.Name"
    // yields "Name".
    quon::objptr_t<quon::IStorage> target(resultRoot);
    // An item name says nothing without its list, so the value goes under a child named after the
    // node: "A.List.item_0002" ends up as item_0002 in "List".
    if (IsItemName(name)) {
      quon::types::string8_t nodeName;
      GetNodeName(node, nodeName);
      target = OpenChild(resultRoot, std::string(nodeName.data(), nodeName.size()), 441);
    }
    quon::Variant value;
    Check(node->ReadValue(name.c_str(), value, 0), 450);
    Check(target->WriteValue(name.c_str(), value, 0), 450);
    // The iterator is invalid after this, which is harmless because the next pass looks up its
    // own.
    filters.erase(matched);
    if (filters.empty()) return;
  }
  const std::uint32_t children = ChildCount(node);
  for (std::uint32_t index = 0; index < children; ++index) {
    const std::string name = StorageChildName(node, index);
    quon::objptr_t<quon::IStorage> child;
    // Filters that point into an unreadable child stay in the set, and WriteSettingsText then
    // reports them as unmatched.
    if (QUON_FAILED(node->GetChild(index, child.Ref()))) continue;
    const std::string full = prefix + name;
    if (const auto matched = filters.find(full); matched != filters.end()) {
      // For an item the element's contents are merged into the top of the result; any other child
      // keeps its name there.
      const auto target =
          IsItemName(name) ? quon::objptr_t<quon::IStorage>(resultRoot) : OpenChild(resultRoot, name, 476);
      MergeNode(child.Get(), target.Get());
      filters.erase(matched);
      if (filters.empty()) return;
    }
    // The descent goes on even below a child just copied, since another filter may name something
    // inside it: with "A" and "A.B", stopping at A would leave "A.B" unmatched.
    FilterNode(child.Get(), filters, full, resultRoot);
  }
}

void WriteSettingsText(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                       const std::vector<std::string>& filters, std::ostream& out) {
  const quon::objptr_t<quon::IStorage> tree = SettingsToStorage(locator, settings);
  if (filters.empty()) {
    WriteSettingsNode(tree.Get(), std::string(), out);
    return;
  }
  const quon::objptr_t<quon::IStorage> resultRoot = CreateResultRoot(locator);
  // The set folds repeated filters into one; a name given twice would otherwise leave a copy that
  // nothing matches.
  std::set<std::string> unmatched(filters.begin(), filters.end());
  FilterNode(tree.Get(), unmatched, std::string(), resultRoot.Get());
  if (!unmatched.empty()) throw WriteSettingsUnusedFiltersException(unmatched);
  WriteSettingsNode(resultRoot.Get(), std::string(), out);
}

bool IsHiddenSettingName(const std::string& name) {
  // The 10 is the length of "nodisplay_" and must change with it. A shorter name compares unequal,
  // and the match is case-sensitive.
  return name == "unique_id" || name.compare(0, 10, "nodisplay_") == 0;
}

std::string JoinQuotedNames(const std::set<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    // The quotes make the text non-empty after the first name, even if that name is empty, so the
    // separator is never missed.
    if (!joined.empty()) joined += ", ";
    joined += '\'';
    joined += name;
    joined += '\'';
  }
  return joined;
}

std::size_t AppendRepeatedChar16(quon::types::string16_t& text, std::size_t count, std::uint32_t character) {
  // A larger value does not fit one char16_t and would be cut by the cast below, so the text is
  // left untouched.
  if (character > 0xFFFF) return 0;
  text.resize(text.size() + count, static_cast<char16_t>(character));
  return count;
}

}  // namespace vesk::tools
