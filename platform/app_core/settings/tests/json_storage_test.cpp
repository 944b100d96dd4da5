// The JSON storage and the storage factory over streams: Commit writes JSON text, OpenTree reads it.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>

#include "platform/app_core/settings/tests/settings_fixture.h"
#include "quon/result/codes.h"
#include "quon/storage/memory_io.h"

namespace platform::settings::testing {
namespace {

namespace kind = quon::variant_kind;

Json::Value Parse(const quon::types::string8_t& text) {
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value json;
  std::string errors;
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &json, &errors)) << errors;
  return json;
}

class JsonStorageTest : public SettingsServicesTest {
 protected:
  void SetUp() override { ASSERT_EQ(quon::memory_io::CreateMemoryIO(&text, stream.Ref()), quon::sOk); }

  quon::objptr_t<quon::IStorage> Open() {
    quon::objptr_t<quon::IStorage> tree;
    EXPECT_EQ(jsonFactory->OpenTree(stream.Get(), 0, tree.Ref()), quon::sOk);
    return tree;
  }

  // A structure node, a sequence of values and a sequence of structures.
  void FillSample(quon::IStorage* root) {
    ASSERT_EQ(root->WriteValue("unique_id", quon::Variant::Make<kind::UInt32>(7), 0), quon::sOk);
    ASSERT_EQ(root->WriteValue("Enabled", quon::Variant::Make<kind::Bool>(true), 0), quon::sOk);
    ASSERT_EQ(root->WriteValue("Level", quon::Variant::Make<kind::Int32>(-2), 0), quon::sOk);
    ASSERT_EQ(
        root->WriteValue("Name", quon::Variant::Make<kind::String16>(quon::types::string16_t(u"\u00e9")), 0),
        quon::sOk);
    ASSERT_EQ(root->WriteValue("Nothing", quon::Variant(), 0), quon::sOk);
    quon::objptr_t<quon::IStorage> ports, hosts, host;
    ASSERT_EQ(root->OpenChild("Ports", ports.Ref()), quon::sOk);
    ASSERT_EQ(ports->WriteValue("unique_id", quon::Variant(), 0), quon::sOk);
    ASSERT_EQ(ports->WriteValue("item_0000", quon::Variant::Make<kind::UInt64>(80), 0), quon::sOk);
    ASSERT_EQ(ports->WriteValue("item_0001", quon::Variant::Make<kind::UInt64>(443), 0), quon::sOk);
    ASSERT_EQ(root->OpenChild("Hosts", hosts.Ref()), quon::sOk);
    ASSERT_EQ(hosts->WriteValue("unique_id", quon::Variant(), 0), quon::sOk);
    ASSERT_EQ(hosts->OpenChild("item_0000", host.Ref()), quon::sOk);
    ASSERT_EQ(
        host->WriteValue("Address", quon::Variant::Make<kind::String8>(quon::types::string8_t("::1")), 0),
        quon::sOk);
    quon::objptr_t<quon::IStorage> empty;
    ASSERT_EQ(root->OpenChild("Empty", empty.Ref()), quon::sOk);
    ASSERT_EQ(empty->WriteValue("unique_id", quon::Variant(), 0), quon::sOk);
  }

  quon::types::string8_t text;
  quon::objptr_t<quon::IIO> stream;
};

TEST_F(JsonStorageTest, CommitWritesObjectsArraysAndTypedValues) {
  quon::objptr_t<quon::IStorage> root;
  ASSERT_EQ(jsonFactory->CreateStorage(stream.Get(), 0, 0, root.Ref()), quon::sOk);
  FillSample(root.Get());
  EXPECT_TRUE(text.empty());
  ASSERT_EQ(root->Commit(), quon::sOk);

  const Json::Value json = Parse(text);
  ASSERT_TRUE(json.isObject());
  EXPECT_EQ(json["unique_id"].asUInt(), 7u);
  EXPECT_EQ(json["Enabled"], Json::Value(true));
  EXPECT_EQ(json["Level"].asInt(), -2);
  EXPECT_EQ(json["Name"], Json::Value("\xc3\xa9"));
  EXPECT_TRUE(json["Nothing"].isNull());
  ASSERT_TRUE(json["Ports"].isArray());
  EXPECT_EQ(json["Ports"][1].asUInt(), 443u);
  ASSERT_TRUE(json["Hosts"].isArray());
  EXPECT_EQ(json["Hosts"][0]["Address"], Json::Value("::1"));
  EXPECT_TRUE(json["Empty"].isArray());
  EXPECT_EQ(json["Empty"].size(), 0u);
}

