// The structure serializer: the tree shape it writes, the text forms it reads, the round trip through
// JSON text, and the error report of a bad value.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/app_core/settings/tests/sample_structures.h"
#include "platform/app_core/settings/tests/settings_fixture.h"
#include "quon/result/codes.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/updater.h"
#include "quon/storage/memory_io.h"

namespace platform::settings::testing {
namespace {

namespace kind = quon::variant_kind;
using quon::types::string16_t;

// Sends structures through the serializer into a storage tree and back, and compares what returns
// with what went in. The two sample builders fill members with values at the edges of their types.
// The fixture's helpers wrap, write and read a value or take it by way of JSON text, while
// TextTree builds trees by hand so that reading is checked apart from writing. The reader finds
// the type from the id stored in the root, so records must be registered before a read. A storage
// wrapper at the end narrows the calls the writer may use and makes its writes fail.
Sample FullSample() {
  Sample sample;
  sample.common.Enabled = true;
  sample.common.Note = string16_t(u"n\u00f6te");
  sample.HeuristicLevel = 2;
  sample.FirstAction = 3;
  // Below the 32-bit minimum of -2147483648, so a value cut to 32 bits on the way would compare
  // unequal.
  sample.Offset = -9000000000;
  // The inner quotes have to be escaped in the JSON text and unescaped again on reading.
  sample.Tag = quon::types::string8_t("tag \"quoted\"");
  sample.Title = string16_t(u"T\u00eftle \u20ac");
  // The largest 32-bit and 64-bit unsigned values. A double cannot hold the second one exactly, so
  // a detour through floating point would show.
  sample.limits = Limits{4294967295u, 18446744073709551615u};
  sample.ranges.push_back(Limits{1, 2});
  sample.ranges.push_back(Limits{3, 4});
  sample.ports.push_back(80);
  sample.ports.push_back(8080);
  sample.names.push_back(string16_t(u"first"));
  // An empty last item: a writer that dropped empty texts would return one name instead of two.
  sample.names.push_back(string16_t(u""));
  return sample;
}

// The second file is the first one with another name and period, so its remaining members repeat
// and a mix-up of the two entries shows in those two members.
updater::UpdateInfo SampleUpdate() {
  updater::UpdateInfo update;
  update.component = string16_t(u"bases");
  update.release_date = 1700000000;
  updater::FileInfo file;
  file.filename = string16_t(u"a.bin");
  file.path = string16_t(u"/var/\u00e9t\u00e9");
  file.status = -1;
  file.apply_reaction = string16_t(u"restart");
  // The two entries carry the opposite ends of the signed 64-bit range. The minimum has no
  // positive counterpart, which catches a parser that reads the digits first and negates
  // afterwards.
  file.apply_period = INT64_MIN;
  file.file_type = 7;
  file.fix_name = string16_t(u"fix");
  update.files.push_back(file);
  file.filename = string16_t(u"b.bin");
  file.apply_period = INT64_MAX;
  update.files.push_back(file);
  return update;
}

class StructSerializerTest : public SettingsServicesTest {
 protected:
  // Runs once before the first test of the suite. Limits is not listed because registering Sample
  // brings it in as the element type of its ranges, and the update structures are in the registry
  // from the start.
  static void SetUpTestSuite() {
    RegisterSerializableTypes({&SampleTypeInfo, &CommonTypeInfo, &TaggedTypeInfo});
  }

  // T must offer a static typeInfo: the holder carries that record along with the value, and the
  // serializer has nothing else to tell it which members to write.
  template <class T>
  quon::any_struct_t Holder(const T& value) {
    quon::any_struct_t holder;
    quon::any_struct_t::create(holder, &value, T::typeInfo, quon::abi_v1_allocator(&allocator));
    return holder;
  }

  // Returns void because a failing ASSERT leaves the function with a plain return. It ends only
  // this helper, so the calling test goes on after a failed write.
  template <class T>
  void Write(const T& value, quon::IStorage* target) {
    const quon::any_struct_t holder = Holder(value);
    ASSERT_EQ(serializer->WriteStruct(quon::MakeStructView(holder), target, 0, 0), quon::sOk);
  }

