// The settings change list: appending items and handing the whole list over.
#include "vesk_common/types/settings_change_list.h"

#include <utility>

namespace vesk::settings {

namespace {

// A text in the list's own memory, so that the whole list lives and dies with one allocator.
quon::types::string8_t MakeText(std::string_view text, const quon::abi_v1_allocator& allocator) {
  quon::types::string8_t result("", allocator);
  result.append(text.data(), text.size());
  return result;
}

// Only move construction is used: a vector moved by assignment could allocate when the two lists
// have different allocators.
void SwapByConstruction(quon::optional<ScanSettingsChangeList>& a,
                        quon::optional<ScanSettingsChangeList>& b) noexcept {
  if (a && b) {
    ScanSettingsChangeList held(std::move(*a));
    a.emplace(std::move(*b));
    b.emplace(std::move(held));
  } else if (a) {
    b.emplace(std::move(*a));
    a.reset();
  } else if (b) {
    a.emplace(std::move(*b));
    b.reset();
  }
}

}  // namespace

SettingsChangeList::SettingsChangeList(SettingsChangeList&& other) noexcept
    : TypeId(std::exchange(other.TypeId, 0)),
      Items(std::move(other.Items)),
      ScanChanges(std::move(other.ScanChanges)),
      ReplaceNested(std::exchange(other.ReplaceNested, false)),
      ServiceFlag(std::exchange(other.ServiceFlag, false)) {}

SettingsChangeList& SettingsChangeList::operator=(SettingsChangeList&& other) noexcept {
  // The target's previous items and scan changes go with the temporary.
  SettingsChangeList(std::move(other)).Swap(*this);
  return *this;
}

void SettingsChangeList::Append(std::string_view key, std::string_view value) {
  const quon::abi_v1_allocator& allocator = Items.get_allocator();
  SettingsChangeItem item{MakeText(key, allocator), MakeText(value, allocator)};
  Items.push_back(std::move(item));
}

void SettingsChangeList::Swap(SettingsChangeList& other) noexcept {
  std::swap(TypeId, other.TypeId);
  Items.swap(other.Items);
  SwapByConstruction(ScanChanges, other.ScanChanges);
  std::swap(ReplaceNested, other.ReplaceNested);
  std::swap(ServiceFlag, other.ServiceFlag);
}

}  // namespace vesk::settings
