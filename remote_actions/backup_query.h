// The backup query action: the objects of the backup storage that a filter selects, printed as text or
// JSON.
#pragma once

#include "remote_actions/traced_action.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class BackupQuery : public TracedAction, public JsonOutputSwitch {
 public:
  explicit BackupQuery(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Takes over the conditions and copies count, offset and limit; the order text is not carried.
  void SetQuery(QueryFilter& filter);
  const QueryFilter& GetQuery() const { return query_; }

 private:
  QueryFilter query_;
};

quon::objptr_t<IAction> MakeBackupQueryAction(quon::IServiceLocator* locator, QueryFilter&& filter,
                                              bool json);

}  // namespace vesk::remote_actions
