// service-settings-dump: prints what a database of the service holds of the settings: the product
// settings document as stored, then each task's stored settings and schedule under a line naming the
// task, for whole-program tests to look at what the service kept.
//
//   service-settings-dump DATABASE
#include <cstdio>
#include <exception>
#include <string>

#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/task_store.h"

namespace {

void Print(const std::string& heading, const std::vector<std::uint8_t>& bytes) {
  std::printf("%s\n%.*s\n", heading.c_str(), static_cast<int>(bytes.size()),
              reinterpret_cast<const char*>(bytes.data()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: service-settings-dump DATABASE\n");
    return 2;
  }
  try {
    service::store::Database database = service::store::Database::OpenReadOnly(argv[1]);
    if (const auto product = service::store::DocumentStore(database).Get("settings", "product"))
      Print("== product", *product);
    for (const service::store::TaskRecord& task : service::store::TaskStore(database).List()) {
      if (!task.settings.empty()) Print("== settings " + task.name, task.settings);
      if (!task.schedule.empty()) Print("== schedule " + task.name, task.schedule);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "service-settings-dump: %s\n", error.what());
    return 1;
  }
  return 0;
}
