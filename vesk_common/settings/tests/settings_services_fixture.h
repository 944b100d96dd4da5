// The settings services fixture with the storage factory and the serializer also served by the
// locator, as the settings tools reach them, and the sample structure registered.
#pragma once

#include "platform/app_core/settings/tests/sample_structures.h"
#include "platform/app_core/settings/tests/settings_fixture.h"
#include "quon/serialization/any_struct.h"

namespace settings_testing {

using platform::settings::testing::Common;
using platform::settings::testing::Limits;
using platform::settings::testing::Sample;

class SettingsToolsTest : public platform::settings::testing::SettingsServicesTest {
 protected:
  static void SetUpTestSuite() {
    platform::settings::RegisterSerializableTypes(
        {&platform::settings::testing::SampleTypeInfo, &platform::settings::testing::CommonTypeInfo});
  }

  SettingsToolsTest() {
    locator.Register<quon::IStorageFactory>(factory.Get());
    locator.Register<quon::IStructSerializer>(serializer.Get());
  }

  // A held copy of `sample` in the counting allocator.
  quon::any_struct_t Hold(const Sample& sample) {
    quon::any_struct_t holder;
    quon::any_struct_t::create(holder, &sample, &platform::settings::testing::SampleTypeInfo,
                               quon::abi_v1_allocator(&allocator));
    return holder;
  }
};

}  // namespace settings_testing
