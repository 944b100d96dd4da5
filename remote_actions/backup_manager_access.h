// The backup manager as the backup-storage actions obtain and call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/query/query_filter.h"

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

// The part of a filter that every backup request carries: the conditions, taken over, and the count
// and offset; the order text is not carried.
inline void TakeBackupFilter(QueryFilter& query, QueryFilter& filter) {
  query.conditions = std::move(filter.conditions);
  query.count = filter.count;
  query.offset = filter.offset;
}

// The answer of `call` on the backup manager of a filtered request. A manager that cannot be had, or a
// failed answer, is a quon::CheckResultFailedException with the code, reported at `line`.
template <std::size_t N, class Call>
result_t CallBackupManager(quon::IServiceLocator* remote, const char* source, std::int32_t line,
                           const char (&failure)[N], Call&& call) {
  const quon::objptr_t<IVeskBackupManager> manager =
      GetBackupManager(remote, source, line, "Cannot get vesk.IVesktBackupManager");
  const result_t answer = call(*manager);
  if (QUON_FAILED(answer))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(source, line, answer), failure);
  return answer;
}

}  // namespace vesk::remote_actions
