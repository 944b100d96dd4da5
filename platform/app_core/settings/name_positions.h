// Positions of names in a list kept in write order, found by name. Open addressing over pairs of hash
// and position: a lookup reads one slot and the one entry it names, and growing never reads a name
// again, so a node of many items fills and merges in linear time.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::settings {

class NamePositions {
 public:
  static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // `nameAt(position)` is the name of the list's entry at that position.
  template <class NameAt>
  std::optional<std::size_t> Find(std::string_view name, std::size_t hash, const NameAt& nameAt) const {
    if (slots_.empty()) return std::nullopt;
    for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
      const Slot& slot = slots_[at];
      if (slot.position == kEmpty) return std::nullopt;
      if (slot.hash == hash && nameAt(slot.position) == name) return slot.position;
    }
  }

  // The name at `position` must not be held yet.
  void Add(std::size_t hash, std::size_t position);
  void Clear();

 private:
  static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
  struct Slot {
    std::size_t hash = 0;
    std::size_t position = kEmpty;
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  void Place(const Slot& slot);

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace platform::settings
