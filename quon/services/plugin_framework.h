// The plug-in framework's root object, as the root locator hands it out.
#pragma once

#include "quon/base/interfaces.h"

class cFrameworkRoot;

namespace quon {

class IPluginRootObjectProvider : public IObject {
 public:
  static constexpr iid_t IID = 0xef9425bb;

  // Stores the framework's root (not reference-counted: it lives until the process ends); fails
  // while the framework is not started.
  virtual result_t GetRootObject(cFrameworkRoot** root) = 0;

 protected:
  ~IPluginRootObjectProvider() = default;
};

}  // namespace quon
