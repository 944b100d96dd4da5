// The application loader driven by a test controller, in process and through the built library.
#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/app_core/application_loader.h"
#include "platform/app_core/tests/temp_directory.h"
#include "platform/app_core/tests/test_controller.h"
#include "quon/app_core/library_names.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "quon/services/key_value_storage.h"
#include "quon/services/plugin_framework.h"
#include "quon/services/transport.h"

namespace {

using namespace app_core;
using namespace app_core::loader;

ServiceManagerConfiguration ControllerLikeConfiguration(const std::string& kvdbDirectory, bool save) {
  ServiceManagerConfiguration configuration;
  const std::string settings = kvdbDirectory + "/velt-control_settings.kvdb";
  const std::string storage = kvdbDirectory + "/velt-control_storage.kvdb";
  configuration.SettingsDatabasePath =
      quon::types::string16_t(std::u16string(settings.begin(), settings.end()).c_str());
  configuration.StorageDatabasePath =
      quon::types::string16_t(std::u16string(storage.begin(), storage.end()).c_str());
  configuration.SaveSettings = save;
  configuration.SaveData = save;
  configuration.Flags = 2;
  return configuration;
}

result_t RunThroughLoader(TestController& controller) {
  const ApplicationParameters parameters;
  const RunOptions options = 1;
  const CoreDumpSettings dumps;
  platform::ApplicationLoader loader;
  loader.AddRef();
  const result_t result = loader.RunApplication(&parameters, &options, &dumps, nullptr, &controller);
  return result;
}

template <class T>
result_t Lookup(quon::IServiceLocator* locator, quon::objptr_t<T>& object) {
  return quon::GetInterface(locator, object.Ref());
}

TEST(ApplicationLoaderTest, RunsControllerOnceAndReturnsItsResult) {
  TestController controller([](IApplicationInfrastructureLoader*) { return quon::MakeResult(0x2d280042); });
  controller.AddRef();
  EXPECT_EQ(RunThroughLoader(controller), quon::MakeResult(0x2d280042));
  EXPECT_EQ(controller.runs, 1);
  EXPECT_EQ(controller.reportResult, 0);
}

TEST(ApplicationLoaderTest, StartsAndStopsFrameworkPartsInReverseOrder) {
  std::vector<std::string> steps;
  TestController controller([&](IApplicationInfrastructureLoader* loader) {
    quon::objptr_t<quon::IServiceLocator> root;
    EXPECT_EQ(loader->GetRootServiceLocator(root.Ref()), 0);
    PluginFrameworkConfiguration plugins;
    plugins.LoaderLibraryPath = u"/opt/quillmark/velt/lib64/loader.so";
    EXPECT_EQ(loader->InitPluginFramework(&plugins), 0);
    const ServiceManagerConfiguration configuration = ControllerLikeConfiguration("/nonexistent", false);
    EXPECT_EQ(loader->InitServiceManager(&configuration), 0);
    EXPECT_EQ(loader->InitServiceManager(&configuration), quon::errAlreadyDone);

    quon::objptr_t<quon::IKeyValueStorage> storage;
    quon::objptr_t<quon::IPluginRootObjectProvider> provider;
    cFrameworkRoot* rootObject = nullptr;
    steps.push_back(Lookup(root.Get(), storage) == 0 ? "storage served" : "no storage");
    EXPECT_EQ(Lookup(root.Get(), provider), 0);
    steps.push_back(provider->GetRootObject(&rootObject) == 0 ? "root object" : "no root object");

    EXPECT_EQ(loader->DeinitServiceManager(), 0);
    steps.push_back(Lookup(root.Get(), storage) == 0 ? "storage served" : "no storage");
    steps.push_back(provider->GetRootObject(&rootObject) == 0 ? "root object" : "no root object");
    EXPECT_EQ(loader->DeinitPluginFramework(), 0);
    steps.push_back(provider->GetRootObject(&rootObject) == 0 ? "root object" : "no root object");
    return 0;
  });
  controller.AddRef();
  EXPECT_EQ(RunThroughLoader(controller), 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"storage served", "root object", "no storage", "root object",
                                             "no root object"}));
}

