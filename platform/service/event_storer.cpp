// Event queries of the stand-in service, over its own store or a client's event database file.
#include "platform/service/event_storer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>

#include "platform/service/store/query_sql.h"
#include "quon/result/codes.h"

namespace service {
namespace {

using Detail = vesk::OptionalEventStorerDetail;

// The service keeps its failures to itself: the detail record stays empty.
result_t Guarded(const std::function<void()>& work) {
  try {
    work();
    return quon::sOk;
  } catch (const store::FilterError&) {
    return quon::errInvalidArgument;
  } catch (const std::exception&) {
    return quon::errUnspecified;
  }
}

// Closes the descriptor that pins the caller's file while SQLite reads it through /proc.
class PinnedFile {
 public:
  explicit PinnedFile(int fd) : fd_(fd) {}
  ~PinnedFile() {
    if (fd_ >= 0) close(fd_);
  }
  PinnedFile(const PinnedFile&) = delete;
  PinnedFile& operator=(const PinnedFile&) = delete;

 private:
  int fd_;
};

// Runs `work` on the file at `db` opened read-only, after the caller itself opened it: the service
// then reads the very file the caller could read, whatever the path names by the time SQLite opens it.
result_t WithCallerFile(const std::string& db, const std::function<void(store::EventStore&)>& work) {
  const int fd = OpenAsCaller(CurrentCallerIdentity(), db, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  // A link on the way is refused like a file the caller may not read.
  if (fd == -EACCES || fd == -EPERM || fd == -ELOOP) return quon::errAccessDenied;
  if (fd < 0) return quon::errUnspecified;
  PinnedFile pinned(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return quon::errUnspecified;
  return Guarded([&] {
    store::Database database = store::Database::OpenReadOnly("/proc/self/fd/" + std::to_string(fd));
    store::EventStore events(database);
    work(events);
  });
}

void Fill(const std::vector<vesk::Event>& found, vesk::EventList& events) {
  events.clear();
  for (const vesk::Event& event : found) events.push_back(event);
}

}  // namespace

result_t EventStorer::GetEventsListFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                            vesk::EventList& events, Detail&) {
  return WithCallerFile(db, [&](store::EventStore& file) { Fill(file.List(filter), events); });
}

result_t EventStorer::GetOwnEventsList(const vesk::QueryFilter& filter, vesk::EventList& events, Detail&) {
  return Guarded([&] { Fill(own_.List(filter), events); });
}

result_t EventStorer::GetEventsCountFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                             std::uint32_t& count, Detail&) {
  return WithCallerFile(db, [&](store::EventStore& file) { count = file.Count(filter); });
}

result_t EventStorer::GetOwnEventsCount(const vesk::QueryFilter& filter, std::uint32_t& count, Detail&) {
  return Guarded([&] { count = own_.Count(filter); });
}

}  // namespace service
