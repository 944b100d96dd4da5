// Storing a scenario's events and documents.
#include "platform/service/scenario_preload.h"

#include <algorithm>
#include <ctime>

#include "platform/service/store/backup_store.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/event_store.h"
#include "quon/datetime/datetime.h"

namespace service {
namespace {

store::BackupRecord BackupRecordOf(const ScenarioBackup& wanted, std::int64_t now) {
  store::BackupRecord record;
  record.objectId = wanted.objectId;
  record.fileName = wanted.fileName;
  record.dangerLevel = wanted.dangerLevel;
  record.detectType = wanted.detectType;
  record.detectName = wanted.detectName;
  record.compoundObject = wanted.compoundObject;
  // 0 means that no time was given, so the object gets the start's time.
  const std::int64_t added = wanted.addedSeconds != 0 ? wanted.addedSeconds : now;
  // Scenario times count seconds from the POSIX epoch while the record counts ticks, so the
  // seconds are scaled and shifted by the epoch's own tick value. added=10 becomes the epoch's
  // ticks plus ten seconds' worth.
  record.addTime = quon::datetime::kPosixEpochTicks + added * quon::datetime::kTicksPerSecond;
  record.fileSize = wanted.content.size();
  record.content = wanted.content;
  return record;
}

}  // namespace

void PreloadScenario(const Scenario& scenario, store::Database& database) {
  database.Transaction([&] {
    store::DocumentStore documents(database);
    for (const ScenarioDocument& document : scenario.documents)
      documents.Put(document.section, document.key, document.value);
    store::EventStore events(database);
    std::int64_t largest = events.LargestId();
    // Read once, so all events and backup objects without a time of their own share the same one.
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    for (const ScenarioEvent& wanted : scenario.events) {
      vesk::Event event = wanted.event;
      // Continues from the largest id seen so far. With 0 as the store's largest, events given as
      // no id, id=10, no id are stored as 1, 10 and 11.
      if (!wanted.hasId) event.EventId = largest + 1;
      if (!wanted.hasDate) event.Date = now;
      // Taking the maximum matters when a given id is smaller than an earlier one: id=3 after 10
      // leaves the next free id at 11.
      largest = std::max(largest, event.EventId);
      events.Add(event);
    }
    store::BackupStore backups(database);
    for (const ScenarioBackup& wanted : scenario.backups) backups.Put(BackupRecordOf(wanted, now));
  });
}

}  // namespace service
