// The service's scans. A file scan walks the paths it was given without following symbolic links and
// without entering /proc or /sys, looks at what the caller may read and reports each file that holds
// the standard anti-malware test string; what cannot be opened or read is a scan error.
#include "platform/service/scan_tasks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <utility>

#include "platform/service/store/stored_text.h"
#include "quon/base/allocator.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/serialization/variant.h"
#include "vesk_common/interfaces/task_manager.h"

namespace service {
namespace {

namespace kind = quon::variant_kind;
namespace EventName = vesk::types::EventName;
namespace Field = vesk::types::AdditionalName;
using State = vesk::types::TaskState::Type;

// Files larger than this are examined in their first bytes only.
constexpr std::size_t kExaminedBytes = 8u << 20;
// The path given has depth 0 and each directory level adds one. Entries at depth 64 are still
// looked at; those at 65 are passed over without a scan error.
constexpr int kDepthLimit = 64;
constexpr const char* kTestDetectName = "EICAR-Test-File";

// Kept in two halves so that no file of the product holds the whole string.
const std::string& TestString() {
  static const std::string text =
      std::string("X5O!P%@AP[4\\PZX54(P^)7CC)7}$") + std::string("EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
  return text;
}

// The action numbers of a scan request. Act takes an absent action as kRecommended, which it
// handles like kRemove, and any other number, such as 3, as a wish to skip.
constexpr std::int32_t kDisinfect = 0;
constexpr std::int32_t kRemove = 1;
constexpr std::int32_t kRecommended = 2;

// `directory` must not be empty, as its last character is read. "/" and "etc" give "/etc", without
// a doubled slash; "/home" and "a" give "/home/a".
std::string Join(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The separator is part of the test, so "/proc" and "/proc/1" match but "/process" does not. Only
// the text is compared: "//proc" passes here, which is why Walk also asks OnVirtualFileSystem
// about the opened directory.
bool UnderVirtualRoot(const std::string& path) {
  for (const char* root : {"/proc", "/sys"}) {
    const std::string prefix(root);
    if (path == prefix || path.rfind(prefix + "/", 0) == 0) return true;
  }
  return false;
}

void AddField(std::vector<vesk::EventDataEntry>& fields, Field::Type name, quon::Variant value) {
  fields.push_back(vesk::EventDataEntry{name, std::move(value)});
}

// Names are bytes: what is not UTF-8 in them shows as U+FFFD, and the scan goes on.
quon::Variant Text16(const std::string& text) {
  return quon::Variant::Make<kind::String16>(store::FromStoredText(text));
}

}  // namespace

// The parent must open as a directory for this caller. The entry itself may be a link or a special
// file, which the scan later passes over; only Denied and Failed refuse it. The scan opens the
// path again by itself.
bool CallerMayScan(const CallerIdentity& caller, const std::string& path) {
  const Parent parent = OpenParent(path, caller);
  if (parent.found != Found::Directory) return false;
  const Found found = OpenEntry(parent.directory.Get(), parent.name.c_str(), caller).found;
  return found != Found::Denied && found != Found::Failed;
}

// The string is found at any position, and zero bytes in the data do not end the search.
bool HoldsTestString(const std::string& data) { return data.find(TestString()) != std::string::npos; }

ScanTask::ScanTask(ScanFactories& owner, const Scenario& scenario, quon::IServiceLocator* tools,
                   std::uint64_t id, Job job)
    : owner_(owner),
      scenario_(scenario),
      tools_(tools),
      job_(std::move(job)),
      events_(new EventHub(scenario)) {
  statistics_.taskId = id;
  // Whether containerDetected is set, and not the container name, decides here and in Run between
  // a container scan and a file scan.
  statistics_.taskName = quon::ConvertUtf8ToUtf16(job_.containerDetected ? "Container_Scan" : "Scan_File");
  statistics_.taskType = quon::ConvertUtf8ToUtf16(job_.containerDetected ? "ContainerScan" : "ODS");
  statistics_.state = State::Stopped;
}

// The order matters: Stop asks the worker to end, join waits for it, and only then is the hub
// drained and shut down, since Run publishes up to its last step. A task never started has no
// thread to join. The worker also calls owner_, which must still exist then.
ScanTask::~ScanTask() {
  Stop();
  if (worker_.joinable()) worker_.join();
  events_->Drain();
  events_->Shutdown();
}

result_t ScanTask::GetEventsSubscription(vesk::IRemoteEventsSubscription** subscription) {
  if (!subscription) return quon::errInvalidArgument;
  // The reference added here belongs to the caller, who has to release it.
  events_->AddRef();
  *subscription = events_.Get();
  return quon::sOk;
}

result_t ScanTask::Start() {
  if (scenario_.protectionDisabled) return vesk::task_result::ProtectionDisabled;
  std::lock_guard lock(mutex_);
  // started_ is never reset, so a task runs once: a second Start is refused even after the scan
  // has ended.
  if (started_) return vesk::task_result::InvalidState;
  started_ = true;
  statistics_.startTime = static_cast<std::uint64_t>(std::time(nullptr));
  // The worker's first step, PublishState, needs mutex_, so it cannot go on before this function
  // has set worker_ and released the lock.
  worker_ = std::thread([this] { Run(); });
  return quon::sOk;
}

// Only asks for the end and returns at once. The worker looks at the flag between paths and
// entries, so a file being examined is finished first.
result_t ScanTask::Stop() {
  std::lock_guard lock(mutex_);
  if (!started_ || finished_) return vesk::task_result::InvalidState;
  stopping_ = true;
  wake_.notify_all();
  return quon::sOk;
}

result_t ScanTask::GetStatistics(quon::any_struct_t& statistics) {
  std::lock_guard lock(mutex_);
  // The holder's own allocator is used when it has one; an empty holder gets the one from the
  // locator.
  quon::abi_v1_allocator allocator = statistics.allocator();
  if (!allocator.Get()) {
    quon::objptr_t<quon::IAllocator> own;
    if (QUON_FAILED(quon::GetInterface(tools_, own.Ref()))) return quon::errOutOfMemory;
    allocator = quon::abi_v1_allocator(own.Get());
  }
  const vesk::ScanTaskStatistics copy = statistics_;
  quon::any_struct_t::create(statistics, &copy, vesk::ScanTaskStatistics::typeInfo, allocator);
  return quon::sOk;
}

// Locks mutex_ itself, so it must not be called with the lock held. The wait in Run reads
// stopping_ directly for that reason.
bool ScanTask::Stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

// Must be called without mutex_, which it takes for the event number and the task's name and id.
// The lock is released before the hub is called. The numbers count within this task, and the task
// fields follow those of the caller.
void ScanTask::Publish(EventName::Type type, std::vector<vesk::EventDataEntry> fields) {
  vesk::Event event;
  event.EventType = type;
  event.DangerLevel = vesk::types::DangerLevel::Informational;
  event.Date = static_cast<std::int64_t>(std::time(nullptr));
  event.Initiator = vesk::types::Initiator::User;
  event.User.emplace();
  event.User->UserId = job_.caller.uid;
  {
    std::lock_guard lock(mutex_);
    event.EventId = nextEventId_++;
    AddField(fields, Field::TaskName, quon::Variant::Make<kind::String16>(statistics_.taskName));
    AddField(fields, Field::TaskId, quon::Variant::Make<kind::UInt64>(statistics_.taskId));
  }
  for (vesk::EventDataEntry& field : fields) event.AdditionalData.push_back(std::move(field));
  events_->Publish(std::move(event));
}

void ScanTask::PublishState(State state) {
  std::int32_t previous = 0;
  {
    // The old state is read and the new one set under one lock, which must end before Publish
    // takes the same mutex. The first event of a task reports Stopped as the previous state, set
    // by the constructor.
    std::lock_guard lock(mutex_);
    previous = statistics_.state;
    statistics_.state = state;
  }
  std::vector<vesk::EventDataEntry> fields;
  AddField(fields, Field::TaskState, quon::Variant::Make<kind::UInt32>(state));
  AddField(fields, Field::PrevTaskState,
           quon::Variant::Make<kind::UInt32>(static_cast<std::uint32_t>(previous)));
  Publish(EventName::TaskStateChanged, std::move(fields));
}

void ScanTask::Run() {
  const auto began = std::chrono::steady_clock::now();
  PublishState(State::Started);
  if (job_.containerDetected) {
    std::lock_guard lock(mutex_);
    // No file is opened for a container: the counts come from the scenario. With 2 detections, 3
    // objects are scanned and 2 are infected, and no ThreatDetected event is sent.
    statistics_.scannedObjects = 1 + *job_.containerDetected;
    statistics_.totalDetectedObjects = *job_.containerDetected;
    statistics_.infectedAndOtherObjects = *job_.containerDetected;
  } else {
    for (const std::string& path : job_.paths) {
      if (Stopping()) break;
      ScanPath(path);
    }
    std::unique_lock lock(mutex_);
    // The time runs from the start of the scan, not from here: with scanTimeMs 500 and a walk of
    // 200 ms, about 300 ms are left, and after a longer walk there is no wait. Stop ends it early,
    // and the condition also covers a Stop that came before the wait.
    wake_.wait_until(lock, began + std::chrono::milliseconds(scenario_.scanTimeMs),
                     [this] { return stopping_; });
  }
  // Progress 100 is published for a stopped scan too.
  std::vector<vesk::EventDataEntry> progress;
  AddField(progress, Field::ODSProgress, quon::Variant::Make<kind::UInt32>(100));
  Publish(EventName::ODSProgressChanged, std::move(progress));
  {
    // Set before the Stopped event, so a client that reacts to the event finds the statistics
    // finished. From here on Stop answers InvalidState.
    std::lock_guard lock(mutex_);
    finished_ = true;
    statistics_.finished = true;
  }
  // The place among the running file scans is given back before the Stopped event, so a client
  // that starts its next scan on that event is not refused because of this one. Container scans
  // take no place.
  if (!job_.containerDetected) owner_.FileScanEnded();
  PublishState(State::Stopped);
}

void ScanTask::CountScanError() {
  std::lock_guard lock(mutex_);
  ++statistics_.scanErrors;
}

void ScanTask::ScanPath(const std::string& path) {
  // A path under /proc or /sys is passed over silently and is not a scan error.
  if (UnderVirtualRoot(path)) return;
  const Parent parent = OpenParent(path, job_.caller);
  if (parent.found != Found::Directory) return CountScanError();
  // The given path goes through Walk like any entry found below it, so a link as its last part is
  // not followed either.
  Walk(parent.directory.Get(), parent.name, path, 0);
}

// Links are never followed, devices and pipes never read.
void ScanTask::Walk(int directory, const std::string& name, const std::string& path, int depth) {
  if (Stopping() || depth > kDepthLimit) return;
  const Opened opened = OpenEntry(directory, name.c_str(), job_.caller);
  switch (opened.found) {
    case Found::File:
      // Examine gets the parent directory with the file, because removing the file needs the
      // directory and the name. `opened` keeps the descriptor open until Examine returns.
      return Examine(directory, name, path, opened);
    case Found::Directory:
      // Asked of the opened directory itself, so it also covers virtual file systems that the path
      // text does not show.
      if (OnVirtualFileSystem(opened.fd.Get())) return;
      return WalkDirectory(opened.fd.Get(), path, depth);
    case Found::Link:
    case Found::Other:
      return;
    case Found::Denied:
    case Found::Failed:
      return CountScanError();
  }
}

void ScanTask::WalkDirectory(int directory, const std::string& path, int depth) {
  std::vector<std::string> names;
  // A failed listing counts as one error, and whatever names it did give are still walked.
  if (!EntryNames(directory, &names)) CountScanError();
  for (const std::string& name : names) {
    const std::string inside = Join(path, name);
    // Every level keeps its directory open while its entries are walked, so the depth limit also
    // bounds the descriptors held at once.
    if (!UnderVirtualRoot(inside)) Walk(directory, name, inside, depth + 1);
  }
}

void ScanTask::Examine(int directory, const std::string& name, const std::string& path, const Opened& file) {
  std::string content;
  // An unreadable file counts as an error only, not as a scanned object, and has no progress
  // event.
  if (!ReadHead(file.fd.Get(), kExaminedBytes, &content)) return CountScanError();
  {
    std::lock_guard lock(mutex_);
    ++statistics_.scannedObjects;
    ++statistics_.processedObjects;
  }
  std::vector<vesk::EventDataEntry> progress;
  AddField(progress, Field::FileName, Text16(path));
  Publish(EventName::ODSProgressChanged, std::move(progress));
  if (HoldsTestString(content)) Detect(directory, name, path, file.status, content);
}

void ScanTask::Detect(int directory, const std::string& name, const std::string& path,
                      const struct stat& status, const std::string& content) {
  Detection detection;
  detection.path = path;
  detection.detectName = kTestDetectName;
  detection.detectType = vesk::types::DetectType::Virware;
  detection.state = "Active";
  detection.seconds = static_cast<std::int64_t>(std::time(nullptr));
  {
    std::lock_guard lock(mutex_);
    ++statistics_.totalDetectedObjects;
    ++statistics_.infectedAndOtherObjects;
    detection.taskName = quon::ConvertUtf16ToUtf8Replacing(statistics_.taskName);
  }
  // Act comes before the hand-over, since it fills in the action and may change the state to
  // "Removed", and `detection` is moved away in the next step.
  Act(directory, name, status, content, path, detection);
  owner_.Detected(std::move(detection));
  std::vector<vesk::EventDataEntry> fields;
  AddField(fields, Field::FileName, Text16(path));
  AddField(fields, Field::DetectName, Text16(kTestDetectName));
  Publish(EventName::ThreatDetected, std::move(fields));
}

// The test file cannot be cured: disinfection leaves it as it is. Removal keeps a copy in the backup
// storage first and takes the file out only where the caller itself could; an object it leaves in
// place is not disinfected. A skipped object is left alone.
void ScanTask::Act(int directory, const std::string& name, const struct stat& status,
                   const std::string& content, const std::string& path, Detection& detection) {
  const std::int32_t action = job_.action.value_or(kRecommended);
  if (action == kDisinfect) {
    detection.action = "Disinfect";
    std::lock_guard lock(mutex_);
    ++statistics_.notDisinfectedObjects;
    return;
  }
  if (action != kRemove && action != kRecommended) {
    detection.action = "Skip";
    std::lock_guard lock(mutex_);
    ++statistics_.skippedObjects;
    return;
  }
  detection.action = "Remove";
  const bool kept = owner_.Backup(path, content, kTestDetectName);
  // The order of the conditions matters: without a stored copy the file is not touched. The file
  // is named by its open directory, not by the full path, so a parent renamed meanwhile does not
  // lead elsewhere.
  const bool removed = kept && CallerMayRemove(directory, name.c_str(), status, job_.caller) &&
                       ::unlinkat(directory, name.c_str(), 0) == 0;
  if (removed) detection.state = "Removed";
  // Taken only after the backup and the removal, so GetStatistics does not wait for the disk.
  std::lock_guard lock(mutex_);
  if (kept) ++statistics_.movedToBackupObjects;
  // A file that was copied but could not be removed counts twice, as moved to backup and as not
  // disinfected.
  ++(removed ? statistics_.removedObjects : statistics_.notDisinfectedObjects);
}

ScanFactories::ScanFactories(const Scenario& scenario, store::BackupStore& backups,
                             quon::IServiceLocator* tools)
    : scenario_(scenario), backups_(backups), tools_(tools) {}

result_t ScanFactories::Make(ScanTask::Job job, vesk::IVeskScanTask** task) {
  if (!task) return quon::errInvalidArgument;
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    // File and container scans share this one sequence of ids.
    id = nextTaskId_++;
  }
  auto* made = new ScanTask(*this, scenario_, tools_, id, std::move(job));
  // The reference added here is the caller's; the factory keeps no pointer to the task.
  made->AddRef();
  *task = made;
  return quon::sOk;
}

result_t ScanFactories::Create(const quon::any_struct_t&, const vesk::ScanPathList& paths,
                               const quon::optional<std::int32_t>& action, vesk::IVeskScanTask** task,
                               vesk::OptionalScanCreateNote&) {
  // Taken during the call and stored in the job, because the scan runs later on a thread of its
  // own.
  std::optional<CallerIdentity> caller = CurrentCallerIdentity();
  if (!caller) return quon::errAccessDenied;
  ScanTask::Job job;
  job.caller = std::move(*caller);
  for (const quon::types::string8_t& path : paths) {
    std::string text(path.c_str(), path.size());
    // One relative or empty path refuses the whole request. Join and UnderVirtualRoot rely on the
    // leading slash.
    if (text.empty() || text.front() != '/') return quon::errInvalidArgument;
    // A caller who could not read a path is not told what it holds; root learns of a missing one from
    // the scan errors.
    if (job.caller.uid != 0 && !CallerMayScan(job.caller, text)) return quon::errAccessDenied;
    job.paths.push_back(std::move(text));
  }
  // An absent action stays absent in the job, and Act then uses kRecommended.
  if (action.has_value()) job.action = *action;
  {
    std::lock_guard lock(mutex_);
    // Check and count are one step under the lock, so two calls cannot both take the last place.
    // The place is taken when the task is created, not when it starts. The block ends before Make,
    // which locks the same mutex.
    if (runningFileScans_ >= scenario_.fileScanLimit) return vesk::task_result::TaskLimitReached;
    ++runningFileScans_;
  }
  const result_t made = Make(std::move(job), task);
  // No task exists that could give the place back, so it is done here; a null `task` leads to
  // this.
  if (QUON_FAILED(made)) FileScanEnded();
  return made;
}

// The name must equal a scenario container's name exactly. No caller is recorded, and the limit on
// file scans does not apply.
result_t ScanFactories::Create(const quon::types::string8_t& name, vesk::IVeskScanTask** task,
                               vesk::OptionalScanCreateNote&) {
  const std::string text(name.c_str(), name.size());
  const auto known = std::find_if(scenario_.containers.begin(), scenario_.containers.end(),
                                  [&](const ScenarioContainer& container) { return container.name == text; });
  if (known == scenario_.containers.end()) return quon::errNotFound;
  ScanTask::Job job;
  job.containerName = text;
  job.containerDetected = known->detected;
  return Make(std::move(job), task);
}

void ScanFactories::FileScanEnded() {
  std::lock_guard lock(mutex_);
  // Keeps the count from going below zero.
  if (runningFileScans_ > 0) --runningFileScans_;
}

void ScanFactories::Detected(Detection detection) { detections_.Add(std::move(detection)); }

// Returns false when the store throws, and Act then leaves the file in place.
bool ScanFactories::Backup(const std::string& path, const std::string& content,
                           const std::string& detectName) {
  store::BackupRecord record;
  record.fileName = path;
  record.dangerLevel = vesk::types::DangerLevel::High;
  record.detectType = vesk::types::DetectType::Virware;
  record.detectName = detectName;
  // Unix seconds are turned into ticks and added to the ticks of the Unix epoch: second 1 gives
  // kPosixEpochTicks plus kTicksPerSecond.
  record.addTime = quon::datetime::kPosixEpochTicks + std::time(nullptr) * quon::datetime::kTicksPerSecond;
  record.fileSize = content.size();
  record.content.assign(content.begin(), content.end());
  try {
    // Held from the choice of the id to Put, so that two scans of this factory cannot pick the
    // same id.
    std::lock_guard lock(mutex_);
    // The count is only a first guess, as ids may have gaps. With records 1 and 3 listed it gives
    // 3, which is taken, so 4 is used.
    record.objectId = backups_.List({}).size() + 1;
    while (backups_.Get(record.objectId)) ++record.objectId;
    backups_.Put(record);
    return true;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velt-starter: cannot keep %s in the backup: %s\n", path.c_str(), error.what());
    return false;
  }
}

}  // namespace service
