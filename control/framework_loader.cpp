// Loading the application loader, the core-dump settings with the per-user dump directory, and the
// process parameters of the trace output.
#include "control/framework_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "quon/app_core/library_names.h"
#include "quon/base/objptr.h"
#include "quon/encoding/conversions.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "vesk_common/layout/product_layout.h"
#include "vesk_common/service_manager/scoped_service_manager_initializer.h"
#include "vesk_common/tools/process.h"

namespace vesk::control {

namespace {

// Returned both when the library cannot be opened and when it lacks the factory symbol, so the
// code alone does not tell the two apart.
constexpr result_t kLibraryNotLoaded = quon::MakeResult(0x80010100);
constexpr result_t kPathNotFound = quon::MakeResult(0x80010102);
constexpr result_t kNotADirectory = quon::MakeResult(0x80010103);
constexpr char kDumpNamePattern[] = "%exe_%d_%p.dmp";
constexpr const char16_t* kLibraryDirectory = layout::kLibraryDirectoryUtf16.text;

// A path without a slash is returned whole, and one that ends in a slash gives an empty name.
std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only "%exe" is filled in here; the other two markers stay in the pattern. For an executable
// named velt-control the result is "velt-control_%d_%p.dmp".
std::string DumpNamePattern(const std::string& executableName) {
  std::string pattern = kDumpNamePattern;
  const auto marker = pattern.find("%exe");
  // 4 is the length of "%exe" and has to change with the marker.
  if (marker != std::string::npos) pattern.replace(marker, 4, executableName);
  return pattern;
}

// None has no case of its own and takes the default of 0; MakeApplicationParameters also switches
// the trace file off for it.
std::uint32_t TracerLevel(vesk::types::TraceLevel::Type level) {
  switch (level) {
    case vesk::types::TraceLevel::NotDetailed:
      return 300;
    case vesk::types::TraceLevel::Detailed:
      return 800;
    case vesk::types::TraceLevel::MediumDetailed:
      return 700;
    default:
      return 0;
  }
}

// Components of `path` after lexical normalisation; `absolute` tells whether it starts at the root.
std::vector<std::string> NormalComponents(const std::string& path, bool& absolute) {
  absolute = !path.empty() && path.front() == '/';
  std::vector<std::string> components;
  std::size_t position = 0;
  // With <= the last pass may start at the very end of the path and read an empty component, which
  // is dropped; next + 1 then exceeds the size and ends the loop.
  while (position <= path.size()) {
    const auto next = std::min(path.find('/', position), path.size());
    std::string component = path.substr(position, next - position);
    if (component == "..") {
      // ".." removes the component before it by text alone, without following links. At the root
      // it is discarded, while a relative path keeps it: "/a/../../b" gives b, and "../x" gives ..
      // and x.
      if (!components.empty() && components.back() != "..")
        components.pop_back();
      else if (!absolute)
        components.push_back(component);
    } else if (!component.empty() && component != ".") {
      components.push_back(std::move(component));
    }
    position = next + 1;
  }
  return components;
}

// Joins only the first `count` components, which lets CreateDirectories name each parent in turn.
// A count of 0 gives "/" or ".", so the result is never empty.
std::string JoinComponents(bool absolute, const std::vector<std::string>& components, std::size_t count) {
  std::string path = absolute ? "/" : "";
  for (std::size_t index = 0; index < count; ++index) {
    if (index > 0) path += '/';
    path += components[index];
  }
  return path.empty() ? "." : path;
}

// `status` must come from lstat on the same path; for a link the target is looked up separately,
// and a dangling link counts as no directory.
bool IsDirectoryOrLinkToOne(const std::string& path, const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return true;
  struct stat target {};
  return S_ISLNK(status.st_mode) && stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
}

bool MakeComponent(const std::string& path) {
  struct stat status {};
  if (QUON_SUCCEEDED(quon::LStatLongPath(path.c_str(), status)) && S_ISDIR(status.st_mode)) return true;
  if (mkdir(path.c_str(), 0777) == 0) return true;
  // EEXIST means something already has this name: a link to a directory, which the lstat test
  // above does not accept, or a directory another process made in the meantime. stat follows
  // links, so both pass and a plain file fails.
  return errno == EEXIST && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool CreateDirectories(const std::string& path) {
  bool absolute = false;
  const auto components = NormalComponents(path, absolute);
  std::size_t existing = components.size();
  // Walks up from the full path to the deepest prefix that exists. If only /a exists, /a/b/c stops
  // with `existing` at 1, and the loop below makes /a/b and then /a/b/c.
  for (;; --existing) {
    const std::string prefix = JoinComponents(absolute, components, existing);
    struct stat status {};
    const result_t found = quon::LStatLongPath(prefix.c_str(), status);
    if (QUON_SUCCEEDED(found)) {
      if (!IsDirectoryOrLinkToOne(prefix, status)) return false;
      break;
    }
    // A file in the middle of the path reports "not a directory" for everything beneath it, so the
    // walk goes on up until it meets the file itself and is refused above. The test for 0 also
    // keeps the unsigned counter from wrapping.
    if ((found != kPathNotFound && found != kNotADirectory) || existing == 0) return false;
  }
  for (std::size_t count = existing + 1; count <= components.size(); ++count)
    if (!MakeComponent(JoinComponents(absolute, components, count))) return false;
  return true;
}

result_t LoadApplicationLoaderFrom(const std::string& libraryPath, void** libraryHandle,
                                   app_core::IApplicationLoader** loader) {
  // The handle is passed to the caller before the symbol is looked up, so it is the caller's even
  // if a later step fails. The library must stay open while the loader is in use, because the
  // loader's code lives in it.
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW);
  if (!handle) return kLibraryNotLoaded;
  *libraryHandle = handle;
  const auto getFactory =
      reinterpret_cast<app_core::GetObjectFactoryFunction>(dlsym(handle, app_core::kObjectFactorySymbol));
  if (!getFactory) return kLibraryNotLoaded;

  quon::objptr_t<app_core::IObjectFactory> factory;
  const result_t created = getFactory(nullptr, app_core::kApplicationLoaderFactoryId, factory.Ref());
  if (QUON_FAILED(created)) return created;
  // A factory call can report success and still leave the pointer null; this check keeps the next
  // line from dereferencing it.
  if (!factory) return quon::errUnexpected;
  return factory->CreateInstance(nullptr, app_core::IApplicationLoader::IID,
                                 reinterpret_cast<void**>(loader));
}

result_t LoadApplicationLoader(void** libraryHandle, app_core::IApplicationLoader** loader) {
  const auto path = vesk::MakeLibraryPath(app_core::kApplicationCoreLibraryName, kLibraryDirectory);
  return LoadApplicationLoaderFrom(quon::ConvertUtf16ToUtf8(path), libraryHandle, loader);
}

void MakeCoreDumpSettings(app_core::loader::CoreDumpSettings& settings, const std::string& executablePath,
                          const DumpLocations& locations) {
  settings.DumpNamePattern = quon::types::string8_t(DumpNamePattern(FileNameOf(executablePath)));
  settings.Directory = locations.dumps.c_str();
  settings.MaxDumpCount = 10;
  settings.MaxDumpSize = 0;
  settings.Mode = 0;
  // Only user 0 keeps the common directory, and only if it is writable; any other user goes on to
  // a directory of their own.
  if (locations.userId == 0 && access(locations.dumps.c_str(), W_OK) == 0) return;

  // No separator is added, so userDumpsBase must end in a slash: with the default base, user 1000
  // gets a directory named 1000 under dumps-user.
  const std::string userDirectory = locations.userDumpsBase + std::to_string(locations.userId);
  settings.Directory = userDirectory.c_str();
  // A directory that cannot be made only means that no dump is written.
  (void)CreateDirectories(userDirectory);
}

void MakeCoreDumpSettings(app_core::loader::CoreDumpSettings& settings) {
  const quon::types::string8_t executable = vesk::tools::GetSelfExecutablePath();
  DumpLocations locations;
  // DumpLocations starts with user 0, so without this line every user would be treated as root
  // when the directory is chosen.
  locations.userId = getuid();
  MakeCoreDumpSettings(settings, std::string(executable.c_str(), executable.size()), locations);
}

void SetDefaultRunOptions(app_core::loader::RunOptions& options) { options = 1; }

app_core::loader::ApplicationParameters MakeApplicationParameters(const ServiceSettings& settings,
                                                                  const std::string& programName) {
  app_core::loader::TraceFileSettings traceFile;
  traceFile.Level = TracerLevel(settings.TraceLevel);
  traceFile.Enabled = settings.TraceLevel != vesk::types::TraceLevel::None;
  traceFile.FilePrefix = quon::ConvertUtf8ToUtf16(vesk::tools::MakePidPrefix(programName));
  traceFile.Directory = settings.LogDirectory;
  // The setting is in megabytes and the shift turns it into bytes: 10 becomes 10485760.
  traceFile.MaxFileSize = settings.TraceFileSizeMb << 20;
  traceFile.MaxFileCount = static_cast<std::uint32_t>(settings.TraceFileCount);

  app_core::loader::ApplicationParameters parameters;
  parameters.ServicesLibraryPath = vesk::MakeLibraryPath(app_core::kServicesLibraryName, kLibraryDirectory);
  parameters.TraceFile = std::move(traceFile);
  return parameters;
}

}  // namespace vesk::control
