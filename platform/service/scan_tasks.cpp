// The service's scans. A file scan walks the paths it was given without following symbolic links and
// without entering /proc or /sys, looks at what the caller may read and reports each file that holds
// the standard anti-malware test string.
#include "platform/service/scan_tasks.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/remoting/endpoint.h"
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
constexpr int kDepthLimit = 64;
constexpr const char* kTestDetectName = "EICAR-Test-File";

// Kept in two halves so that no file of the product holds the whole string.
const std::string& TestString() {
  static const std::string text =
      std::string("X5O!P%@AP[4\\PZX54(P^)7CC)7}$") + std::string("EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*");
  return text;
}

bool InGroups(const ScanCaller& caller, gid_t group) {
  if (caller.gid == group) return true;
  char name[1024];
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(caller.uid, &entry, name, sizeof name, &found) != 0 || !found) return false;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(found->pw_name, caller.gid, groups.data(), &count) < 0) return false;
  return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// The permission bit of `status` for `caller`: owner, else group, else others.
bool Permits(const ScanCaller& caller, const struct stat& status, mode_t ownerBit) {
  if (caller.uid == 0) return true;
  if (status.st_uid == caller.uid) return (status.st_mode & ownerBit) != 0;
  if (InGroups(caller, status.st_gid)) return (status.st_mode & (ownerBit >> 3)) != 0;
  return (status.st_mode & (ownerBit >> 6)) != 0;
}

bool IsVirtualFileSystem(const std::string& path) {
  for (const char* root : {"/proc", "/sys"}) {
    const std::string prefix(root);
    if (path == prefix || path.rfind(prefix + "/", 0) == 0) return true;
  }
  struct statfs system {};
  if (::statfs(path.c_str(), &system) != 0) return false;
  return system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC;
}

std::string Join(const std::string& directory, const char* name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string ReadHead(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {};
  std::string data;
  char buffer[65536];
  while (data.size() < kExaminedBytes) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return data;
}

void AddField(std::vector<vesk::EventDataEntry>& fields, Field::Type name, quon::Variant value) {
  fields.push_back(vesk::EventDataEntry{name, std::move(value)});
}

quon::Variant Text16(const std::string& text) {
  return quon::Variant::Make<kind::String16>(quon::ConvertUtf8ToUtf16(text));
}

}  // namespace

bool CallerCanRead(const ScanCaller& caller, const std::string& path) {
  if (caller.uid == 0) return true;
  std::string prefix;
  std::size_t position = 1;
  while (true) {
    const std::size_t slash = path.find('/', position);
    if (slash == std::string::npos) break;
    prefix = path.substr(0, slash == 0 ? 1 : slash);
    struct stat directory {};
    if (::stat(prefix.empty() ? "/" : prefix.c_str(), &directory) != 0) return false;
    if (!Permits(caller, directory, S_IXUSR)) return false;
    position = slash + 1;
  }
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (S_ISLNK(status.st_mode)) return true;
  if (S_ISDIR(status.st_mode)) return Permits(caller, status, S_IRUSR) && Permits(caller, status, S_IXUSR);
  return Permits(caller, status, S_IRUSR);
}

bool HoldsTestString(const std::string& data) { return data.find(TestString()) != std::string::npos; }

ScanTask::ScanTask(ScanFactories& owner, const Scenario& scenario, quon::IServiceLocator* tools,
                   std::uint64_t id, Job job)
    : owner_(owner),
      scenario_(scenario),
      tools_(tools),
      job_(std::move(job)),
      events_(new EventHub(scenario)) {
  statistics_.taskId = id;
  statistics_.taskName = quon::ConvertUtf8ToUtf16(job_.containerDetected ? "Container_Scan" : "Scan_File");
  statistics_.taskType = quon::ConvertUtf8ToUtf16(job_.containerDetected ? "ContainerScan" : "ODS");
  statistics_.state = State::Stopped;
}

ScanTask::~ScanTask() {
  Stop();
  if (worker_.joinable()) worker_.join();
  events_->Drain();
  events_->Shutdown();
}

result_t ScanTask::GetEventsSubscription(vesk::IRemoteEventsSubscription** subscription) {
  if (!subscription) return quon::errInvalidArgument;
  events_->AddRef();
  *subscription = events_.Get();
  return quon::sOk;
}

result_t ScanTask::Start() {
  if (scenario_.protectionDisabled) return vesk::task_result::ProtectionDisabled;
  std::lock_guard lock(mutex_);
  if (started_) return vesk::task_result::InvalidState;
  started_ = true;
  statistics_.startTime = static_cast<std::uint64_t>(std::time(nullptr));
  worker_ = std::thread([this] { Run(); });
  return quon::sOk;
}

result_t ScanTask::Stop() {
  std::lock_guard lock(mutex_);
  if (!started_ || finished_) return vesk::task_result::InvalidState;
  stopping_ = true;
  wake_.notify_all();
  return quon::sOk;
}

result_t ScanTask::GetStatistics(quon::any_struct_t& statistics) {
  std::lock_guard lock(mutex_);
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

bool ScanTask::Stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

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
    statistics_.scannedObjects = 1 + *job_.containerDetected;
    statistics_.totalDetectedObjects = *job_.containerDetected;
    statistics_.infectedAndOtherObjects = *job_.containerDetected;
  } else {
    for (const std::string& path : job_.paths) {
      if (Stopping()) break;
      Walk(path, 0);
    }
    std::unique_lock lock(mutex_);
    wake_.wait_until(lock, began + std::chrono::milliseconds(scenario_.scanTimeMs),
                     [this] { return stopping_; });
  }
  std::vector<vesk::EventDataEntry> progress;
  AddField(progress, Field::ODSProgress, quon::Variant::Make<kind::UInt32>(100));
  Publish(EventName::ODSProgressChanged, std::move(progress));
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    statistics_.finished = true;
  }
  if (!job_.containerDetected) owner_.FileScanEnded();
  PublishState(State::Stopped);
}

