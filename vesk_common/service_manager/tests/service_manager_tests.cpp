// The service manager and plug-in framework start-up against a fake infrastructure loader.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quon/encoding/conversions.h"
#include "quon/serialization/plugin_framework.h"
#include "quon/services/plugin_framework.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/service_manager/scoped_service_manager_initializer.h"
#include "vesk_common/service_manager/tests/fake_infrastructure_loader.h"

namespace {

using quon::types::string16_t;
using Log = std::vector<std::string>;

class TestRoot final : public cFrameworkRoot {};

class FakeRootProvider final : public quon::IPluginRootObjectProvider {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t GetRootObject(cFrameworkRoot** out) override {
    if (QUON_FAILED(result)) return result;
    *out = &root;
    return result;
  }
  std::uint32_t references = 0;
  result_t result = quon::sOk;
  TestRoot root;
};

class ServiceManagerStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    locator.Register(&tracer);
    locator.Register(&provider);
    PluginFrameworkRoot = nullptr;
  }

  // The arguments the control program passes.
  result_t InitAsControl(vesk::ScopedServiceManagerInitializer& initializer) {
    return initializer.Init(&locator, &loader, false, u"velt-control_settings.kvdb",
                            u"velt-control_storage.kvdb", u"velt-control.qsm", u"/opt/quillmark/velt/lib64/",
                            u"/var/opt/quillmark/velt/private/storage/kvdb-user/", string16_t(), string16_t(),
                            false, false);
  }

  test_support::FakeServiceLocator locator;
  test_support::RecordingTracer tracer;
  FakeRootProvider provider;
  vesk::testing::FakeInfrastructureLoader loader;
};

