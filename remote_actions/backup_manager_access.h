// The backup manager as the backup-storage actions obtain it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "vesk_common/interfaces/backup_manager.h"

namespace vesk::remote_actions {

// quon::CheckResultFailedException with the request's code and `failure` when the service has none.
template <std::size_t N>
quon::objptr_t<IVeskBackupManager> GetBackupManager(quon::IServiceLocator* remote, const char* source,
                                                    std::int32_t line, const char (&failure)[N]) {
  quon::objptr_t<IVeskBackupManager> manager;
  const result_t found = quon::GetInterface(remote, manager.Ref());
  if (QUON_FAILED(found))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(source, line, found), failure);
  return manager;
}

}  // namespace vesk::remote_actions
