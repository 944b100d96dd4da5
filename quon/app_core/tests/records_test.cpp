// The loader records: default values and the presence flags at the byte offsets the loader reads.
#include <gtest/gtest.h>

#include <cstring>

#include "quon/app_core/interfaces.h"
#include "quon/app_core/records.h"

namespace {

using namespace app_core::loader;

// Copies one raw byte out of the record, so the tests see a presence flag where the loader looks
// for it and not through has_value(). The offset must name a byte that holds a bool, since other
// byte values are not valid for one.
bool ByteAt(const void* record, std::size_t offset) {
  bool value = false;
  std::memcpy(&value, static_cast<const char*>(record) + offset, 1);
  return value;
}

TEST(ApplicationParametersTest, DefaultHoldsTheLineFormatOnly) {
  const ApplicationParameters parameters;
  EXPECT_TRUE(parameters.ServicesLibraryPath.empty());
  EXPECT_EQ(parameters.TraceLineFormat, "%Y.%m.%d %X\t%I\t%p\t");
  EXPECT_EQ(parameters.TraceLineFormat.size(), 18u);
  // The offsets are the flags of the sink, filter, file, server and buffer parts, in that order.
  for (std::size_t presence : {216u, 236u, 384u, 456u, 472u})
    EXPECT_FALSE(ByteAt(&parameters, presence)) << presence;
}

TEST(ApplicationParametersTest, PresentEntriesSetTheirFlagAtTheGivenOffset) {
  ApplicationParameters parameters;
  parameters.TraceFile.emplace();
  parameters.TraceFile->Level = 800;
  // 524288000 is 500 * 1024 * 1024. It needs more than 16 bits, so a field of the wrong width or
  // place would not read back equal.
  parameters.TraceFile->MaxFileSize = 524288000;
  EXPECT_TRUE(ByteAt(&parameters, 384));
  std::uint32_t level = 0;
  std::uint64_t size = 0;
  std::memcpy(&level, reinterpret_cast<const char*>(&parameters) + 240, 4);
  // The file part starts at 240 and MaxFileSize lies 112 bytes into it, hence 352.
  std::memcpy(&size, reinterpret_cast<const char*>(&parameters) + 352, 8);
  EXPECT_EQ(level, 800u);
  EXPECT_EQ(size, 524288000u);

  parameters.TraceServer.emplace();
  parameters.TraceBuffer.emplace();
  parameters.TraceSink.emplace();
  parameters.TraceFilter.emplace();
  // Offset 384 is left out because the file part's flag was checked above.
  for (std::size_t presence : {216u, 236u, 456u, 472u})
    EXPECT_TRUE(ByteAt(&parameters, presence)) << presence;
}

TEST(ServiceManagerConfigurationTest, DefaultsAreThoseTheServiceManagerExpects) {
  const ServiceManagerConfiguration configuration;
  EXPECT_EQ(configuration.Version, 1);
  EXPECT_TRUE(configuration.SaveSettings);
  EXPECT_TRUE(configuration.SaveData);
  EXPECT_EQ(configuration.Flags, 3u);
  EXPECT_TRUE(configuration.Manifests.empty());
  // An empty string already reports room for seven characters, so a default configuration shows
  // this capacity and not 0.
  EXPECT_EQ(configuration.SettingsDatabasePath.capacity(), 7u);
}

// Paths starts at 104 and its value is 152 bytes long, so the flag is at 256. emplace() without
// arguments is enough to set it, even though the strings inside are empty.
TEST(PluginFrameworkConfigurationTest, OptionalPartFlagSitsAtOffset256) {
  PluginFrameworkConfiguration configuration;
  EXPECT_FALSE(ByteAt(&configuration, 256));
  configuration.Paths.emplace();
  EXPECT_TRUE(ByteAt(&configuration, 256));
}

}  // namespace