  // The structure's type comes from the tree, not from T. When the cast to T gives null, a default
  // T is returned instead of dereferencing it; a test that expects defaults therefore depends on
  // the checks made here.
  template <class T>
  T Read(quon::IStorage* source) {
    quon::any_struct_t out;
    quon::IObject* report = nullptr;
    EXPECT_EQ(serializer->ReadStruct(out, source, 0, &report), quon::sOk);
    // A successful read must leave the report alone; an object handed out here would also have no
    // owner to release it.
    EXPECT_EQ(report, nullptr);
    const T* value = quon::AnyPtrCast<T>(out);
    return value ? *value : T();
  }

  // structure -> JSON storage -> text -> storage opened from the text -> structure
  template <class T>
  T ThroughJson(const T& value, std::string* json = nullptr) {
    // Declared before the stream, which works on this string through its address, so that the
    // string is destroyed after it.
    quon::types::string8_t text;
    quon::objptr_t<quon::IIO> stream;
    EXPECT_EQ(quon::memory_io::CreateMemoryIO(&text, stream.Ref()), quon::sOk);
    quon::objptr_t<quon::IStorage> written;
    EXPECT_EQ(jsonFactory->CreateStorage(stream.Get(), 0, 0, written.Ref()), quon::sOk);
    Write(value, written.Get());
    EXPECT_EQ(written->Commit(), quon::sOk);
    // Taken after the commit, when the storage has been told to finish its output.
    if (json) *json = std::string(text.view());

    quon::objptr_t<quon::IStorage> opened;
    // Opened from the same stream but as a new storage, so the structure is rebuilt from the text
    // and not from nodes left in memory.
    EXPECT_EQ(jsonFactory->OpenTree(stream.Get(), 0, opened.Ref()), quon::sOk);
    return opened ? Read<T>(opened.Get()) : T();
  }

