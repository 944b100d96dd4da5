// The events enumerator: hands over, one at a time, the stored events that match a query filter,
// fetching them page by page from the product service's event store.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::tools {

class IEventsEnumerator : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x64a0031e;

  // Reads from the event database file at `path` from now on; eFail when it cannot be made absolute
  // or does not exist.
  virtual result_t OpenFile(const NativePath& path) = 0;  // 3
  // 0 with the next event moved into `event`, 1 when there are no more, negative when the service failed.
  virtual result_t Next(Event& event) = 0;  // 4
  virtual result_t Reset() = 0;             // 5
  // The number of all matching events, whatever the filter's limit; failures are thrown.
  virtual result_t GetCount(std::uint32_t& count) = 0;  // 6

 protected:
  ~IEventsEnumerator() = default;
};

// Allocator and tracer come from `local`; `remote` serves IEventStorer and must outlive the enumerator.
// Throws quon::CheckResultFailedException when the enumerator cannot be made.
quon::objptr_t<IEventsEnumerator> CreateEventsEnumerator(quon::IServiceLocator* local,
                                                         quon::IServiceLocator* remote,
                                                         const QueryFilter& filter);

}  // namespace vesk::tools
