// Each service of the root locator against its contract.
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>

#include "platform/app_core/procfs_parser.h"
#include "platform/app_core/root_services.h"
#include "quon/base/objptr.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/serialization/plugin_framework.h"
#include "quon/services/plugin_framework.h"
#include "quon/services/process.h"
#include "quon/services/procfs.h"
#include "test_support/recording_tracer.h"

#if defined(APP_CORE_HAVE_FILTER_PARSER)
#include "vesk_common/query/filter_parsers.h"
#endif

namespace {

using namespace app_core::platform;

template <class T>
result_t Lookup(quon::IServiceLocator* locator, quon::objptr_t<T>& object) {
  return quon::GetInterface(locator, object.Ref());
}

class RootServicesTest : public ::testing::Test {
 protected:
  std::shared_ptr<RootServices> services = RootServices::Create({});
  quon::IServiceLocator* locator = services->Locator();
};

TEST_F(RootServicesTest, UnknownIdentifierAnswersNotSupportedAndNull) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(locator->GetInterface(0x0badf00d, 0, &object), quon::errInterfaceNotSupported);
  EXPECT_EQ(object, nullptr);
  quon::objptr_t<quon::IServiceLocator> self;
  EXPECT_EQ(locator->QueryInterface(quon::IObject::IID, reinterpret_cast<void**>(self.Ref())), 0);
  EXPECT_EQ(self.Get(), locator);
}

