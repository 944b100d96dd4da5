// The mass removal action: removes the objects of the backup storage that a filter selects.
#pragma once

#include "remote_actions/traced_action.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class MassRemove : public TracedAction {
 public:
  explicit MassRemove(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Takes over the conditions and copies count and offset; a removal has no limit.
  void SetQuery(QueryFilter& filter);
  const QueryFilter& GetQuery() const { return query_; }

 private:
  QueryFilter query_;
};

quon::objptr_t<IAction> MakeMassRemoveAction(quon::IServiceLocator* locator, QueryFilter&& filter);

}  // namespace vesk::remote_actions
