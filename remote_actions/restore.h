// The restore action: puts one object of the backup storage back, to its own place or to a path.
#pragma once

#include <cstdint>

#include "quon/strings/string.h"
#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class Restore : public TracedAction {
 public:
  explicit Restore(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // `path` is absolute, or empty to restore the object where it was found.
  void SetItem(std::uint64_t objectId, quon::types::string16_t&& path);

  std::uint64_t GetObjectId() const { return objectId_; }
  const quon::types::string16_t& GetPath() const { return path_; }

 private:
  std::uint64_t objectId_ = 0;
  quon::types::string16_t path_;
};

quon::objptr_t<IAction> MakeRestoreAction(quon::IServiceLocator* locator, std::uint64_t objectId,
                                          quon::types::string16_t&& path);

}  // namespace vesk::remote_actions
