// The records the control program hands to the application loader and the infrastructure loader.
// The loader library reads them in place, so every field keeps the byte offset checked below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace app_core::loader {

using quon::types::string16_t;
using quon::types::string8_t;

// A further trace output (a named sink with its own format); the control program leaves it absent.
struct TraceSinkSettings {
  // Enabled sits in the padding after Level, so Name starts at 8. The two 48-byte strings end at
  // 104, and Identifier plus four padding bytes put Value at 112, which gives the 120 bytes
  // checked below.
  std::uint32_t Level = 0;
  bool Enabled = false;
  string16_t Name;
  string8_t Format;
  std::uint32_t Identifier = 0;
  std::uint64_t Value = 0;
};

// Three 4-byte fields need no padding. In its optional the presence flag therefore follows
// directly at byte 12, not on an 8-byte boundary as with the other trace parts.
struct TraceFilterSettings {
  std::uint32_t Level = 0;
  std::uint32_t Mask = 0;
  std::uint32_t Identifier = 0;
};

// The one-byte Reserved3 at offset 136 is padded up to 144 bytes. That full size, not 137, decides
// where the presence flag of the enclosing optional lands, so dropping the trailing field would
// move the flag as well.
struct TraceFileSettings {
  std::uint32_t Level = 0;
  bool Enabled = false;
  string16_t FilePrefix;
  string16_t Directory;
  std::uint32_t Reserved1 = 0;     // 0 from the control program; the tracer does not read it
  std::uint64_t MaxFileSize = 0;   // bytes; 0 means no limit
  std::uint32_t MaxFileCount = 0;  // 0 means no limit
  std::uint64_t Reserved2 = 0;
  bool Reserved3 = false;
};

// Value takes 8 bytes, Address 48 and Timeout 8, so the record is 64 bytes and its presence flag
// follows at byte 64 of the optional.
struct TraceServerSettings {
  std::uint64_t Value = 0;
  string8_t Address;
  std::uint64_t Timeout = 0;
};

struct TraceBufferSettings {
  std::uint64_t Size = 0;
};

// The trailing tab is part of the format and counts towards its 18 characters.
inline constexpr char kDefaultTraceLineFormat[] = "%Y.%m.%d %X\t%I\t%p\t";

// Each optional part is its value followed by a one-byte presence flag, padded to the alignment of
// the value. Adding, removing or reordering a member shifts the parts behind it and breaks the
// offsets asserted below.
struct ApplicationParameters {
  string16_t ServicesLibraryPath;  // the program's services library, in the product's directory
  // Set by default, so a default-constructed record already has a line format while its five
  // optional parts are absent.
  string8_t TraceLineFormat = kDefaultTraceLineFormat;
  quon::optional<TraceSinkSettings> TraceSink;
  quon::optional<TraceFilterSettings> TraceFilter;
  quon::optional<TraceFileSettings> TraceFile;
  quon::optional<TraceServerSettings> TraceServer;
  quon::optional<TraceBufferSettings> TraceBuffer;
};

// Not acted on by the platform loader beyond being accepted.
struct CoreDumpSettings {
  // The field order matters more than the grouping: the 4-byte MaxDumpCount leaves a four-byte gap
  // before the 8-byte MaxDumpSize, which starts at 104 rather than 100.
  string8_t Directory;
  string8_t DumpNamePattern;
  std::uint32_t MaxDumpCount = 0;
  std::uint64_t MaxDumpSize = 0;
  std::uint32_t Mode = 0;
};

using RunOptions = std::uint32_t;

// The string takes 48 bytes and Number 4. Four more bytes of tail padding make 56, which is the
// stride between entries in the Manifests vector.
struct ManifestEntry {
  string16_t Path;
  std::int32_t Number = 0;
};

namespace service_manager_flags {
// The value 3 is kLoadManifests | kLocalServices. kPluginServices covers two further bits (0xc)
// and has to be added explicitly, for example 3 | 0xc = 0xf.
inline constexpr std::uint32_t kDefault = 3;
inline constexpr std::uint32_t kLoadManifests = 0x1;
inline constexpr std::uint32_t kLocalServices = 0x2;
inline constexpr std::uint32_t kPluginServices = 0xc;
}  // namespace service_manager_flags

