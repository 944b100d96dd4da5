// The root locator serves the settings services, and they work together through it.
#include <gtest/gtest.h>

#include "platform/app_core/root_services.h"
#include "platform/app_core/settings/tests/sample_structures.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_lookup.h"
#include "quon/serialization/type_registration.h"
#include "quon/serialization/updater.h"
#include "quon/storage/serializer.h"
#include "quon/storage/storage.h"

namespace {

TEST(SettingsServicesInRootLocator, AreServedAndReadBackWhatTheyWrite) {
  const auto services = app_core::platform::RootServices::Create({});
  quon::IServiceLocator* locator = services->Locator();

  quon::objptr_t<quon::IStorageFactory> factory;
  quon::objptr_t<quon::IJsonStorageFactory> json;
  quon::objptr_t<quon::IStructSerializer> serializer;
  quon::objptr_t<quon::IMetaInfoProvider> provider;
  ASSERT_EQ(quon::GetInterface(locator, factory.Ref()), quon::sOk);
  ASSERT_EQ(quon::GetInterface(locator, json.Ref()), quon::sOk);
  ASSERT_EQ(quon::GetInterface(locator, serializer.Ref()), quon::sOk);
  ASSERT_EQ(quon::GetInterface(locator, provider.Ref()), quon::sOk);
  EXPECT_EQ(quon::GetSerializableTypeInfo(locator, updater::UpdateInfo::SERID),
            updater::UpdateInfo::typeInfo);

  updater::UpdateInfo update;
  update.component = quon::types::string16_t(u"bases");
  update.files.resize(1);
  update.files[0].status = 3;
  quon::objptr_t<quon::IStorage> tree;
  ASSERT_EQ(factory->CreateTree(nullptr, "root", tree.Ref()), quon::sOk);
  const quon::StructView view{&update, updater::UpdateInfo::typeInfo, {}};
  ASSERT_EQ(serializer->WriteStruct(view, tree.Get(), 0, 0), quon::sOk);

  quon::any_struct_t out;
  ASSERT_EQ(serializer->ReadStruct(out, tree.Get(), 0, nullptr), quon::sOk);
  ASSERT_NE(quon::AnyPtrCast<updater::UpdateInfo>(out), nullptr);
  EXPECT_EQ(*quon::AnyPtrCast<updater::UpdateInfo>(out), update);
}

}  // namespace

namespace {

// A program's own structure, registered the way every program registers its module lists.
TEST(SettingsServicesInRootLocator, FindTheStructuresAProgramRegistersThroughTheRegistrar) {
  using platform::settings::testing::Limits;
  using platform::settings::testing::Sample;
  const auto services = app_core::platform::RootServices::Create({});
  quon::IServiceLocator* locator = services->Locator();

  // Not constexpr: the record pointers are const, not constexpr, so their values are no constant expressions.
  static const quon::SerObjTypeInfo* const kModule[] = {Sample::typeInfo,
                                                        platform::settings::testing::Common::typeInfo};
  ASSERT_EQ(quon::RegisterSerializableTypes(locator, kModule), quon::sOk);
  EXPECT_EQ(quon::GetSerializableTypeInfo(locator, Sample::SERID), Sample::typeInfo);
  // The element record of a structure vector comes along with the record that holds it.
  EXPECT_EQ(quon::GetSerializableTypeInfo(locator, Limits::SERID), Limits::typeInfo);

  Sample sample;
  sample.Title = u"title";
  sample.ranges.push_back(Limits{1, 2});
  quon::objptr_t<quon::IStorageFactory> factory;
  quon::objptr_t<quon::IStructSerializer> serializer;
  ASSERT_EQ(quon::GetInterface(locator, factory.Ref()), quon::sOk);
  ASSERT_EQ(quon::GetInterface(locator, serializer.Ref()), quon::sOk);
  quon::objptr_t<quon::IStorage> tree;
  ASSERT_EQ(factory->CreateTree(nullptr, "root", tree.Ref()), quon::sOk);
  ASSERT_EQ(serializer->WriteStruct(quon::StructView{&sample, Sample::typeInfo, {}}, tree.Get(), 0, 0),
            quon::sOk);
  quon::any_struct_t out;
  ASSERT_EQ(serializer->ReadStruct(out, tree.Get(), 0, nullptr), quon::sOk);
  ASSERT_NE(quon::AnyPtrCast<Sample>(out), nullptr);
  EXPECT_EQ(*quon::AnyPtrCast<Sample>(out), sample);
}

TEST(SettingsServicesInRootLocator, RegistrarRefusesAMissingList) {
  const auto services = app_core::platform::RootServices::Create({});
  quon::objptr_t<quon::ISerializableTypeRegistrar> registrar;
  ASSERT_EQ(quon::GetInterface(services->Locator(), registrar.Ref()), quon::sOk);
  EXPECT_EQ(registrar->RegisterTypes(nullptr, 1), quon::errInvalidArgument);
  EXPECT_EQ(registrar->RegisterTypes(nullptr, 0), quon::sOk);
  EXPECT_EQ(quon::RegisterSerializableTypes(nullptr, {}), quon::errInvalidArgument);
}

}  // namespace