TEST_F(RootServicesTest, AllocatorCountsItsBlocks) {
  quon::objptr_t<quon::IAllocator> allocator;
  ASSERT_EQ(Lookup(locator, allocator), 0);
  const long before = services->Allocator().LiveBlocks();  // services made from the locator hold some
  void* block = allocator->Allocate(0);
  ASSERT_NE(block, nullptr);
  block = allocator->Reallocate(block, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(services->Allocator().LiveBlocks(), before + 1);
  allocator->Free(block);
  allocator->Free(nullptr);
  EXPECT_EQ(services->Allocator().LiveBlocks(), before);
}

TEST_F(RootServicesTest, TracerWithoutTraceFileRefusesEveryLevel) {
  quon::objptr_t<quon::ITracer> tracer;
  ASSERT_EQ(Lookup(locator, tracer), 0);
  quon::TraceRecordHolder holder;
  EXPECT_LT(tracer->ReserveRecord(300, &holder, 512), 0);
  EXPECT_EQ(holder.buffer, nullptr);
}

TEST(RootServicesOptionsTest, ServesAGivenTracer) {
  test_support::RecordingTracer recording;
  RootServicesOptions options;
  options.tracer = &recording;
  const auto services = RootServices::Create(options);
  quon::objptr_t<quon::ITracer> tracer;
  ASSERT_EQ(Lookup(services->Locator(), tracer), 0);
  EXPECT_EQ(tracer.Get(), &recording);
}

TEST_F(RootServicesTest, TransportShutsDownOnceRunningHooksLastFirst) {
  std::string order;
  services->GetTransport().AddShutdownHook([&] { order += "a"; });
  services->GetTransport().AddShutdownHook([&] { order += "b"; });
  quon::objptr_t<quon::remoting::ITransport> transport;
  quon::objptr_t<quon::remoting::ITransportControl> control;
  ASSERT_EQ(Lookup(locator, transport), 0);
  ASSERT_EQ(transport->QueryInterface(quon::remoting::ITransportControl::IID,
                                      reinterpret_cast<void**>(control.Ref())),
            0);
  EXPECT_EQ(control->Shutdown(), 0);
  EXPECT_EQ(control->Shutdown(), 0);
  EXPECT_EQ(order, "ba");
}

TEST_F(RootServicesTest, PluginRootObjectOnlyWhileTheFrameworkRuns) {
  quon::objptr_t<quon::IPluginRootObjectProvider> provider;
  ASSERT_EQ(Lookup(locator, provider), 0);
  cFrameworkRoot* root = reinterpret_cast<cFrameworkRoot*>(1);
  EXPECT_EQ(provider->GetRootObject(&root), quon::errNotInitialized);
  EXPECT_EQ(root, nullptr);
  app_core::loader::PluginFrameworkConfiguration configuration;
  EXPECT_EQ(services->StartPluginFramework(&configuration), quon::errInvalidArgument);
  configuration.LoaderLibraryPath = u"/opt/quillmark/velt/lib64/loader.so";
  ASSERT_EQ(services->StartPluginFramework(&configuration), 0);
  EXPECT_EQ(services->StartPluginFramework(&configuration), quon::errAlreadyDone);
  ASSERT_EQ(provider->GetRootObject(&root), 0);
  ASSERT_NE(root, nullptr);
  void* block = nullptr;
  ASSERT_EQ(root->HeapAlloc(&block, 16), 0);
  EXPECT_EQ(root->HeapFree(block), 0);
  EXPECT_EQ(services->StopPluginFramework(), 0);
  EXPECT_EQ(services->StopPluginFramework(), quon::sFalse);
}

TEST_F(RootServicesTest, ProcessManagerDescribesThisProcess) {
  quon::objptr_t<quon::IProcessManager> manager;
  ASSERT_EQ(Lookup(locator, manager), 0);
  quon::objptr_t<quon::IProcessInformation> process;
  ASSERT_EQ(manager->GetInformation(static_cast<std::uint32_t>(getpid()), process.Ref()), 0);
  quon::ProcessInformationRecord record;
  ASSERT_EQ(process->GetInformation(record), 0);
  EXPECT_EQ(record.ProcessId, static_cast<std::uint32_t>(getpid()));
  EXPECT_EQ(record.ParentProcessId, static_cast<std::uint32_t>(getppid()));
  EXPECT_EQ(record.OwnerUserId, getuid());
  EXPECT_EQ(record.OwnerGroupId, getgid());
  char executable[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(record.ExecutablePath), executable);
  EXPECT_GT(record.StartTime, 0u);

  EXPECT_EQ(manager->GetInformation(0, process.Ref()), quon::errNotFound);
  EXPECT_EQ(manager->GetInformation(0x7ffffff0, process.Ref()), quon::errNotFound);
  EXPECT_FALSE(process);
}

TEST_F(RootServicesTest, GetMapsListsTheExecutableOfThisProcess) {
  quon::objptr_t<procfs::IParser> parser;
  ASSERT_EQ(Lookup(locator, parser), 0);
  procfs::procfsMaps maps;
  ASSERT_EQ(parser->GetMaps(static_cast<std::uint32_t>(getpid()), maps), 0);
  char executable[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
  bool executableMapped = false;
  for (const auto& [start, region] : maps) {
    EXPECT_EQ(start, region->Start);
    if (region->Path == executable && (region->Flags & procfs::region_flags::kExecute) && region->Number != 0)
      executableMapped = true;
  }
  EXPECT_TRUE(executableMapped);
  EXPECT_EQ(parser->GetMaps(0x7ffffff0, maps), quon::errNotFound);
}

#if defined(APP_CORE_HAVE_FILTER_PARSER)
TEST_F(RootServicesTest, ServesTheQueryFilterParsers) {
  quon::objptr_t<vesk::IEventFilterParser> events;
  quon::objptr_t<vesk::IBackupFilterParser> backups;
  EXPECT_EQ(Lookup(locator, events), 0);
  EXPECT_EQ(Lookup(locator, backups), 0);
}
#endif

TEST(ParseMapsLineTest, ReadsTheKernelForm) {
  procfs::MappedRegion region;
  ASSERT_TRUE(ParseMapsLine("7f01a000-7f01b000 r-xp 0001c000 fd:01 1234567  /usr/lib/x86_64-linux-gnu/a b.so",
                            region));
  EXPECT_EQ(region.Start, 0x7f01a000u);
  EXPECT_EQ(region.End, 0x7f01b000u);
  EXPECT_EQ(region.Flags,
            procfs::region_flags::kRead | procfs::region_flags::kExecute | procfs::region_flags::kPrivate);
  EXPECT_EQ(region.Offset, 0x1c000u);
  EXPECT_EQ(region.DeviceMajor, 0xfdu);
  EXPECT_EQ(region.DeviceMinor, 1u);
  EXPECT_EQ(region.Number, 1234567u);
  EXPECT_EQ(region.Path, "/usr/lib/x86_64-linux-gnu/a b.so");

  ASSERT_TRUE(ParseMapsLine("00400000-00401000 rw-s 00000000 00:00 0", region));
  EXPECT_EQ(region.Flags,
            procfs::region_flags::kRead | procfs::region_flags::kWrite | procfs::region_flags::kShared);
  EXPECT_EQ(region.Number, 0u);
  EXPECT_EQ(region.Path, "");

  for (const char* bad :
       {"", "zz-10 r-xp 0 00:00 0", "10-20 rwzp 0 00:00 0", "10-20 r-xp 0 00:00", "10-20 r-xp 0 0000 0"})
    EXPECT_FALSE(ParseMapsLine(bad, region)) << bad;
}

TEST(ParseMapsTest, AMalformedLineLeavesTheMapUnchanged) {
  procfs::procfsMaps maps;
  ASSERT_EQ(ParseMaps("10-20 r--p 0 00:00 0\n30-40 r--p 0 00:00 0 [heap]\n", maps), 0);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps.at(0x30)->Path, "[heap]");
  EXPECT_EQ(ParseMaps("50-60 r--p 0 00:00 0\ngarbage\n", maps), quon::errSyntaxError);
  EXPECT_EQ(maps.size(), 2u);
}

class ITestService : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e570001;
};

class TestService final : public quon::SimpleObjectBase<quon::NoServiceStrategy, ITestService> {};

result_t CreateTestService(quon::IServiceLocator* locator, quon::IObject** service) {
  // Creators run after the allocator is served.
  quon::objptr_t<quon::IAllocator> allocator;
  if (QUON_FAILED(Lookup(locator, allocator))) return quon::eFail;
  *service = quon::objptr_t<quon::IObject>(new TestService()).Detach();
  return 0;
}

TEST(RegisterRootServiceCreatorTest, LaterRootLocatorsServeTheRegisteredService) {
  quon::objptr_t<ITestService> service;
  EXPECT_EQ(Lookup(RootServices::Create({})->Locator(), service), quon::errInterfaceNotSupported);
  RegisterRootServiceCreator(ITestService::IID, &CreateTestService);
  EXPECT_EQ(Lookup(RootServices::Create({})->Locator(), service), 0);
  EXPECT_TRUE(service);
}

}  // namespace
