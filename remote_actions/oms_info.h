// The omsinfo action: writes the product's status report to a file as JSON.
#pragma once

#include <string>

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class OmsInfo : public PendingAction {
 public:
  explicit OmsInfo(quon::IServiceLocator* locator);

  void SetOutputFile(const std::string& path);
  const std::string& GetOutputFile() const { return outputFile_; }

 private:
  std::string outputFile_;
};

quon::objptr_t<IAction> MakeOmsInfoAction(quon::IServiceLocator* locator, const std::string& path);

}  // namespace vesk::remote_actions
