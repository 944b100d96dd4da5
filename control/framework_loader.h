// What velt-control prepares for the framework's application loader, and the loading of the
// application-core library that provides it.
#pragma once

#include <sys/types.h>

#include <string>

#include "control/startup_configuration.h"
#include "quon/app_core/interfaces.h"
#include "quon/app_core/records.h"

namespace vesk::control {

// Opens the application-core library from the product library directory and creates its loader.
// On failure the handle may be set already (the library was opened); the loader stays null.
result_t LoadApplicationLoader(void** libraryHandle, app_core::IApplicationLoader** loader);
// The same from the library at `libraryPath`.
result_t LoadApplicationLoaderFrom(const std::string& libraryPath, void** libraryHandle,
                                   app_core::IApplicationLoader** loader);

inline constexpr char kDumpsDirectory[] = "/var/opt/quillmark/velt/common/dumps/";
inline constexpr char kUserDumpsDirectoryBase[] = "/var/opt/quillmark/velt/common/dumps-user/";

// Where dumps go, for the program's own files; tests pass their own tree.
struct DumpLocations {
  std::string dumps = kDumpsDirectory;
  std::string userDumpsBase = kUserDumpsDirectoryBase;
  uid_t userId = 0;
};

// Dump name pattern and directory of this process; users without write access to the product's dump
// directory get one of their own, created here. Throws std::runtime_error when /proc/self/exe is
// unreadable.
void MakeCoreDumpSettings(app_core::loader::CoreDumpSettings& settings);
void MakeCoreDumpSettings(app_core::loader::CoreDumpSettings& settings, const std::string& executablePath,
                          const DumpLocations& locations);

void SetDefaultRunOptions(app_core::loader::RunOptions& options);

// The trace-file output of the process from its service settings.
app_core::loader::ApplicationParameters MakeApplicationParameters(const ServiceSettings& settings,
                                                                  const std::string& programName);

// Creates `path` with every missing parent (mode 0777 under the process's mask); false when it could
// not be done.
bool CreateDirectories(const std::string& path);

}  // namespace vesk::control