// The reserved fields hold their places in the layout and must stay even where nothing sets them.
// Removing the 8-byte Reserved1, for instance, would shift what follows it by eight bytes.
struct ServiceManagerConfiguration {
  string16_t ServicesLibraryPath;
  string16_t KeyValueStorageLibraryPath;
  std::int32_t Version = 1;
  std::uint64_t Reserved1 = 0;
  std::uint64_t Reserved2 = 0;
  quon::types::vector_t<std::uint64_t> Reserved3;
  std::uint64_t Reserved4 = 0;
  string16_t CacheDirectory;
  string16_t BasesDirectory;
  string16_t Reserved5;
  string16_t SettingsDatabasePath;
  // The flag occupies one byte, and seven padding bytes follow it, so StorageDatabasePath starts
  // at 360. SaveData at 408 is padded in the same way before Manifests at 416.
  bool SaveSettings = true;
  string16_t StorageDatabasePath;
  bool SaveData = true;
  quon::types::vector_t<ManifestEntry> Manifests;
  std::uint32_t Flags = service_manager_flags::kDefault;
  std::uint64_t Reserved6 = 0;
  std::uint64_t Reserved7 = 0;
  std::uint64_t Reserved8 = 0;
  string16_t Reserved9;
  std::uint64_t Reserved10 = 0;
};

// Three 48-byte strings put Value at 144 and make the record 152 bytes long, the distance from the
// start of Paths to its presence flag.
struct PluginFrameworkPaths {
  string16_t First;
  string16_t Second;
  string16_t Third;
  std::uint64_t Value = 0;
};

struct PluginFrameworkConfiguration {
  string16_t LoaderLibraryPath;
  string16_t ParametersLibrary;
  std::int32_t Value = 0;
  quon::optional<PluginFrameworkPaths> Paths;
};

// The byte layout shared with the control program.
static_assert(sizeof(TraceSinkSettings) == 120);
// The size is checked because the presence flag of an optional comes right after its value: a
// record that grew would silently move the flag the loader tests.
static_assert(sizeof(TraceFilterSettings) == 12);
static_assert(offsetof(TraceFileSettings, Level) == 0);
static_assert(offsetof(TraceFileSettings, Enabled) == 4);
static_assert(offsetof(TraceFileSettings, FilePrefix) == 8);
// The gap of 48 between FilePrefix at 8 and Directory at 56 also fixes the size of string16_t, so
// a change to the string type fails here too.
static_assert(offsetof(TraceFileSettings, Directory) == 56);
static_assert(offsetof(TraceFileSettings, Reserved1) == 104);
static_assert(offsetof(TraceFileSettings, MaxFileSize) == 112);
static_assert(offsetof(TraceFileSettings, MaxFileCount) == 120);
static_assert(offsetof(TraceFileSettings, Reserved2) == 128);
static_assert(offsetof(TraceFileSettings, Reserved3) == 136);
static_assert(offsetof(TraceServerSettings, Address) == 8);

// The last part starts at 464, its value ends at 472 where the flag lies, and seven bytes of
// padding bring the record to 480.
static_assert(sizeof(ApplicationParameters) == 480);
static_assert(offsetof(ApplicationParameters, ServicesLibraryPath) == 0);
static_assert(offsetof(ApplicationParameters, TraceLineFormat) == 48);
static_assert(offsetof(ApplicationParameters, TraceSink) == 96);
// Start plus value size is the offset of the presence flag: 96 + 120 = 216. The sums for the
// filter, file, server and buffer parts below give their flags in the same way.
static_assert(offsetof(ApplicationParameters, TraceSink) + sizeof(TraceSinkSettings) == 216);
// The sink's flag at 216 is padded to the next multiple of eight, so the filter begins at 224. Its
// own flag at 236 needs only three padding bytes before the file part at 240.
static_assert(offsetof(ApplicationParameters, TraceFilter) == 224);
static_assert(offsetof(ApplicationParameters, TraceFilter) + sizeof(TraceFilterSettings) == 236);
static_assert(offsetof(ApplicationParameters, TraceFile) == 240);
static_assert(offsetof(ApplicationParameters, TraceFile) + sizeof(TraceFileSettings) == 384);
static_assert(offsetof(ApplicationParameters, TraceServer) == 392);
static_assert(offsetof(ApplicationParameters, TraceServer) + offsetof(TraceServerSettings, Address) == 400);
static_assert(offsetof(ApplicationParameters, TraceServer) + sizeof(TraceServerSettings) == 456);
static_assert(offsetof(ApplicationParameters, TraceBuffer) == 464);
static_assert(offsetof(ApplicationParameters, TraceBuffer) + sizeof(TraceBufferSettings) == 472);

