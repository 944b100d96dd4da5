// The load-mdr-blob action: installs a detection-and-response configuration blob from a file.
#pragma once

#include <string>

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class InstallMdrBlob : public PendingAction {
 public:
  explicit InstallMdrBlob(quon::IServiceLocator* locator);

  // As typed: a relative path is opened from the working directory of the run.
  void SetFile(const std::string& path) { file_ = path; }
  const std::string& GetFile() const { return file_; }

 private:
  std::string file_;
};

quon::objptr_t<IAction> MakeInstallMdrBlobAction(quon::IServiceLocator* locator, const std::string& path);

}  // namespace vesk::remote_actions
