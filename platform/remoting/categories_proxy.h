// The client's stand-in of the service's application categories.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/categories_manager.h"

namespace remoting {

class CategoriesManagerProxy final : public Proxy<vesk::ICategoriesManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::ICategoriesManager;

  result_t GetCategories(std::uint32_t* state, vesk::ApplicationCategoryList* categories) override {
    return Call<&I::GetCategories>(state, categories);
  }
};

}  // namespace remoting