static_assert(offsetof(CoreDumpSettings, Directory) == 0);
static_assert(offsetof(CoreDumpSettings, DumpNamePattern) == 48);
static_assert(offsetof(CoreDumpSettings, MaxDumpCount) == 96);
static_assert(offsetof(CoreDumpSettings, MaxDumpSize) == 104);
static_assert(offsetof(CoreDumpSettings, Mode) == 112);
static_assert(sizeof(RunOptions) == 4);

static_assert(sizeof(ManifestEntry) == 56);
// Reserved10 starts at 528 and takes eight bytes, so the record ends at 536 without tail padding.
static_assert(sizeof(ServiceManagerConfiguration) == 536);
static_assert(offsetof(ServiceManagerConfiguration, ServicesLibraryPath) == 0);
static_assert(offsetof(ServiceManagerConfiguration, KeyValueStorageLibraryPath) == 48);
static_assert(offsetof(ServiceManagerConfiguration, Version) == 96);
static_assert(offsetof(ServiceManagerConfiguration, Reserved1) == 104);
static_assert(offsetof(ServiceManagerConfiguration, Reserved2) == 112);
static_assert(offsetof(ServiceManagerConfiguration, Reserved3) == 120);
// Reserved3 spans 120 to 152, so this line also fixes vector_t at 32 bytes, whatever its element
// type is.
static_assert(offsetof(ServiceManagerConfiguration, Reserved4) == 152);
static_assert(offsetof(ServiceManagerConfiguration, CacheDirectory) == 160);
static_assert(offsetof(ServiceManagerConfiguration, BasesDirectory) == 208);
static_assert(offsetof(ServiceManagerConfiguration, Reserved5) == 256);
static_assert(offsetof(ServiceManagerConfiguration, SettingsDatabasePath) == 304);
static_assert(offsetof(ServiceManagerConfiguration, SaveSettings) == 352);
static_assert(offsetof(ServiceManagerConfiguration, StorageDatabasePath) == 360);
static_assert(offsetof(ServiceManagerConfiguration, SaveData) == 408);
static_assert(offsetof(ServiceManagerConfiguration, Manifests) == 416);
static_assert(offsetof(ServiceManagerConfiguration, Flags) == 448);
static_assert(offsetof(ServiceManagerConfiguration, Reserved6) == 456);
static_assert(offsetof(ServiceManagerConfiguration, Reserved7) == 464);
static_assert(offsetof(ServiceManagerConfiguration, Reserved8) == 472);
static_assert(offsetof(ServiceManagerConfiguration, Reserved9) == 480);
static_assert(offsetof(ServiceManagerConfiguration, Reserved10) == 528);

static_assert(sizeof(PluginFrameworkConfiguration) == 264);
static_assert(offsetof(PluginFrameworkConfiguration, LoaderLibraryPath) == 0);
static_assert(offsetof(PluginFrameworkConfiguration, ParametersLibrary) == 48);
static_assert(offsetof(PluginFrameworkConfiguration, Value) == 96);
static_assert(offsetof(PluginFrameworkConfiguration, Paths) == 104);
static_assert(offsetof(PluginFrameworkPaths, Second) == 48);
static_assert(offsetof(PluginFrameworkPaths, Third) == 96);
static_assert(offsetof(PluginFrameworkPaths, Value) == 144);
// The flag at 104 + 152 = 256 and seven padding bytes account for the total of 264.
static_assert(offsetof(PluginFrameworkConfiguration, Paths) + sizeof(PluginFrameworkPaths) == 256);

}  // namespace app_core::loader