  // A tree as the settings tools build one: the root's type id and texts by reference.
  quon::objptr_t<quon::IStorage> TextTree(std::initializer_list<std::pair<const char*, const char*>> values) {
    // Keys are dotted paths from the root. Only the root receives a type id, so nested structures
    // built here have none and the reader must know their types from the member that holds them.
    auto tree = NewTree();
    const std::uint32_t type = Sample::SERID;
    // The Array kind passes the address of the value. The local is gone once this function
    // returns, so the storage has to copy the number during the call.
    EXPECT_EQ(tree->WriteValue("unique_id", quon::Variant::Make<kind::Array + kind::UInt32>(&type), 0),
              quon::sOk);
    for (const auto& [key, text] : values) {
      quon::IStorage* node = tree.Get();
      quon::objptr_t<quon::IStorage> held;
      std::string path = key;
      // Each turn opens the part before the first dot and cuts it off. For
      // "ranges.item_0000.Upper" it opens ranges, then item_0000, and leaves Upper as the value's
      // name; a key without a dot is written into the root.
      for (std::size_t dot; (dot = path.find('.')) != std::string::npos; path.erase(0, dot + 1)) {
        quon::objptr_t<quon::IStorage> next;
        EXPECT_EQ(node->OpenChild(path.substr(0, dot).c_str(), next.Ref()), quon::sOk);
        // Keeps the node referenced after next goes out of scope; node itself is only a plain
        // pointer.
        held = next;
        node = held.Get();
      }
      const quon::types::string8_t value(text);
      EXPECT_EQ(node->WriteValue(path.c_str(), quon::Variant::Make<kind::Array + kind::String8>(&value), 0),
                quon::sOk);
    }
    return tree;
  }
};

// The second comparison takes a structure with no member set, where a default must come back as
// the same default.
TEST_F(StructSerializerTest, UpdateInfoSurvivesTheRoundTripThroughJson) {
  const updater::UpdateInfo update = SampleUpdate();
  EXPECT_EQ(ThroughJson(update), update);
  EXPECT_EQ(ThroughJson(updater::UpdateInfo()), updater::UpdateInfo());
}

// The key unique_id belongs to the type id, so a member of that name is stored with the prefix
// nodisplay_. A member already called nodisplay_unique_id gains one more prefix, as it would
// otherwise land on the key just given to the first.
TEST_F(StructSerializerTest, MembersNamedLikeTheBookkeepingKeepTheTypeIdIntact) {
  Tagged tagged;
  tagged.unique_id = string16_t(u"0f9e2c4a-member");
  tagged.nodisplay_unique_id = 17;
  tagged.Name = string16_t(u"name");
  std::string json;
  EXPECT_EQ(ThroughJson(tagged, &json), tagged) << json;

  auto tree = NewTree();
  // Written a second time into a plain tree, because the round trip alone would also pass if both
  // directions agreed on some other naming.
  Write(tagged, tree.Get());
  EXPECT_EQ(ValueOf(tree.Get(), "unique_id"), std::to_string(Tagged::SERID));
  EXPECT_EQ(ValueOf(tree.Get(), "nodisplay_unique_id"), "0f9e2c4a-member");
  EXPECT_EQ(ValueOf(tree.Get(), "nodisplay_nodisplay_unique_id"), "17");
  EXPECT_EQ(ValueOf(tree.Get(), "Name"), "name");
}

TEST_F(StructSerializerTest, EveryMemberKindSurvivesTheRoundTripThroughJson) {
  const Sample sample = FullSample();
  std::string json;
  EXPECT_EQ(ThroughJson(sample, &json), sample);
  // Booleans are JSON booleans and sequences arrays, as the JSON settings writer expects.
  EXPECT_NE(json.find("\"Enabled\" : true"), std::string::npos) << json;
  EXPECT_NE(json.find("\"ports\" :"), std::string::npos) << json;
  EXPECT_NE(json.find("8080"), std::string::npos) << json;
  // The tree names its items item_0000 and so on, but the elements of a JSON array have no names,
  // so none may reach the text.
  EXPECT_EQ(json.find("item_"), std::string::npos) << json;
}

TEST_F(StructSerializerTest, WritesTheSettingsTreeShape) {
  auto tree = NewTree();
  Write(FullSample(), tree.Get());

  EXPECT_EQ(ValueOf(tree.Get(), "unique_id"), std::to_string(Sample::SERID));
  EXPECT_EQ(ValueOf(tree.Get(), "Enabled"), "Yes");  // members of the base sit in the node itself
  // U+00F6 in UTF-8: 0xC0 | 3 gives C3 and 0x80 | 0x36 gives B6.
  EXPECT_EQ(ValueOf(tree.Get(), "Note"), "n\xc3\xb6te");
  EXPECT_EQ(ValueOf(tree.Get(), "Offset"), "-9000000000");
  // The base leaves no value under its own member name, since its members were merged into this
  // node.
  EXPECT_EQ(ValueOf(tree.Get(), "common"), "<none>");

  auto limits = Child(tree.Get(), "limits");
  EXPECT_EQ(ValueOf(limits.Get(), "unique_id"), std::to_string(Limits::SERID));
  EXPECT_EQ(ValueOf(limits.Get(), "Upper"), "18446744073709551615");

  auto ranges = Child(tree.Get(), "ranges");
  // The kind already in the variant states what the reader wants, here a number. A sequence's
  // unique_id exists but is empty, so that request fails while the text request below yields an
  // empty string.
  quon::Variant id = quon::Variant::Make<kind::UInt32>(1);
  EXPECT_EQ(ranges->ReadValue("unique_id", id, 0), quon::errInvalidType);  // the empty kind, not a number
  EXPECT_EQ(ValueOf(ranges.Get(), "unique_id"), "");
  // Item names count from zero with four digits, so item_0001 is the second range, the one holding
  // 3 and 4.
  auto second = Child(ranges.Get(), "item_0001");
  EXPECT_EQ(ValueOf(second.Get(), "unique_id"), std::to_string(Limits::SERID));
  EXPECT_EQ(ValueOf(second.Get(), "Lower"), "3");

  auto ports = Child(tree.Get(), "ports");
  EXPECT_EQ(ValueOf(ports.Get(), "item_0000"), "80");
  EXPECT_EQ(ValueOf(ports.Get(), "item_0001"), "8080");
  EXPECT_EQ(ValueOf(Child(tree.Get(), "names").Get(), "item_0001"), "");
}

// Each row sets one value as text and tests the member it should reach. Names and yes/no words
// match in any letter case, and a member with named values also takes a plain number, even one
// with a sign such as -3 or +4.
TEST_F(StructSerializerTest, ReadsEveryTextFormTheSystemWrites) {
  const struct {
    const char* key;
    const char* text;
    bool (*holds)(const Sample&);
  } cases[] = {
      {"Enabled", "Yes", [](const Sample& s) { return s.common.Enabled; }},
      {"Enabled", "TRUE", [](const Sample& s) { return s.common.Enabled; }},
      {"Enabled", "1", [](const Sample& s) { return s.common.Enabled; }},
      {"Enabled", "no", [](const Sample& s) { return !s.common.Enabled; }},
      {"Enabled", "false", [](const Sample& s) { return !s.common.Enabled; }},
      {"Enabled", "0", [](const Sample& s) { return !s.common.Enabled; }},
      {"HeuristicLevel", "Deep", [](const Sample& s) { return s.HeuristicLevel == 2; }},
      {"HeuristicLevel", "deep", [](const Sample& s) { return s.HeuristicLevel == 2; }},
      {"HeuristicLevel", "-3", [](const Sample& s) { return s.HeuristicLevel == -3; }},
      {"FirstAction", "Remove", [](const Sample& s) { return s.FirstAction == 1; }},
      {"FirstAction", "+4", [](const Sample& s) { return s.FirstAction == 4; }},
      {"Offset", "-9223372036854775808", [](const Sample& s) { return s.Offset == INT64_MIN; }},
      {"Tag", "", [](const Sample& s) { return s.Tag.empty(); }},
      {"Title", "caf\xc3\xa9", [](const Sample& s) { return s.Title == string16_t(u"caf\u00e9"); }},
      {"limits.Upper", "18446744073709551615", [](const Sample& s) { return s.limits.Upper == UINT64_MAX; }},
      {"ports.item_0000", "443", [](const Sample& s) { return s.ports.size() == 1 && s.ports[0] == 443; }},
      {"ranges.item_0000.Lower", "9",
       [](const Sample& s) {
         // Only Lower was in the tree, so Upper must still have its default.
         return s.ranges.size() == 1 && s.ranges[0].Lower == 9 && s.ranges[0].Upper == 0;
       }},
  };
  for (const auto& entry : cases) {
    // A new tree for each row, so that no row can pass on a value left by an earlier one.
    auto tree = TextTree({{entry.key, entry.text}});
    EXPECT_TRUE(entry.holds(Read<Sample>(tree.Get()))) << entry.key << "=" << entry.text;
  }
}

// Covers an unknown name in the root, one in a nested node and one with the nodisplay_ prefix. The
// second also creates a limits node without any known member, which must still read as a default
// Limits.
TEST_F(StructSerializerTest, MissingValuesKeepTheirDefaultsAndUnknownNamesAreIgnored) {
  auto tree = TextTree({{"Unknown", "x"}, {"limits.Other", "y"}, {"nodisplay_hidden", "z"}});
  EXPECT_EQ(Read<Sample>(tree.Get()), Sample());
}

// Items are created as 2, 0, 1 and must come back in that order: the number in an item's name does
// not sort it.
TEST_F(StructSerializerTest, SequenceItemsAreReadInTheNodesOrder) {
  auto tree = TextTree({{"ports.item_0002", "2"}, {"ports.item_0000", "0"}, {"ports.item_0001", "1"}});
  auto ports = Child(tree.Get(), "ports");
  // The same empty mark the writer leaves on a sequence node. It must not be taken for an item, so
  // the size below stays at 3.
  ASSERT_EQ(ports->WriteValue("unique_id", quon::Variant(), 0), quon::sOk);
  const Sample sample = Read<Sample>(tree.Get());
  ASSERT_EQ(sample.ports.size(), 3u);
  EXPECT_EQ(sample.ports[0], 2u);
  EXPECT_EQ(sample.ports[2], 1u);
}

TEST_F(StructSerializerTest, ReportsThePathAndNameOfABadValue) {
  // The path leads to the node and the name to the value in it; a path is empty for the root. The
  // number 2147483648 is one above the signed 32-bit maximum and 4294967296 one above the unsigned
  // one. FirstAction refuses -1 because it takes no negative number.
  const struct {
    const char* key;
    const char* text;
    const char* path;
    const char* name;
  } cases[] = {
      {"Enabled", "maybe", "", "Enabled"},
      {"HeuristicLevel", "Deeper", "", "HeuristicLevel"},
      {"FirstAction", "-1", "", "FirstAction"},
      {"HeuristicLevel", "2147483648", "", "HeuristicLevel"},
      {"limits.Lower", "4294967296", "limits", "Lower"},
      {"ranges.item_0000.Upper", "ten", "ranges.item_0000", "Upper"},
      {"ports.item_0000", "http", "ports", "item_0000"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.key);
    auto tree = TextTree({{entry.key, entry.text}});
    quon::any_struct_t out;
    quon::IObject* report = nullptr;
    EXPECT_LT(serializer->ReadStruct(out, tree.Get(), 0, &report), 0);
    // A failed read hands out no half-filled structure.
    EXPECT_EQ(out.object(), nullptr);
    ASSERT_NE(report, nullptr);
    // Takes over the reference the serializer handed out, before any later ASSERT can leave the
    // test early. The raw pointer stays usable below because this object holds it.
    const auto released = quon::objptr_t<quon::IObject>::Attach(report);
    const auto info = As<quon::ISerializationErrorInfo>(report);

    quon::types::string8_t path, name;
    ASSERT_EQ(info->GetLocation(path, name), quon::sOk);
    EXPECT_EQ(std::string(path.view()), entry.path);
    EXPECT_EQ(std::string(name.view()), entry.name);
    quon::objptr_t<quon::IStorage> node;
    ASSERT_EQ(info->GetNode(node.Ref()), quon::sOk);
    // The reported node still contains the refused text, so a caller can show it to the user.
    EXPECT_EQ(ValueOf(node.Get(), entry.name), entry.text);
  }
}

TEST_F(StructSerializerTest, ARootWithoutAKnownTypeFailsWithoutReport) {
  auto untyped = NewTree();
  auto unknown = NewTree();
  ASSERT_EQ(unknown->WriteValue("unique_id", quon::Variant::Make<kind::UInt32>(0x0BADBAD0), 0), quon::sOk);
  for (quon::IStorage* tree : {untyped.Get(), unknown.Get()}) {
    quon::any_struct_t out;
    // A non-null start value that is never dereferenced: the null expected below can only come
    // from the serializer writing it.
    quon::IObject* report = reinterpret_cast<quon::IObject*>(&out);
    EXPECT_LT(serializer->ReadStruct(out, tree, 0, &report), 0);
    EXPECT_EQ(report, nullptr);
    EXPECT_EQ(out.object(), nullptr);
  }
}

// Refuses every slot but OpenChild and WriteValue, as the JSON settings writer's storage filter does.
class OpenAndWriteOnly : public quon::IStorage {
 public:
  // With the default result writes go through to the inner storage; with a failure code every
  // WriteValue returns that code instead.
  explicit OpenAndWriteOnly(quon::objptr_t<quon::IStorage> inner, result_t writeFailure = quon::sOk)
      : inner_(std::move(inner)), writeFailure_(writeFailure) {}