TEST(ApplicationLoaderTest, StopsAServiceManagerTheControllerLeftRunning) {
  TempDirectory directory;
  TestController controller([&](IApplicationInfrastructureLoader* loader) {
    const ServiceManagerConfiguration configuration = ControllerLikeConfiguration(directory.Path(), true);
    return loader->InitServiceManager(&configuration);
  });
  controller.AddRef();
  ASSERT_EQ(RunThroughLoader(controller), 0);
  // Stopping commits the saved databases.
  struct stat status {};
  ASSERT_EQ(stat((directory / "velt-control_settings.kvdb").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ApplicationLoaderTest, RefusesMissingParametersOrController) {
  platform::ApplicationLoader loader;
  loader.AddRef();
  const ApplicationParameters parameters;
  TestController controller([](IApplicationInfrastructureLoader*) { return 0; });
  controller.AddRef();
  EXPECT_EQ(loader.RunApplication(nullptr, nullptr, nullptr, nullptr, &controller), quon::errInvalidArgument);
  EXPECT_EQ(loader.RunApplication(&parameters, nullptr, nullptr, nullptr, nullptr), quon::errInvalidArgument);
  EXPECT_EQ(controller.runs, 0);
}

TEST(ObjectFactoryTest, AnswersOnlyTheLoaderClassAndInterface) {
  quon::objptr_t<IObjectFactory> factory;
  EXPECT_EQ(platform::GetObjectFactory(nullptr, 0x12345678, factory.Ref()), quon::errClassNotFound);
  EXPECT_FALSE(factory);
  ASSERT_EQ(platform::GetObjectFactory(nullptr, kApplicationLoaderFactoryId, factory.Ref()), 0);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, 0x12345678, &object), quon::errInterfaceNotSupported);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(factory->CreateInstance(nullptr, IApplicationLoader::IID, &object), 0);
  static_cast<IApplicationLoader*>(object)->Release();
}

// The way the control program reaches the loader: dlopen, the exported symbol, the factory.
TEST(SharedLibraryTest, RunsAControllerThroughTheExportedFactory) {
  void* library = dlopen(APP_CORE_LIBRARY_FILE, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto getFactory = reinterpret_cast<GetObjectFactoryFunction>(dlsym(library, kObjectFactorySymbol));
  ASSERT_NE(getFactory, nullptr);
  {
    quon::objptr_t<IObjectFactory> factory;
    ASSERT_EQ(getFactory(nullptr, kApplicationLoaderFactoryId, factory.Ref()), 0);
    quon::objptr_t<IApplicationLoader> loader;
    ASSERT_EQ(
        factory->CreateInstance(nullptr, IApplicationLoader::IID, reinterpret_cast<void**>(loader.Ref())), 0);
    factory.Reset();

    TestController controller([](IApplicationInfrastructureLoader* infrastructure) {
      quon::objptr_t<quon::IServiceLocator> root;
      if (infrastructure->GetRootServiceLocator(root.Ref()) != 0) return quon::eFail;
      quon::objptr_t<quon::remoting::ITransport> transport;
      quon::objptr_t<quon::remoting::ITransportControl> control;
      if (Lookup(root.Get(), transport) != 0) return quon::eFail;
      if (transport->QueryInterface(quon::remoting::ITransportControl::IID,
                                    reinterpret_cast<void**>(control.Ref())) != 0)
        return quon::eFail;
      control->Shutdown();
      quon::objptr_t<quon::ITracer> tracer;
      return Lookup(root.Get(), tracer) == 0 ? quon::MakeResult(0x2d280049) : quon::eFail;
    });
    controller.AddRef();
    const ApplicationParameters parameters;
    const RunOptions options = 1;
    const CoreDumpSettings dumps;
    EXPECT_EQ(loader->RunApplication(&parameters, &options, &dumps, nullptr, &controller),
              quon::MakeResult(0x2d280049));
    EXPECT_EQ(controller.runs, 1);
  }
  EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
