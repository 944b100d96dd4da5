// The categories of the scenario as the service hands them out.
#include "platform/service/categories_manager.h"

#include <utility>

#include "quon/base/allocator.h"
#include "quon/base/objptr.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace service {
namespace {

// Turns the scenario's categories into the list the service hands out. GetCategories gets an
// allocator from the service locator, then walks the categories in order. BuildConditions handles
// the include and the exclude list of each, and BuildTree recurses through a condition's tree,
// wrapping every node with Hold in that one allocator. Texts go from UTF-8 to UTF-16 on the way.
// The helpers report failure by throwing, and GetCategories turns that into a result code.
template <class Node>
quon::any_struct_t Hold(const Node& node, const quon::abi_v1_allocator& allocator) {
  quon::any_struct_t held;
  quon::any_struct_t::create(held, &node, Node::typeInfo, allocator);
  return held;
}

// Works bottom-up: both sides of a conjunction are finished structures before the conjunction
// itself is held. A conjunction with fewer than two sides makes at() throw, which ends the whole
// GetCategories call with an error result.
quon::any_struct_t BuildTree(const ScenarioConditionNode& from, const quon::abi_v1_allocator& allocator) {
  using Kind = ScenarioConditionNode::Kind;
  switch (from.kind) {
    case Kind::Conjunction: {
      vesk::ConjunctionNode node;
      node.left = BuildTree(from.sides.at(0), allocator);
      node.right = BuildTree(from.sides.at(1), allocator);
      return Hold(node, allocator);
    }
    case Kind::Category:
      return Hold(vesk::CategoryReferenceNode{from.category}, allocator);
    case Kind::RemovableDrive:
      return Hold(vesk::RemovableDriveNode{from.number}, allocator);
    case Kind::Property:
      return Hold(vesk::PropertyTestNode{from.number, from.operation, quon::ConvertUtf8ToUtf16(from.text)},
                  allocator);
    case Kind::Version: {
      vesk::VersionTestNode node{from.number, from.operation, {}};
      node.version = {from.version[0],
                      from.version[1],
                      from.version[2],
                      from.version[3],
                      quon::ConvertUtf8ToUtf16(from.text),
                      quon::ConvertUtf8ToUtf16(from.raw)};
      return Hold(node, allocator);
    }
  }
  // Reached only for a kind outside the enumerators handled above; the condition then carries an
  // empty structure.
  return {};
}

vesk::CategoryConditionList BuildConditions(const std::vector<ScenarioCondition>& from,
                                            const quon::abi_v1_allocator& allocator) {
  vesk::CategoryConditionList conditions;
  for (const ScenarioCondition& condition : from)
    conditions.push_back({quon::ConvertUtf8ToUtf16(condition.text), BuildTree(condition.tree, allocator)});
  return conditions;
}

}  // namespace

CategoriesManager::CategoriesManager(const std::vector<ScenarioCategory>& categories,
                                     quon::IServiceLocator* tools)
    : categories_(categories), tools_(tools) {}

result_t CategoriesManager::GetCategories(std::uint32_t*, vesk::ApplicationCategoryList* categories) {
  if (categories == nullptr) return quon::errInvalidArgument;
  try {
    // Keeps the allocator interface referenced until the trees are built, since the wrapper below
    // is made from the bare pointer.
    quon::objptr_t<quon::IAllocator> own;
    const result_t found = quon::GetInterface(tools_, own.Ref());
    if (QUON_FAILED(found)) return found;
    const quon::abi_v1_allocator allocator(own.Get());
    // Filled aside and moved out at the end, so a failure halfway leaves the caller's list as it
    // was.
    vesk::ApplicationCategoryList built;
    for (const ScenarioCategory& category : categories_) {
      built.push_back({category.id, quon::ConvertUtf8ToUtf16(category.name),
                       quon::ConvertUtf8ToUtf16(category.description),
                       BuildConditions(category.include, allocator),
                       BuildConditions(category.exclude, allocator)});
    }
    *categories = std::move(built);
    return quon::sOk;
  } catch (...) {
    return quon::CurrentExceptionToResult();
  }
}

}  // namespace service
