// The permission check of the files mapped into a process, through the framework's procfs parser.
#include "process_manager/check_process_permissions.h"

#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "quon/services/procfs.h"
#include "quon/trace/trace_record.h"

namespace vesk::process_manager {

namespace {

// Decides whether the files mapped into a process are under root's control, by climbing from each
// examined file to the root directory. CheckProcessPermissionsByPid gets the regions from the
// parser, skips those IsExamined rules out, normalises the path and passes a copy to
// PathIsRootOnly. There Examined judges one level and MoveUp cuts the path to the next. The path
// string serves as both cursor and result: when a level fails, it already names the offender that
// the caller receives.
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

void TraceSignature(quon::ITracer* tracer) {
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, quon::traceLevelDetail) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record
      .AppendText(
          "result_t vesk::process_manager::CheckProcessPermissionsByPid(quon::IServiceLocator*, pid_t, "
          "std::string&)")
      .Submit();
}

// The status used for the decision: a link is judged by its target's owner and mode, and both the
// link and the target must belong to root.
bool RootOwnedStatus(const std::string& path, struct stat& status) {
  if (lstat(path.c_str(), &status) != 0 || status.st_uid != 0) return false;
  // The second stat replaces the link's own status, whose mode is 0777 on Linux and would fail the
  // write test in Examined.
  if (S_ISLNK(status.st_mode) && (stat(path.c_str(), &status) != 0 || status.st_uid != 0)) return false;
  return true;
}

bool Examined(const std::string& path, bool isMappedFile) {
  struct stat status {};
  if (!RootOwnedStatus(path, status)) return false;
  if ((status.st_mode & kWritableByOthers) != 0) return false;
  // The mapped file itself must be a regular file and the levels above it directories, so a device
  // such as /dev/null is refused.
  return isMappedFile ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode);
}

void MoveUp(std::string& path) {
  const auto slash = path.rfind('/');
  // For /usr/lib the cut at index 4 leaves /usr; for /usr the slash is at index 0 and one
  // character is kept, giving the root directory.
  path.erase(slash == 0 ? 1 : slash);
}

bool IsExamined(const procfs::MappedRegion* region) {
  return region != nullptr && (region->Flags & procfs::region_flags::kAccessMask) != 0 && region->Number != 0;
}

}  // namespace

namespace detail {

// Works on the text alone and does not consult the file system. Components go onto a stack of
// views into `path`, and '..' pops the last one: /opt/x/../y keeps opt and x, drops x, then adds
// y.
std::string NormalisePath(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string_view> kept;
  bool leadingDot = false;
  std::string_view rest(path);
  bool first = true;
  while (!rest.empty() || first) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // A '.' that opens a relative path is remembered and becomes the start of the result; later
    // ones are dropped.
    if (part == "." && first && !absolute) leadingDot = true;
    first = false;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A '..' with nothing to pop is dropped in an absolute path, as the root is its own parent,
      // but kept in a relative one.
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!absolute)
        kept.push_back(part);
      continue;
    }
    kept.push_back(part);
  }
  std::string normalised = absolute ? "/" : (leadingDot ? "." : "");
  for (const std::string_view part : kept) {
    if (!normalised.empty() && normalised.back() != '/') normalised += '/';
    normalised += part;
  }
  return normalised.empty() ? "." : normalised;
}

bool PathIsRootOnly(std::string& path) {
  // A relative path is refused before the walk, because the loop ends successfully only on
  // reaching '/'.
  if (path.empty() || path[0] != '/') return false;
  for (bool mappedFile = true;; mappedFile = false) {
    if (!Examined(path, mappedFile)) return false;
    if (path == "/") return true;
    MoveUp(path);
  }
}

}  // namespace detail

result_t CheckProcessPermissionsByPid(quon::IServiceLocator* sl, pid_t pid, std::string& path) {
  quon::objptr_t<quon::ITracer> tracer;
  (void)quon::GetInterface(sl, tracer.Ref());  // without a tracer nothing is traced
  TraceSignature(tracer.Get());

  quon::objptr_t<procfs::IParser> proc;
  result_t result = QUON_TRACE_IF_FAILED(tracer.Get(), quon::GetInterface(sl, proc.Ref()),
                                         "Cannot get procfs::IParser interface");
  if (QUON_FAILED(result)) return result;

  procfs::procfsMaps procfsMaps;
  result = QUON_TRACE_IF_FAILED(tracer.Get(), proc->GetMaps(pid, procfsMaps),
                                "Cannot get peer process /procfs/" + std::to_string(pid) + "/maps content");
  if (QUON_FAILED(result)) return result;

  for (auto& [key, region] : procfsMaps) {
    if (!IsExamined(region.get())) continue;
    // An empty path is left alone, since normalising would turn it into '.'; PathIsRootOnly
    // refuses it, and the caller gets an empty path.
    if (!region->Path.empty()) region->Path = detail::NormalisePath(region->Path);
    std::string current = region->Path;
    if (!detail::PathIsRootOnly(current)) {
      path = std::move(current);
      return quon::errProhibited;
    }
    // With its flags cleared, IsExamined skips this region if the same object is met again.
    region->Flags = 0;
  }
  return quon::sOk;
}

}  // namespace vesk::process_manager