TEST_F(JsonStorageTest, ASecondCommitReplacesTheText) {
  quon::objptr_t<quon::IStorage> root;
  ASSERT_EQ(jsonFactory->CreateStorage(stream.Get(), 0, 0, root.Ref()), quon::sOk);
  ASSERT_EQ(root->WriteValue(
                "Long", quon::Variant::Make<kind::String8>(quon::types::string8_t(std::string(500, 'x'))), 0),
            quon::sOk);
  ASSERT_EQ(root->Commit(), quon::sOk);
  ASSERT_EQ(root->RemoveChild("none"), quon::errNotFound);
  ASSERT_EQ(root->WriteValue("Long", quon::Variant::Make<kind::Int32>(1), 0), quon::sOk);
  ASSERT_EQ(root->Commit(), quon::sOk);
  EXPECT_EQ(Parse(text), Parse(quon::types::string8_t("{\"Long\": 1}")));
}

TEST_F(JsonStorageTest, OpenTreeReadsBackWhatCommitWrote) {
  quon::objptr_t<quon::IStorage> written;
  ASSERT_EQ(jsonFactory->CreateStorage(stream.Get(), 0, 0, written.Ref()), quon::sOk);
  FillSample(written.Get());
  ASSERT_EQ(written->Commit(), quon::sOk);

  auto root = Open();
  ASSERT_TRUE(root);
  EXPECT_EQ(NodeName(root.Get()), "root");
  EXPECT_EQ(ValueOf(root.Get(), "unique_id"), "7");
  EXPECT_EQ(ValueOf(root.Get(), "Enabled"), "Yes");
  EXPECT_EQ(ValueOf(root.Get(), "Level"), "-2");
  EXPECT_EQ(ValueOf(root.Get(), "Name"), "\xc3\xa9");
  EXPECT_EQ(ValueOf(root.Get(), "Nothing"), "");
  auto ports = Child(root.Get(), "Ports");
  EXPECT_EQ(ValueOf(ports.Get(), "item_0001"), "443");
  quon::Variant id = quon::Variant::Make<kind::UInt32>(0);
  EXPECT_EQ(ports->ReadValue("unique_id", id, 0), quon::errInvalidType);  // the empty kind: a sequence
  EXPECT_EQ(ValueOf(Child(Child(root.Get(), "Hosts").Get(), "item_0000").Get(), "Address"), "::1");

  // Reopened trees commit into the same stream.
  ASSERT_EQ(root->WriteValue("Level", quon::Variant::Make<kind::Int32>(5), 0), quon::sOk);
  ASSERT_EQ(root->Commit(), quon::sOk);
  EXPECT_EQ(Parse(text)["Level"].asInt(), 5);
}

TEST_F(JsonStorageTest, OpenTreeRefusesWhatIsNotAJsonObject) {
  for (const char* content : {"", "{", "[1, 2]", "\"text\"", "{\"a\": 1} trailing"}) {
    text = quon::types::string8_t(content);
    quon::objptr_t<quon::IStorage> tree;
    EXPECT_EQ(jsonFactory->OpenTree(stream.Get(), 0, tree.Ref()), quon::errSyntaxError) << content;
    EXPECT_FALSE(tree);
  }
  quon::objptr_t<quon::IStorage> tree;
  EXPECT_EQ(jsonFactory->OpenTree(nullptr, 0, tree.Ref()), quon::errInvalidArgument);
}

TEST_F(JsonStorageTest, StorageFactoryTreesOverAStreamCommitAndOpenTheSameWay) {
  quon::objptr_t<quon::IStorage> written;
  ASSERT_EQ(factory->CreateTree(stream.Get(), "root", written.Ref()), quon::sOk);
  ASSERT_EQ(written->WriteValue("Answer", quon::Variant::Make<kind::Int64>(42), 0), quon::sOk);
  ASSERT_EQ(written->Commit(), quon::sOk);

  quon::objptr_t<quon::IStorage> opened;
  ASSERT_EQ(factory->OpenTree(stream.Get(), 0, opened.Ref()), quon::sOk);
  EXPECT_EQ(ValueOf(opened.Get(), "Answer"), "42");
}

}  // namespace
}  // namespace platform::settings::testing
