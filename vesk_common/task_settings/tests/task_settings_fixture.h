// The settings services fixture with every task settings structure registered.
#pragma once

#include "platform/app_core/settings/tests/settings_fixture.h"
#include "vesk_common/task_settings/task_settings_types.h"

namespace task_settings_testing {

// Registers the task settings structures once per test suite, before its first test runs. The
// constructor then puts the storage, JSON storage and serializer services into the locator for
// each test object, before the test body uses it.
class TaskSettingsTest : public platform::settings::testing::SettingsServicesTest {
 protected:
  static void SetUpTestSuite() {
    for (const quon::SerObjTypeInfo* type : vesk::settings::TaskSettingsTypes())
      platform::settings::RegisterSerializableTypes({type});
  }

  TaskSettingsTest() {
    locator.Register<quon::IStorageFactory>(factory.Get());
    locator.Register<quon::IJsonStorageFactory>(jsonFactory.Get());
    locator.Register<quon::IStructSerializer>(serializer.Get());
  }
};

}  // namespace task_settings_testing
