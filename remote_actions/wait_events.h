// The wait-events action: shows the product's events as they arrive, those that pass its filter.
#pragma once

#include "remote_actions/pending_action.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class WaitEvents : public PendingAction {
public:
    explicit WaitEvents(quon::IServiceLocator* locator);

    // Replaces the filter held before; every condition of it must hold for an event to be shown.
    void SetFilter(QueryFilter filter);
    const QueryFilter& GetFilter() const { return filter_; }

private:
    QueryFilter filter_;
};

}  // namespace vesk::remote_actions
