// A locator serving the settings services over a counting allocator and a recording tracer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/app_core/settings/storage_factories.h"
#include "platform/app_core/settings/struct_serializer.h"
#include "platform/app_core/settings/type_registry.h"
#include "platform/app_core/settings/value_text.h"
#include "quon/base/objptr.h"
#include "quon/serialization/type_lookup.h"
#include "quon/storage/serializer.h"
#include "quon/storage/storage.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace platform::settings::testing {

template <class Interface>
quon::objptr_t<Interface> As(quon::IObject* object) {
  quon::objptr_t<Interface> result;
  EXPECT_EQ(object->QueryInterface(Interface::IID, reinterpret_cast<void**>(result.Ref())), quon::sOk);
  return result;
}

class SettingsServicesTest : public ::testing::Test {
 protected:
  using CreatorFunction = result_t (*)(quon::IServiceLocator*, quon::IObject**);

  SettingsServicesTest() {
    locator.Register<quon::IAllocator>(&allocator);
    locator.Register<quon::ITracer>(&tracer);
    registry = Create(&CreateTypeRegistry);
    lookup = As<quon::ITypeInfoLookup>(registry.Get());
    provider = As<quon::IMetaInfoProvider>(registry.Get());
    locator.Register<quon::ITypeInfoLookup>(lookup.Get());
    locator.Register<quon::IMetaInfoProvider>(provider.Get());
    factory = As<quon::IStorageFactory>(Create(&CreateStorageFactory).Get());
    jsonFactory = As<quon::IJsonStorageFactory>(Create(&CreateJsonStorageFactory).Get());
    serializer = As<quon::IStructSerializer>(Create(&CreateStructSerializer).Get());
  }

  quon::objptr_t<quon::IObject> Create(CreatorFunction creator) {
    quon::IObject* created = nullptr;
    EXPECT_EQ(creator(&locator, &created), quon::sOk);
    return quon::objptr_t<quon::IObject>::Attach(created);
  }

  quon::objptr_t<quon::IStorage> NewTree(const char* name = "root") {
    quon::objptr_t<quon::IStorage> tree;
    EXPECT_EQ(factory->CreateTree(nullptr, name, tree.Ref()), quon::sOk);
    return tree;
  }

  test_support::CountingAllocator allocator;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator locator;
  quon::objptr_t<quon::IObject> registry;
  quon::objptr_t<quon::ITypeInfoLookup> lookup;
  quon::objptr_t<quon::IMetaInfoProvider> provider;
  quon::objptr_t<quon::IStorageFactory> factory;
  quon::objptr_t<quon::IJsonStorageFactory> jsonFactory;
  quon::objptr_t<quon::IStructSerializer> serializer;
};

// The node's own name read by the two-call protocol.
inline std::string NodeName(quon::IStorage* node) {
  std::uint32_t length = 0;
  if (QUON_FAILED(node->GetName(nullptr, &length))) return std::string();
  std::string name(length, '\0');
  if (QUON_FAILED(node->GetName(name.data(), &length))) return std::string();
  name.resize(length);
  return name;
}

inline quon::objptr_t<quon::IStorage> Child(quon::IStorage* node, const char* name) {
  quon::objptr_t<quon::IStorage> child;
  EXPECT_EQ(node->FindChild(name, child.Ref()), quon::sOk) << name;
  return child;
}

// A value read back as UTF-8 text; "<none>" when it cannot be read.
inline std::string ValueOf(quon::IStorage* node, const char* name) {
  quon::Variant value;
  if (QUON_FAILED(node->ReadValue(name, value, 0))) return "<none>";
  const auto* text = value.GetIf<quon::variant_kind::String16>();
  return text ? Utf8Text(*text) : "<not text>";
}

}  // namespace platform::settings::testing
