// service-store-dump: prints the events stored in a database of the service, one "<id> <text>" line
// each in id order, reading the file as the service's event queries read another database file.
//
//   service-store-dump DATABASE
#include <cstdio>
#include <exception>

#include "platform/service/store/database.h"
#include "platform/service/store/event_store.h"
#include "platform/service/tests/service_client.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: service-store-dump DATABASE\n");
    return 2;
  }
  try {
    service::store::Database database = service::store::Database::OpenReadOnly(argv[1]);
    for (const vesk::Event& event : service::store::EventStore(database).List(vesk::QueryFilter{}))
      std::printf("%lld %s\n", static_cast<long long>(event.EventId), service_test::Describe(event).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "service-store-dump: %s\n", error.what());
    return 1;
  }
  return 0;
}
