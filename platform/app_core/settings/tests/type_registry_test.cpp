// The type registry answering both lookup interfaces from the registered records.
#include <gtest/gtest.h>

#include "platform/app_core/settings/tests/sample_structures.h"
#include "platform/app_core/settings/tests/settings_fixture.h"
#include "quon/result/codes.h"
#include "quon/serialization/updater.h"

namespace platform::settings::testing {
namespace {

using TypeRegistryTest = SettingsServicesTest;

// Looks records up by type id through the lookup service, the provider service and the framework's
// helper, and expects the same record by address from each. The update structures must be found
// without being registered here, while the samples are added first. The table belongs to the
// process, so what one test registers stays there for later ones.
TEST_F(TypeRegistryTest, KnowsTheUpdateStructuresThroughBothInterfaces) {
  for (const quon::SerObjTypeInfo* type : {updater::FileInfo::typeInfo, updater::UpdateInfo::typeInfo}) {
    const quon::SerObjTypeInfo* found = nullptr;
    EXPECT_EQ(lookup->GetTypeInfo(type->serid, &found), quon::sOk);
    EXPECT_EQ(found, type);
    found = nullptr;
    EXPECT_EQ(provider->GetTypeInfo(type->serid, &found), quon::sOk);
    EXPECT_EQ(found, type);
    EXPECT_EQ(quon::GetSerializableTypeInfo(&locator, type->serid), type);
  }
}

TEST_F(TypeRegistryTest, UnknownIdsAreNotFound) {
  // Starts at a real record, so the null expected below must have been written by the failed
  // lookup.
  const quon::SerObjTypeInfo* found = &updater::FileInfoTypeInfo;
  EXPECT_EQ(lookup->GetTypeInfo(0x0BADBAD0, &found), quon::errNotFound);
  EXPECT_EQ(found, nullptr);
  // The null target is checked before the id, hence not errNotFound.
  EXPECT_EQ(provider->GetTypeInfo(0x0BADBAD0, nullptr), quon::errInvalidArgument);
  EXPECT_THROW(quon::GetSerializableTypeInfo(&locator, 0x0BADBAD0), quon::InvalidResultException);
}

TEST_F(TypeRegistryTest, RegistrationAddsTheElementTypesOfStructureVectors) {
  RegisterSerializableTypes({&SampleTypeInfo});
  EXPECT_EQ(FindRegisteredType(Sample::SERID), &SampleTypeInfo);
  EXPECT_EQ(FindRegisteredType(Limits::SERID), &LimitsTypeInfo);

  // A second record under a known id does not replace the first.
  static constexpr quon::SerObjTypeInfo impostor{Sample::SERID, "Impostor", 1, detail::LimitsFields,
                                                 &detail::LimitsDescriptor};
  // The id is taken, so the map keeps its first entry; the null in the list is passed over.
  RegisterSerializableTypes({&impostor, nullptr});
  const quon::SerObjTypeInfo* found = nullptr;
  EXPECT_EQ(lookup->GetTypeInfo(Sample::SERID, &found), quon::sOk);
  EXPECT_EQ(found, &SampleTypeInfo);
}

}  // namespace
}  // namespace platform::settings::testing
