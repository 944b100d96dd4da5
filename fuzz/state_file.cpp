// velt-starter's state database, as an event file handed to a query reads it: opened read-only, its
// tasks and events listed.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "platform/service/store/database.h"
#include "platform/service/store/event_store.h"
#include "platform/service/store/task_store.h"
#include "vesk_common/query/query_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::InputFile(data, size);
    try {
        service::store::Database database = service::store::Database::OpenReadOnly(path);
        (void)service::store::TaskStore(database).List();
        const service::store::EventStore events(database);
        vesk::QueryFilter all;
        (void)events.List(all);
    } catch (const std::exception&) {
    }
    return 0;
}
