// How the firewall rule commands name the packet rule they act on: its name, its index, or both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vesk::remote_actions {

// An index counts only when it was given; a name only when it is not empty.
class PacketRuleSelection {
 public:
  void SetName(const std::string& name) { name_ = name; }
  void SetIndex(std::uint32_t index) { index_ = index; }

  const std::string& GetName() const { return name_; }
  const std::optional<std::uint32_t>& GetIndex() const { return index_; }

 private:
  std::string name_;
  std::optional<std::uint32_t> index_;
};

// The position of a rule command that was given no "--at": the end of the rule list.
inline constexpr std::uint32_t kRulePositionAtEnd = 0xffffffff;

}  // namespace vesk::remote_actions
