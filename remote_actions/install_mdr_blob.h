// The load-mdr-blob action: hands the bytes of a detection-and-response configuration file to the
// product service, which keeps and uses them.
#pragma once

#include <string>

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class InstallMdrBlob : public TracedAction {
 public:
  explicit InstallMdrBlob(quon::IServiceLocator* locator);

  // Checks and reads the file whole before the service is asked for anything: a path that is not a
  // regular file itself, a file that cannot be read, or one longer than one request carries throws
  // InvalidPathException. The service's refusal is the result "MDR BLOB file load failed" with code 1.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // As typed: a relative path is opened from the working directory of the run.
  void SetFile(const std::string& path) { file_ = path; }
  const std::string& GetFile() const { return file_; }

 private:
  std::string file_;
};

quon::objptr_t<IAction> MakeInstallMdrBlobAction(quon::IServiceLocator* locator, const std::string& path);

}  // namespace vesk::remote_actions