TEST_F(ServiceManagerStartup, ControlArgumentsGiveTheExpectedRecordAndStopOnDestruction) {
  {
    vesk::ScopedServiceManagerInitializer initializer(false);
    ASSERT_EQ(InitAsControl(initializer), 0);
    EXPECT_EQ(loader.log, (Log{"InitServiceManager"}));
  }
  EXPECT_EQ(loader.log, (Log{"InitServiceManager", "DeinitServiceManager"}));
  const auto& record = loader.serviceManager;
  EXPECT_EQ(record.servicesLibrary, "/opt/quillmark/velt/lib64/libquon_services.so");
  EXPECT_EQ(record.keyValueLibrary, "/opt/quillmark/velt/lib64/libkey_value_storage.so");
  EXPECT_EQ(record.settingsDatabase,
            "/var/opt/quillmark/velt/private/storage/kvdb-user/velt-control_settings.kvdb");
  EXPECT_EQ(record.storageDatabase,
            "/var/opt/quillmark/velt/private/storage/kvdb-user/velt-control_storage.kvdb");
  EXPECT_EQ(record.manifests, (Log{"/opt/quillmark/velt/lib64/velt-control.qsm"}));
  EXPECT_EQ(record.manifestNumbers, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(record.bases, "");
  EXPECT_EQ(record.cache, "");
  EXPECT_FALSE(record.saveSettings);
  EXPECT_FALSE(record.saveData);
  EXPECT_EQ(record.flags, 2u);
  EXPECT_EQ(record.version, 1);
  EXPECT_EQ(loader.references, 0);
  EXPECT_EQ(tracer.References(), 0);
}

TEST_F(ServiceManagerStartup, PluginServicesSetFlagBitsAndPathsJoinWithOneSlash) {
  vesk::ScopedServiceManagerInitializer initializer(false);
  ASSERT_EQ(initializer.Init(&locator, &loader, true, u"s.kvdb", u"", u"m.qsm", u"/lib", u"", u"/b", u"/c",
                             true, true),
            0);
  const auto& record = loader.serviceManager;
  EXPECT_EQ(record.flags, 0xeu);
  EXPECT_EQ(record.settingsDatabase, "s.kvdb");  // no kvdb directory: the bare name
  EXPECT_EQ(record.storageDatabase, "");         // no name: the directory alone
  EXPECT_EQ(record.servicesLibrary, "/lib/libquon_services.so");
  EXPECT_EQ(record.manifests, (Log{"/lib/m.qsm"}));
  EXPECT_EQ(record.bases, "/b");
  EXPECT_EQ(record.cache, "/c");
  EXPECT_TRUE(record.saveSettings);
  EXPECT_TRUE(record.saveData);
}

TEST_F(ServiceManagerStartup, ServiceManagerResultDecidesWhetherItIsStoppedLater) {
  const struct {
    result_t result;
    bool stopped;
  } cases[] = {{quon::MakeResult(0x80000046), false}, {1, true}, {0, true}};
  for (const auto& c : cases) {
    loader.log.clear();
    loader.serviceManagerResult = c.result;
    {
      vesk::ScopedServiceManagerInitializer initializer(false);
      EXPECT_EQ(InitAsControl(initializer), c.result);
    }
    const Log expected =
        c.stopped ? Log{"InitServiceManager", "DeinitServiceManager"} : Log{"InitServiceManager"};
    EXPECT_EQ(loader.log, expected) << std::hex << c.result;
  }
}

TEST(LibraryPath, PutsLibInFrontOfTheStemsLastComponent) {
  const struct {
    const char16_t* stem;
    const char16_t* directory;
    const char* expected;
  } cases[] = {
      {u"key_value_storage", u"/opt/quillmark/velt/lib64/",
       "/opt/quillmark/velt/lib64/libkey_value_storage.so"},
      {u"sub/x", u"/d", "/d/sub/libx.so"},
      {u"x", u"/dir", "/dir/libx.so"},
      {u"x", u"", "libx.so"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quon::ConvertUtf16ToUtf8(vesk::MakeLibraryPath(c.stem, c.directory)), c.expected);
}

TEST_F(ServiceManagerStartup, PluginFrameworkStartsFirstAndStopsLast) {
  setenv("QM_PLUGINS_PATH", "/elsewhere/", 1);
  {
    vesk::ScopedServiceManagerInitializer initializer(true);
    ASSERT_EQ(InitAsControl(initializer), 0);
    EXPECT_EQ(PluginFrameworkRoot, &provider.root);
    EXPECT_STREQ(std::getenv("QM_PLUGINS_PATH"), "/opt/quillmark/velt/lib64");
  }
  EXPECT_EQ(loader.log, (Log{"InitPluginFramework", "InitServiceManager", "DeinitServiceManager",
                             "DeinitPluginFramework"}));
  EXPECT_EQ(loader.plugin.loaderLibrary, "/opt/quillmark/velt/lib64/loader.so");
  EXPECT_EQ(loader.plugin.parametersLibrary, "libparams.so");
  EXPECT_EQ(loader.plugin.value, 0);
  EXPECT_FALSE(loader.plugin.pathsPresent);
  EXPECT_EQ(loader.references, 0);
  EXPECT_EQ(provider.references, 0u);
}

TEST_F(ServiceManagerStartup, PluginFrameworkFailuresUndoWhatWasStarted) {
  const result_t failure = quon::MakeResult(0x8000004c);
  enum class Fail { Start, Provider, Root };
  const struct {
    Fail where;
    const char* stderrText;
    Log log;
  } cases[] = {
      {Fail::Start, "Failed to initialize pelkin\n", {"InitPluginFramework"}},
      {Fail::Provider,
       "Failed to get framework root provider\n",
       {"InitPluginFramework", "DeinitPluginFramework"}},
      {Fail::Root, "Failed to get framework root\n", {"InitPluginFramework", "DeinitPluginFramework"}},
  };
  for (const auto& c : cases) {
    test_support::FakeServiceLocator sl;
    test_support::RecordingTracer recorder;
    FakeRootProvider rootProvider;
    vesk::testing::FakeInfrastructureLoader infrastructure;
    sl.Register(&recorder);
    if (c.where != Fail::Provider) sl.Register(&rootProvider);
    if (c.where == Fail::Start) infrastructure.pluginResult = failure;
    if (c.where == Fail::Root) rootProvider.result = failure;
    {
      vesk::ScopedServiceManagerInitializer initializer(true);
      ::testing::internal::CaptureStderr();
      const result_t r = initializer.Init(&sl, &infrastructure, false, u"s", u"d", u"m", u"/l", u"/k", u"",
                                          u"", false, false);
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText);
      EXPECT_EQ(r, c.where == Fail::Provider ? quon::errNotFound : failure);
      EXPECT_EQ(infrastructure.log, c.log);
    }
    EXPECT_EQ(infrastructure.log, c.log) << "nothing is left to undo";
    ASSERT_EQ(recorder.Records().size(), 1u);
    const std::string trace = recorder.Records()[0];
    EXPECT_NE(trace.find("(m_pelkinInitializer->Init(loader, sl, libDirectory)),(QUON_SUCCEEDED(_result)) "
                         "failed: result = 0x8000004c"),
              std::string::npos)
        << trace;
    EXPECT_TRUE(trace.ends_with("Cannot initialize pelkin")) << trace;
    EXPECT_EQ(infrastructure.references, 0);
  }
}

TEST(PelkinInitializer, UninitRunsTheStopStepsOnce) {
  test_support::FakeServiceLocator sl;
  FakeRootProvider rootProvider;
  sl.Register(&rootProvider);
  vesk::testing::FakeInfrastructureLoader infrastructure;
  vesk::PelkinInitializer pelkin;
  ASSERT_EQ(pelkin.Init(&infrastructure, &sl, u"/opt/quillmark/velt/lib64/"), 0);
  EXPECT_EQ(infrastructure.references, 1);
  pelkin.Uninit();
  pelkin.Uninit();
  EXPECT_EQ(infrastructure.log, (Log{"InitPluginFramework", "DeinitPluginFramework"}));
  EXPECT_EQ(infrastructure.references, 0);
}

TEST(PelkinInitializer, PluginPathLosesEveryTrailingSlash) {
  EXPECT_EQ(vesk::PluginsPathValue(u"/opt/quillmark/velt/lib64///"), "/opt/quillmark/velt/lib64");
  EXPECT_EQ(vesk::PluginsPathValue(u"/opt/quillmark/velt/lib64"), "/opt/quillmark/velt/lib64");
}

}  // namespace
