// The slots of a name index, grown so that at most half of them are used.
#include "platform/app_core/settings/name_positions.h"

#include <utility>

namespace platform::settings {
namespace {

constexpr std::size_t kFirstSlots = 32;

}  // namespace

void NamePositions::Add(std::size_t hash, std::size_t position) {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> previous(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    previous.swap(slots_);
    for (const Slot& slot : previous)
      if (slot.position != kEmpty) Place(slot);
  }
  Place({hash, position});
  ++used_;
}

void NamePositions::Clear() {
  slots_.clear();
  used_ = 0;
}

void NamePositions::Place(const Slot& slot) {
  std::size_t at = slot.hash & Mask();
  while (slots_[at].position != kEmpty) at = (at + 1) & Mask();
  slots_[at] = slot;
}

}  // namespace platform::settings
