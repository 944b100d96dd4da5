// velt-starter's database file: whatever a damaged or foreign file holds, opening and reading it gives
// a store error, never a crash.
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/event_store.h"
#include "platform/service/store/task_store.h"
#include "vesk_common/query/query_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WorkDirectory() + "/velt-starter.db";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    service::store::Database database = service::store::Database::OpenReadOnly(path);
    (void)service::store::TaskStore(database).List();
    (void)service::store::DocumentStore(database).List("settings");
    // As an event file handed to a query is read.
    (void)service::store::EventStore(database).List(vesk::QueryFilter());
  } catch (const service::store::StoreError&) {
  }
  return 0;
}