  std::uint32_t AddRef() override { return ++references_; }
  // The count is copied before the delete because the member may not be read afterwards.
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  // Refuses every interface, so the writer cannot get at the refused calls by asking for another
  // one.
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  // The child is wrapped as well, with the same failure code; otherwise the limits would end at
  // the root and nested nodes would accept every call.
  result_t OpenChild(const char* name, quon::IStorage** child) override {
    quon::objptr_t<quon::IStorage> inner;
    const result_t result = inner_->OpenChild(name, inner.Ref());
    if (QUON_FAILED(result)) return result;
    *child = new OpenAndWriteOnly(std::move(inner), writeFailure_);
    (*child)->AddRef();
    return quon::sOk;
  }
  // In the failing case the inner storage never sees the value.
  result_t WriteValue(const char* name, const quon::Variant& value, std::uint32_t flags) override {
    return QUON_FAILED(writeFailure_) ? writeFailure_ : inner_->WriteValue(name, value, flags);
  }
  result_t RemoveChild(const char*) override { return quon::errNotSupported; }
  result_t FindChild(const char*, quon::IStorage**) override { return quon::errNotSupported; }
  result_t GetName(char*, std::uint32_t*) override { return quon::errNotSupported; }
  result_t GetChildCount(std::uint32_t*) override { return quon::errNotSupported; }
  result_t GetChildName(std::uint32_t, char*, std::uint32_t*) override { return quon::errNotSupported; }
  result_t GetChild(std::uint32_t, quon::IStorage**) override { return quon::errNotSupported; }
  result_t GetValueCount(std::uint32_t*) override { return quon::errNotSupported; }
  result_t GetValueName(std::uint32_t, char*, std::uint32_t*) override { return quon::errNotSupported; }
  result_t ReadValue(const char*, quon::Variant&, std::uint32_t) override { return quon::errNotSupported; }
  result_t ReservedSlot14() override { return quon::errNotSupported; }
  result_t Commit() override { return inner_->Commit(); }

