// The service's application categories: those of the scenario, with their condition trees built as
// held structures in the allocator of the type services.
#pragma once

#include <vector>

#include "platform/service/scenario_categories.h"
#include "quon/base/interfaces.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/categories_manager.h"

namespace service {

class CategoriesManager final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::ICategoriesManager> {
 public:
  // `tools` gives the allocator of the trees handed out; it must outlive the manager.
  CategoriesManager(const std::vector<ScenarioCategory>& categories, quon::IServiceLocator* tools);

  result_t GetCategories(std::uint32_t* state, vesk::ApplicationCategoryList* categories) override;

 private:
  const std::vector<ScenarioCategory>& categories_;
  quon::IServiceLocator* tools_;
};

}  // namespace service
