// An element type that logs its copies and destructions and can be told to refuse a copy.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace containers_test {

struct Probe {
  static inline std::vector<std::string> events;
  // Copies still allowed before one throws; negative never throws.
  static inline int copiesLeft = -1;

  static void Reset() {
    events.clear();
    copiesLeft = -1;
  }

  int id = 0;

  Probe() = default;
  Probe(int value) : id(value) {}
  Probe(const Probe& other) : id(other.id) {
    if (copiesLeft == 0) throw std::runtime_error("copy refused");
    if (copiesLeft > 0) --copiesLeft;
    events.push_back("copy " + std::to_string(id));
  }
  Probe(Probe&& other) noexcept : id(other.id) { other.id = -other.id; }
  Probe& operator=(const Probe&) = default;
  Probe& operator=(Probe&&) = default;
  ~Probe() { events.push_back("destroy " + std::to_string(id)); }
};

}  // namespace containers_test
