// Trace files: line form, level filter, rotation by size and count, file mode.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_core/file_tracer.h"
#include "platform/app_core/tests/temp_directory.h"
#include "platform/app_core/trace_line_format.h"
#include "quon/base/objptr.h"
#include "quon/trace/trace_record.h"

namespace {

using app_core::platform::FileTracer;
using app_core::platform::TraceFileOptions;

TraceFileOptions Options(const TempDirectory& directory) {
  TraceFileOptions options;
  options.enabled = true;
  options.level = 700;
  options.directory = directory / "logs";
  options.filePrefix = "velt-control.42.";
  options.lineFormat = "[%p] ";
  return options;
}

bool Trace(quon::ITracer* tracer, std::uint32_t level, const std::string& text) {
  quon::TraceRecordHolder holder;
  if (!quon::TraceEnabled(&holder, tracer, level)) return false;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText(text);
  record.Submit();
  return true;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(FileTracerTest, WritesAcceptedLevelsAsPrefixedLines) {
  TempDirectory directory;
  quon::objptr_t<FileTracer> tracer(new FileTracer(Options(directory)));
  EXPECT_TRUE(Trace(tracer.Get(), 300, "first"));
  EXPECT_FALSE(Trace(tracer.Get(), 800, "too detailed"));
  EXPECT_TRUE(Trace(tracer.Get(), 700, "two\nlines\n"));
  const std::string pid = std::to_string(getpid());
  EXPECT_EQ(Contents(directory / "logs/velt-control.42.0.log"),
            "[" + pid + "] first\n[" + pid + "] two\nlines\n");
}

TEST(FileTracerTest, KeepsRecordsThatOutgrowTheFirstBuffer) {
  TempDirectory directory;
  quon::objptr_t<FileTracer> tracer(new FileTracer(Options(directory)));
  const std::string longText(3000, 'x');
  ASSERT_TRUE(Trace(tracer.Get(), 300, longText));
  EXPECT_EQ(Contents(tracer->CurrentFilePath()), "[" + std::to_string(getpid()) + "] " + longText + "\n");
}

TEST(FileTracerTest, RefusesEveryLevelWhenTracingIsOff) {
  TempDirectory directory;
  TraceFileOptions options = Options(directory);
  options.enabled = false;
  quon::objptr_t<FileTracer> tracer(new FileTracer(options));
  for (std::uint32_t level : {0u, 300u, 800u}) EXPECT_FALSE(Trace(tracer.Get(), level, "x")) << level;
  EXPECT_FALSE(std::filesystem::exists(directory / "logs"));
}

TEST(FileTracerTest, MovesToNextFileAtSizeLimitAndKeepsAtMostCountFiles) {
  TempDirectory directory;
  TraceFileOptions options = Options(directory);
  options.lineFormat = "";
  options.maxFileSize = 10;  // two 5-byte lines per file
  options.maxFileCount = 2;
  quon::objptr_t<FileTracer> tracer(new FileTracer(options));
  for (const char* text : {"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff", "much longer than ten"})
    ASSERT_TRUE(Trace(tracer.Get(), 300, text));
  const std::string prefix = directory / "logs/velt-control.42.";
  EXPECT_FALSE(std::filesystem::exists(prefix + "0.log"));
  EXPECT_FALSE(std::filesystem::exists(prefix + "1.log"));
  EXPECT_EQ(Contents(prefix + "2.log"), "eeee\nffff\n");
  EXPECT_EQ(Contents(prefix + "3.log"), "much longer than ten\n");
}

TEST(FileTracerTest, CreatesOwnerOnlyFilesWhateverTheUmask) {
  TempDirectory directory;
  const mode_t previous = umask(0);
  quon::objptr_t<FileTracer> tracer(new FileTracer(Options(directory)));
  Trace(tracer.Get(), 300, "x");
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(tracer->CurrentFilePath().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(FileTracerTest, DoesNotWriteThroughASymbolicLink) {
  TempDirectory directory;
  std::filesystem::create_directory(directory / "logs");
  std::ofstream(directory / "target") << "";
  std::filesystem::create_symlink(directory / "target", directory / "logs/velt-control.42.0.log");
  quon::objptr_t<FileTracer> tracer(new FileTracer(Options(directory)));
  Trace(tracer.Get(), 300, "secret");
  EXPECT_EQ(Contents(directory / "target"), "");
}

TEST(TraceLineFormatTest, ExpandsKnownFieldsAndCopiesTheRest) {
  app_core::platform::TraceLineContext context;
  context.localTime.tm_year = 124;
  context.localTime.tm_mon = 2;
  context.localTime.tm_mday = 5;
  context.localTime.tm_hour = 7;
  context.localTime.tm_min = 8;
  context.localTime.tm_sec = 9;
  context.milliseconds = 12;
  context.processId = 4242;
  context.threadId = 4243;
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%Y.%m.%d %X\t%I\t%p\t", "2024.03.05 07:08:09.012\t4243\t4242\t"},
      {"%H-%M-%S", "07-08-09"},
      {"100%% %q %", "100% %q %"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string line;
    app_core::platform::AppendTraceLinePrefix(line, c.format, context);
    EXPECT_EQ(line, c.expected) << c.format;
  }
}

TEST(TraceFileOptionsTest, TakesTheTraceFileEntryOfTheParameters) {
  app_core::loader::ApplicationParameters parameters;
  EXPECT_FALSE(app_core::platform::MakeTraceFileOptions(parameters).enabled);
  auto& file = parameters.TraceFile.emplace();
  file.Enabled = true;
  file.Level = 800;
  file.FilePrefix = u"velt-control.7.";
  file.Directory = u"/var/log/quillmark/velt/";
  file.MaxFileSize = 524288000;
  file.MaxFileCount = 5;
  const TraceFileOptions options = app_core::platform::MakeTraceFileOptions(parameters);
  EXPECT_TRUE(options.enabled);
  EXPECT_EQ(options.level, 800u);
  EXPECT_EQ(options.filePrefix, "velt-control.7.");
  EXPECT_EQ(options.directory, "/var/log/quillmark/velt/");
  EXPECT_EQ(options.lineFormat, "%Y.%m.%d %X\t%I\t%p\t");
  EXPECT_EQ(options.maxFileSize, 524288000u);
  EXPECT_EQ(options.maxFileCount, 5u);

  file.FilePrefix = u"../elsewhere.";
  EXPECT_FALSE(app_core::platform::MakeTraceFileOptions(parameters).enabled);
}

}  // namespace
