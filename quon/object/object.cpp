// The program's one count of live framework objects.
#include "quon/object/object.h"

namespace quon {

std::atomic<std::int32_t>& LiveObjectCounter() {
  static std::atomic<std::int32_t> counter{0};
  return counter;
}

}  // namespace quon
