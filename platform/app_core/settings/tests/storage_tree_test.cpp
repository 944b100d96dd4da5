// Storage tree nodes against the slots the settings tools rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_core/settings/tests/settings_fixture.h"
#include "quon/result/codes.h"

namespace platform::settings::testing {
namespace {

namespace kind = quon::variant_kind;

using StorageTreeTest = SettingsServicesTest;

TEST_F(StorageTreeTest, CreateTreeWithoutStreamNamesTheRoot) {
  EXPECT_EQ(NodeName(NewTree("root").Get()), "root");
  EXPECT_EQ(NodeName(NewTree("").Get()), "");
}

TEST_F(StorageTreeTest, NamesAreReadInTwoCalls) {
  auto tree = NewTree("settings");
  std::uint32_t length = 0;
  ASSERT_EQ(tree->GetName(nullptr, &length), quon::sOk);
  EXPECT_EQ(length, 9u);

  char small[4];
  length = sizeof small;
  EXPECT_EQ(tree->GetName(small, &length), quon::errBufferTooSmall);
  EXPECT_EQ(length, 9u);

  char buffer[256];
  length = sizeof buffer;
  ASSERT_EQ(tree->GetName(buffer, &length), quon::sOk);
  EXPECT_EQ(length, 8u);
  EXPECT_STREQ(buffer, "settings");
}

TEST_F(StorageTreeTest, OpenChildCreatesOnceAndFindChildDoesNot) {
  auto tree = NewTree();
  quon::objptr_t<quon::IStorage> missing;
  EXPECT_EQ(tree->FindChild("a", missing.Ref()), quon::errNotFound);
  EXPECT_FALSE(missing);

  quon::objptr_t<quon::IStorage> first, again;
  ASSERT_EQ(tree->OpenChild("a", first.Ref()), quon::sOk);
  ASSERT_EQ(tree->OpenChild("a", again.Ref()), quon::sOk);
  EXPECT_EQ(first.Get(), again.Get());
  EXPECT_EQ(Child(tree.Get(), "a").Get(), first.Get());
  EXPECT_EQ(NodeName(first.Get()), "a");

  std::uint32_t count = 0;
  ASSERT_EQ(tree->GetChildCount(&count), quon::sOk);
  EXPECT_EQ(count, 1u);
}

TEST_F(StorageTreeTest, ChildrenAndValuesKeepTheirFirstWriteOrder) {
  auto tree = NewTree();
  for (const char* name : {"zeta", "alpha", "item_0010", "item_0002"}) {
    quon::objptr_t<quon::IStorage> child;
    ASSERT_EQ(tree->OpenChild(name, child.Ref()), quon::sOk);
    ASSERT_EQ(tree->WriteValue(name, quon::Variant::Make<kind::Int32>(1), 0), quon::sOk);
  }
  ASSERT_EQ(tree->WriteValue("alpha", quon::Variant::Make<kind::Int32>(2), 0), quon::sOk);

  std::uint32_t children = 0, values = 0;
  ASSERT_EQ(tree->GetChildCount(&children), quon::sOk);
  ASSERT_EQ(tree->GetValueCount(&values), quon::sOk);
  ASSERT_EQ(children, 4u);
  ASSERT_EQ(values, 4u);
  const char* expected[] = {"zeta", "alpha", "item_0010", "item_0002"};
  for (std::uint32_t index = 0; index < 4; ++index) {
    char name[32];
    std::uint32_t length = sizeof name;
    ASSERT_EQ(tree->GetChildName(index, name, &length), quon::sOk);
    EXPECT_STREQ(name, expected[index]);
    length = sizeof name;
    ASSERT_EQ(tree->GetValueName(index, name, &length), quon::sOk);
    EXPECT_STREQ(name, expected[index]);
    quon::objptr_t<quon::IStorage> child;
    ASSERT_EQ(tree->GetChild(index, child.Ref()), quon::sOk);
    EXPECT_EQ(NodeName(child.Get()), expected[index]);
  }
  EXPECT_EQ(ValueOf(tree.Get(), "alpha"), "2");

  quon::objptr_t<quon::IStorage> none;
  EXPECT_EQ(tree->GetChild(4, none.Ref()), quon::errInvalidIndex);
  char name[8];
  std::uint32_t length = sizeof name;
  EXPECT_EQ(tree->GetValueName(4, name, &length), quon::errInvalidIndex);
}

TEST_F(StorageTreeTest, RemoveChildTakesItsSubtree) {
  auto tree = NewTree();
  quon::objptr_t<quon::IStorage> a, b;
  ASSERT_EQ(tree->OpenChild("a", a.Ref()), quon::sOk);
  ASSERT_EQ(a->OpenChild("b", b.Ref()), quon::sOk);
  ASSERT_EQ(tree->RemoveChild("a"), quon::sOk);
  EXPECT_EQ(tree->RemoveChild("a"), quon::errNotFound);
  quon::objptr_t<quon::IStorage> gone;
  EXPECT_EQ(tree->FindChild("a", gone.Ref()), quon::errNotFound);
  quon::objptr_t<quon::IStorage> reopened;
  ASSERT_EQ(tree->OpenChild("a", reopened.Ref()), quon::sOk);
  EXPECT_EQ(reopened->FindChild("b", gone.Ref()), quon::errNotFound);
}

// Past a few names a node finds them through an index, which a removal renumbers.
TEST_F(StorageTreeTest, ManyChildrenAndValuesAreFoundByNameAfterRemovals) {
  auto tree = NewTree();
  std::vector<std::string> names;
  for (int index = 0; index < 300; ++index) names.push_back("n" + std::to_string(index));
  for (const std::string& name : names) {
    quon::objptr_t<quon::IStorage> child;
    ASSERT_EQ(tree->OpenChild(name.c_str(), child.Ref()), quon::sOk);
    ASSERT_EQ(tree->WriteValue(name.c_str(), quon::Variant::Make<kind::Int32>(1), 0), quon::sOk);
  }
  for (const std::string& name : names)
    ASSERT_EQ(tree->WriteValue(name.c_str(), quon::Variant::Make<kind::Int32>(2), 0), quon::sOk);
  for (const char* removed : {"n0", "n150", "n299"}) {
    ASSERT_EQ(tree->RemoveChild(removed), quon::sOk);
    std::erase(names, removed);
  }
  for (std::size_t index = names.size() - 1; index > 5; --index)
    ASSERT_EQ(tree->RemoveChild(names[index].c_str()), quon::sOk);
  names.erase(names.begin() + 6, names.end());

  std::uint32_t children = 0, values = 0;
  ASSERT_EQ(tree->GetChildCount(&children), quon::sOk);
  ASSERT_EQ(tree->GetValueCount(&values), quon::sOk);
  EXPECT_EQ(children, names.size());
  EXPECT_EQ(values, 300u);
  for (std::uint32_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    EXPECT_EQ(NodeName(Child(tree.Get(), name.c_str()).Get()), name);
    char listed[16];
    std::uint32_t length = sizeof listed;
    ASSERT_EQ(tree->GetChildName(index, listed, &length), quon::sOk);
    EXPECT_EQ(listed, name);
  }
  quon::objptr_t<quon::IStorage> gone;
  EXPECT_EQ(tree->FindChild("n150", gone.Ref()), quon::errNotFound);
  EXPECT_EQ(tree->FindChild("n200", gone.Ref()), quon::errNotFound);
  EXPECT_EQ(ValueOf(tree.Get(), "n299"), "2");
  EXPECT_EQ(ValueOf(tree.Get(), "n7"), "2");
}

TEST_F(StorageTreeTest, ValuesReadIntoAnEmptyVariantAreUtf16Text) {
  const quon::types::string8_t byReference("referenced");
  const std::uint32_t number = 4294967295u;
  const struct {
    const char* name;
    quon::Variant value;
    const char* text;
  } cases[] = {
      {"empty", quon::Variant(), ""},
      {"yes", quon::Variant::Make<kind::Bool>(true), "Yes"},
      {"no", quon::Variant::Make<kind::Bool>(false), "No"},
      {"negative", quon::Variant::Make<kind::Int32>(-5), "-5"},
      {"wide", quon::Variant::Make<kind::Int64>(-9000000000), "-9000000000"},
      {"unsigned", quon::Variant::Make<kind::UInt64>(18446744073709551615u), "18446744073709551615"},
      {"narrow", quon::Variant::Make<kind::String8>(quon::types::string8_t("caf\xc3\xa9")), "caf\xc3\xa9"},
      {"utf16", quon::Variant::Make<kind::String16>(quon::types::string16_t(u"w\u00e9")), "w\xc3\xa9"},
      {"text_ref", quon::Variant::Make<kind::Array + kind::String8>(&byReference), "referenced"},
      {"number_ref", quon::Variant::Make<kind::Array + kind::UInt32>(&number), "4294967295"},
  };
  auto tree = NewTree();
  for (const auto& entry : cases)
    ASSERT_EQ(tree->WriteValue(entry.name, entry.value, 0), quon::sOk) << entry.name;
  for (const auto& entry : cases) {
    quon::Variant value;
    ASSERT_EQ(tree->ReadValue(entry.name, value, 0), quon::sOk) << entry.name;
    ASSERT_EQ(value.Kind(), kind::String16) << entry.name;
    EXPECT_EQ(Utf8Text(*value.GetIf<kind::String16>()), entry.text) << entry.name;
  }
}

TEST_F(StorageTreeTest, KeepsCopiesOfValuesWrittenByReference) {
  auto tree = NewTree();
  quon::types::string8_t text("before");
  std::uint32_t number = 7;
  ASSERT_EQ(tree->WriteValue("text", quon::Variant::Make<kind::Array + kind::String8>(&text), 0), quon::sOk);
  ASSERT_EQ(tree->WriteValue("number", quon::Variant::Make<kind::Array + kind::UInt32>(&number), 0),
            quon::sOk);
  text = quon::types::string8_t("after");
  number = 8;
  EXPECT_EQ(ValueOf(tree.Get(), "text"), "before");
  EXPECT_EQ(ValueOf(tree.Get(), "number"), "7");

  const void* null = nullptr;
  EXPECT_LT(tree->WriteValue("null", quon::Variant::Make<kind::Array + kind::Int32>(null), 0), 0);
  EXPECT_EQ(ValueOf(tree.Get(), "null"), "<none>");
}

TEST_F(StorageTreeTest, ReadsIntoARequestedKindOrFails) {
  auto tree = NewTree();
  ASSERT_EQ(tree->WriteValue("id", quon::Variant::Make<kind::String8>(quon::types::string8_t("42")), 0),
            quon::sOk);
  ASSERT_EQ(tree->WriteValue("word", quon::Variant::Make<kind::String8>(quon::types::string8_t("x")), 0),
            quon::sOk);

  quon::Variant number = quon::Variant::Make<kind::UInt32>(0);
  ASSERT_EQ(tree->ReadValue("id", number, 0), quon::sOk);
  EXPECT_EQ(*number.GetIf<kind::UInt32>(), 42u);

  quon::Variant narrow = quon::Variant::Make<kind::String8>(quon::types::string8_t());
  ASSERT_EQ(tree->ReadValue("id", narrow, 0), quon::sOk);
  EXPECT_EQ(std::string(narrow.GetIf<kind::String8>()->view()), "42");

  EXPECT_EQ(tree->ReadValue("word", number, 0), quon::errInvalidType);
  EXPECT_EQ(tree->ReadValue("absent", number, 0), quon::errNotFound);
}

TEST_F(StorageTreeTest, ReservedSlotAndCommitWithoutStream) {
  auto tree = NewTree();
  EXPECT_EQ(tree->ReservedSlot14(), quon::MakeResult(0x80000043));
  EXPECT_EQ(tree->Commit(), quon::sOk);
  void* object = nullptr;
  EXPECT_EQ(tree->QueryInterface(0xfcbede64, &object), quon::sOk);
  tree->Release();
  EXPECT_EQ(tree->QueryInterface(quon::IStorageFactory::IID, &object), quon::errInterfaceNotSupported);
}

TEST_F(StorageTreeTest, NodesComeFromTheLocatorsAllocatorAndAreFreed) {
  {
    auto tree = NewTree();
    quon::objptr_t<quon::IStorage> child;
    ASSERT_EQ(tree->OpenChild("a", child.Ref()), quon::sOk);
    EXPECT_GE(allocator.LiveBlocks(), 2);
  }
  const long servicesOnly = allocator.LiveBlocks();
  EXPECT_EQ(servicesOnly, 4);  // the registry, two factories and the serializer
}

}  // namespace
}  // namespace platform::settings::testing
