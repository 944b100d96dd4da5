// The service's on-demand scans: the file and container scan factories and the scan tasks they make,
// each with its own event stream and counters.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/service/caller_access.h"
#include "platform/service/detection_log.h"
#include "platform/service/event_hub.h"
#include "platform/service/scan_walk.h"
#include "platform/service/scenario.h"
#include "platform/service/store/backup_store.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/scan_task.h"

namespace service {

// Whether `caller` may have `path` scanned: it reaches it through directories it may search, with no
// link on the way, and may read it (a link as the last name is taken, and never followed).
bool CallerMayScan(const CallerIdentity& caller, const std::string& path);

// Whether `data` holds the standard anti-malware test string.
bool HoldsTestString(const std::string& data);

class ScanFactories;

// One scan: walks its paths (file scan) or answers from the scenario (container scan) on a thread of its
// own once started, publishing its state, progress and detections on its own hub.
class ScanTask final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskScanTask> {
 public:
  struct Job {
    std::vector<std::string> paths;                  // file scan
    std::optional<std::int32_t> action;              // file scan
    std::optional<std::uint32_t> containerDetected;  // container scan: what it finds
    std::string containerName;
    CallerIdentity caller;  // only what this caller could read is examined
  };

  // `tools` gives the allocator of the statistics handed out; it must outlive the task.
  ScanTask(ScanFactories& owner, const Scenario& scenario, quon::IServiceLocator* tools, std::uint64_t id,
           Job job);
  ~ScanTask() override;

  result_t GetEventsSubscription(vesk::IRemoteEventsSubscription** subscription) override;
  result_t Start() override;
  result_t Stop() override;
  result_t GetStatistics(quon::any_struct_t& statistics) override;

 private:
  void Run();
  void ScanPath(const std::string& path);
  void Walk(int directory, const std::string& name, const std::string& path, int depth);
  void WalkDirectory(int directory, const std::string& path, int depth);
  void Examine(int directory, const std::string& name, const std::string& path, const Opened& file);
  void Detect(int directory, const std::string& name, const std::string& path, const struct stat& status,
              const std::string& content);
  // What the scan's action did to a detected object, counted.
  void Act(int directory, const std::string& name, const struct stat& status, const std::string& content,
           const std::string& path, Detection& detection);
  void CountScanError();
  void Publish(vesk::types::EventName::Type type, std::vector<vesk::EventDataEntry> fields);
  void PublishState(vesk::types::TaskState::Type state);
  bool Stopping();

  ScanFactories& owner_;
  const Scenario& scenario_;
  quon::IServiceLocator* tools_;
  const Job job_;
  quon::objptr_t<EventHub> events_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool started_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  std::int64_t nextEventId_ = 1;
  vesk::ScanTaskStatistics statistics_;
  std::thread worker_;
};

class ScanFactories final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskScanFileFactory,
                                                          vesk::IVeskScanContainerFactory> {
 public:
  // `backups` and `tools` must outlive the factories and their tasks.
  ScanFactories(const Scenario& scenario, store::BackupStore& backups, quon::IServiceLocator* tools);

  result_t Create(const quon::any_struct_t& settings, const vesk::ScanPathList& paths,
                  const quon::optional<std::int32_t>& action, vesk::IVeskScanTask** task,
                  vesk::OptionalScanCreateNote& note) override;
  result_t Create(const quon::types::string8_t& name, vesk::IVeskScanTask** task,
                  vesk::OptionalScanCreateNote& note) override;

  // A file scan that ended gives its place back.
  void FileScanEnded();
  // Keeps a detected object with its content; a failure is written to stderr and is false.
  bool Backup(const std::string& path, const std::string& content, const std::string& detectName);
  // Adds to the detections of every scan, which the threats provider reads.
  void Detected(Detection detection);
  const DetectionLog& Detections() const { return detections_; }

 private:
  result_t Make(ScanTask::Job job, vesk::IVeskScanTask** task);

  const Scenario& scenario_;
  store::BackupStore& backups_;
  quon::IServiceLocator* tools_;
  std::mutex mutex_;
  std::uint32_t runningFileScans_ = 0;
  std::uint64_t nextTaskId_ = 1000;
  DetectionLog detections_;
};

}  // namespace service
