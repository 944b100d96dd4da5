// The scenario statements of the application categories the service hands out:
//
//   category=GUID name=NAME [description=WORDS...]
//                                 a category, in file order; the description is the rest of the line
//   category-include=GUID TREE [text=WORDS...]
//   category-exclude=GUID TREE [text=WORDS...]
//                                 a condition of the category GUID named on an earlier line, in file
//                                 order; the text, the rest of the line, is the service's own wording
// TREE is written in prefix form, one word per item:
//   and TREE TREE                 both sides hold
//   category GUID                 the applications of another category
//   removable FLAG                on a removable drive (FLAG 1)
//   property PROPERTY OPERATOR VALUE
//   version PROPERTY OPERATOR MAJOR.MINOR.BUILD.REVISION TEXT RAW
//                                 '-' stands for an empty TEXT or RAW
// PROPERTY, OPERATOR and FLAG are numbers (hex with 0x, or decimal); GUID is 8-4-4-4-12 hex digits.
//
// Example:
//   category=6a0f6b8e-0c35-4a0c-9d56-2b0e7f3c1a00 name=Browsers description=Web browsers
//   category-include=6a0f6b8e-0c35-4a0c-9d56-2b0e7f3c1a00 and property 0 0 Mozilla removable 1
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "quon/containers/guid.h"

namespace service {

struct ScenarioConditionNode {
  enum class Kind { Conjunction, Category, RemovableDrive, Property, Version };

  Kind kind = Kind::RemovableDrive;
  quon::guid_t category;
  // The flag of a removable-drive node, or the property of a test.
  std::uint32_t number = 0;
  std::uint32_t operation = 0;
  // A property test's value, or a version test's version text.
  std::string text;
  std::array<std::uint32_t, 4> version{};
  std::string raw;
  // The two sides of a conjunction.
  std::vector<ScenarioConditionNode> sides;
};

struct ScenarioCondition {
  std::string text;
  ScenarioConditionNode tree;
};

struct ScenarioCategory {
  quon::guid_t id;
  std::string name;
  std::string description;
  std::vector<ScenarioCondition> include;
  std::vector<ScenarioCondition> exclude;
};

// False when `key` is none of these statements; a malformed one throws ScenarioError naming `line`.
bool ParseCategoryStatement(int line, const std::string& key, const std::string& value,
                            const std::vector<std::string>& rest, std::vector<ScenarioCategory>& categories);

}  // namespace service