 private:
  // Private, so the object can be ended only through Release and cannot be placed on the stack.
  virtual ~OpenAndWriteOnly() = default;
  // Starts at zero, which is why OpenChild adds the caller's reference itself after creating a
  // child.
  std::atomic<std::uint32_t> references_{0};
  quon::objptr_t<quon::IStorage> inner_;
  const result_t writeFailure_;
};

TEST_F(StructSerializerTest, WritesThroughOpenChildAndWriteValueAlone) {
  auto tree = NewTree();
  quon::objptr_t<quon::IStorage> filter(new OpenAndWriteOnly(tree));
  const Sample sample = FullSample();
  Write(sample, filter.Get());
  // Read from the tree beneath, since the wrapper refuses all reading calls.
  EXPECT_EQ(Read<Sample>(tree.Get()), sample);
}

TEST_F(StructSerializerTest, AStorageFailureEndsTheWriteWithItsResult) {
  quon::objptr_t<quon::IStorage> full(new OpenAndWriteOnly(NewTree(), quon::errOutOfSpace));
  const quon::any_struct_t holder = Holder(FullSample());
  // The storage's own code must arrive unchanged, not replaced by a general failure.
  EXPECT_EQ(serializer->WriteStruct(quon::MakeStructView(holder), full.Get(), 0, 0), quon::errOutOfSpace);
  quon::StructView empty = quon::MakeStructView(holder);
  // The storage still fails every write, so errInvalidArgument instead of errOutOfSpace shows that
  // the null object is refused before anything is written.
  empty.object = nullptr;
  EXPECT_EQ(serializer->WriteStruct(empty, full.Get(), 0, 0), quon::errInvalidArgument);
}

TEST_F(StructSerializerTest, ReadStructuresAreHeldInTheLocatorsAllocator) {
  auto tree = NewTree();
  Write(FullSample(), tree.Get());
  quon::any_struct_t out;
  // A null report pointer is allowed when the caller does not want the error details.
  ASSERT_EQ(serializer->ReadStruct(out, tree.Get(), 0, nullptr), quon::sOk);
  EXPECT_EQ(out.allocator().Get(), &allocator);
  // The object's memory must come from the same allocator the holder names, as that is the one it
  // will be returned to.
  EXPECT_TRUE(allocator.Owns(out.object()));
  EXPECT_EQ(out.type(), &SampleTypeInfo);
}

}  // namespace
}  // namespace platform::settings::testing