void ScanTask::Walk(const std::string& path, int depth) {
  if (Stopping() || depth > kDepthLimit || IsVirtualFileSystem(path)) return;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    std::lock_guard lock(mutex_);
    ++statistics_.scanErrors;
    return;
  }
  if (!CallerCanRead(job_.caller, path)) {
    std::lock_guard lock(mutex_);
    ++statistics_.skippedObjects;
    return;
  }
  if (S_ISREG(status.st_mode)) return Examine(path, status);
  if (!S_ISDIR(status.st_mode)) return;  // links are never followed; devices and pipes are not read
  DIR* directory = ::opendir(path.c_str());
  if (!directory) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) Walk(Join(path, name.c_str()), depth + 1);
}

void ScanTask::Examine(const std::string& path, const struct stat&) {
  const std::string content = ReadHead(path);
  {
    std::lock_guard lock(mutex_);
    ++statistics_.scannedObjects;
    ++statistics_.processedObjects;
  }
  std::vector<vesk::EventDataEntry> progress;
  AddField(progress, Field::FileName, Text16(path));
  Publish(EventName::ODSProgressChanged, std::move(progress));
  if (HoldsTestString(content)) Detect(path, content);
}

void ScanTask::Detect(const std::string& path, const std::string& content) {
  owner_.Backup(path, content, kTestDetectName);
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
    ++statistics_.movedToBackupObjects;
    detection.taskName = quon::ConvertUtf16ToUtf8Replacing(statistics_.taskName);
    // The test file cannot be cured: disinfection leaves it as it is, removal takes it out.
    switch (job_.action.value_or(2)) {
      case 0:
        ++statistics_.notDisinfectedObjects;
        detection.action = "Disinfect";
        break;
      case 1:
      case 2:
        ++statistics_.removedObjects;
        detection.action = "Remove";
        detection.state = "Removed";
        break;
      default:
        ++statistics_.skippedObjects;
        detection.action = "Skip";
        break;
    }
  }
  owner_.Detected(std::move(detection));
  std::vector<vesk::EventDataEntry> fields;
  AddField(fields, Field::FileName, Text16(path));
  AddField(fields, Field::DetectName, Text16(kTestDetectName));
  Publish(EventName::ThreatDetected, std::move(fields));
}

ScanFactories::ScanFactories(const Scenario& scenario, store::BackupStore& backups,
                             quon::IServiceLocator* tools)
    : scenario_(scenario), backups_(backups), tools_(tools) {}

result_t ScanFactories::Make(ScanTask::Job job, vesk::IVeskScanTask** task) {
  if (!task) return quon::errInvalidArgument;
  std::uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextTaskId_++;
  }
  auto* made = new ScanTask(*this, scenario_, tools_, id, std::move(job));
  made->AddRef();
  *task = made;
  return quon::sOk;
}

result_t ScanFactories::Create(const quon::any_struct_t&, const vesk::ScanPathList& paths,
                               const quon::optional<std::int32_t>& action, vesk::IVeskScanTask** task,
                               vesk::OptionalScanCreateNote&) {
  const remoting::PeerCredentials* peer = remoting::CurrentCaller();
  if (!peer) return quon::errAccessDenied;
  ScanTask::Job job;
  job.caller = ScanCaller{peer->uid, peer->gid};
  for (const quon::types::string8_t& path : paths) {
    std::string text(path.c_str(), path.size());
    if (text.empty() || text.front() != '/') return quon::errInvalidArgument;
    // A caller who could not read a path is not told what it holds.
    if (!CallerCanRead(job.caller, text)) return quon::errAccessDenied;
    job.paths.push_back(std::move(text));
  }
  if (action.has_value()) job.action = *action;
  {
    std::lock_guard lock(mutex_);
    if (runningFileScans_ >= scenario_.fileScanLimit) return vesk::task_result::TaskLimitReached;
    ++runningFileScans_;
  }
  const result_t made = Make(std::move(job), task);
  if (QUON_FAILED(made)) FileScanEnded();
  return made;
}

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
  if (runningFileScans_ > 0) --runningFileScans_;
}

void ScanFactories::Detected(Detection detection) { detections_.Add(std::move(detection)); }

void ScanFactories::Backup(const std::string& path, const std::string& content,
                           const std::string& detectName) {
  store::BackupRecord record;
  record.fileName = path;
  record.dangerLevel = vesk::types::DangerLevel::High;
  record.detectType = vesk::types::DetectType::Virware;
  record.detectName = detectName;
  record.addTime = quon::datetime::kPosixEpochTicks + std::time(nullptr) * quon::datetime::kTicksPerSecond;
  record.fileSize = content.size();
  record.content.assign(content.begin(), content.end());
  try {
    std::lock_guard lock(mutex_);
    record.objectId = backups_.List({}).size() + 1;
    while (backups_.Get(record.objectId)) ++record.objectId;
    backups_.Put(record);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velt-starter: cannot keep %s in the backup: %s\n", path.c_str(), error.what());
  }
}

}  // namespace service
