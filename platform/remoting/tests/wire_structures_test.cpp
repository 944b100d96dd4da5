// Structures on the wire from their type-information records: every member kind, and the records or
// lookups a structure cannot travel without.
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/remoting/wire_structures.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_lookup.h"
#include "quon/storage/field_codes.h"
#include "test_support/fake_service_locator.h"

namespace remoting {
namespace {

using quon::types::string16_t;
using quon::types::string8_t;
template <class T>
using Vector = quon::types::vector_t<T, quon::abi_v1_allocator>;

struct Switches {
  static constexpr quon::types::serid_t SERID = 0x7e5a0001;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Switches&, const Switches&) = default;

  bool enabled = false;
  string16_t note;
};

struct Range {
  static constexpr quon::types::serid_t SERID = 0x7e5a0002;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Range&, const Range&) = default;

  std::uint32_t lower = 0;
  std::uint64_t upper = 0;
};

// `switches` is described as a base structure, `limits` as a nested one.
struct Profile {
  static constexpr quon::types::serid_t SERID = 0x7e5a0003;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const Profile&, const Profile&) = default;

  Switches switches;
  std::int32_t level = 0;
  std::uint32_t action = 0;
  std::int64_t offset = 0;
  string8_t tag;
  string16_t title;
  Range limits;
  Vector<Range> ranges;
  Vector<std::uint32_t> ports;
  Vector<string16_t> names;
  Vector<bool> marks;
};

template <class Member>
constexpr quon::SerFieldInfo Field(std::uint32_t type, const char* name, std::uint32_t flags,
                                   std::size_t offset, const quon::SerVectorHelper* helper = nullptr) {
  return {type,  name, flags, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(sizeof(Member)),
          helper};
}

constexpr quon::SerObjDescriptorImpl<Switches> kSwitchesDescriptor{};
constexpr quon::SerObjDescriptorImpl<Range> kRangeDescriptor{};
constexpr quon::SerObjDescriptorImpl<Profile> kProfileDescriptor{};
constexpr quon::SerVectorHelperImpl<Vector<Range>> kRangesHelper{};
constexpr quon::SerSimpleVectorHelper<std::uint32_t> kPortsHelper{};
constexpr quon::SerSimpleVectorHelper<string16_t> kNamesHelper{};
constexpr quon::SerSimpleVectorHelper<bool> kMarksHelper{};

constexpr quon::SerFieldInfo kSwitchesFields[] = {
    Field<bool>(quon::kSerTypeBool, "enabled", 0, offsetof(Switches, enabled)),
    Field<string16_t>(quon::kSerTypeString16, "note", 0, offsetof(Switches, note)),
    quon::kSerFieldTableEnd,
};
constexpr quon::SerFieldInfo kRangeFields[] = {
    Field<std::uint32_t>(quon::kSerTypeUInt32, "lower", 0, offsetof(Range, lower)),
    Field<std::uint64_t>(quon::kSerTypeUInt64, "upper", 0, offsetof(Range, upper)),
    quon::kSerFieldTableEnd,
};
constexpr quon::SerFieldInfo kProfileFields[] = {
    Field<Switches>(Switches::SERID, "switches", quon::kSerFieldBase, offsetof(Profile, switches)),
    Field<std::int32_t>(quon::kSerTypeInt32, "level", 0, offsetof(Profile, level)),
    Field<std::uint32_t>(quon::kSerTypeUInt32, "action", 0, offsetof(Profile, action)),
    Field<std::int64_t>(quon::kSerTypeInt64, "offset", 0, offsetof(Profile, offset)),
    Field<string8_t>(quon::kSerTypeString8, "tag", 0, offsetof(Profile, tag)),
    Field<string16_t>(quon::kSerTypeString16, "title", 0, offsetof(Profile, title)),
    Field<Range>(Range::SERID, "limits", quon::kSerFieldStruct, offsetof(Profile, limits)),
    Field<Vector<Range>>(Range::SERID, "ranges", quon::kSerFieldStructVector, offsetof(Profile, ranges),
                         &kRangesHelper),
    Field<Vector<std::uint32_t>>(quon::kSerTypeUInt32, "ports", quon::kSerFieldSimpleVector,
                                 offsetof(Profile, ports), &kPortsHelper),
    Field<Vector<string16_t>>(quon::kSerTypeString16, "names", quon::kSerFieldSimpleVector,
                              offsetof(Profile, names), &kNamesHelper),
    Field<Vector<bool>>(quon::kSerTypeBool, "marks", quon::kSerFieldSimpleVector, offsetof(Profile, marks),
                        &kMarksHelper),
    quon::kSerFieldTableEnd,
};

constexpr quon::SerObjTypeInfo kSwitchesInfo{Switches::SERID, "Switches", sizeof(Switches), kSwitchesFields,
                                             &kSwitchesDescriptor};
constexpr quon::SerObjTypeInfo kRangeInfo{Range::SERID, "Range", sizeof(Range), kRangeFields,
                                          &kRangeDescriptor};
constexpr quon::SerObjTypeInfo kProfileInfo{Profile::SERID, "Profile", sizeof(Profile), kProfileFields,
                                            &kProfileDescriptor};

const quon::SerObjTypeInfo* const Switches::typeInfo = &kSwitchesInfo;
const quon::SerObjTypeInfo* const Range::typeInfo = &kRangeInfo;
const quon::SerObjTypeInfo* const Profile::typeInfo = &kProfileInfo;

class TypeLookup final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::ITypeInfoLookup> {
 public:
  result_t GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override {
    for (const quon::SerObjTypeInfo* known : {&kSwitchesInfo, &kRangeInfo, &kProfileInfo})
      if (known->serid == type) {
        *info = known;
        return quon::sOk;
      }
    return quon::errNotFound;
  }
};

// Only type lookups: these structures hold no objects.
class TypesOnly final : public ObjectMarshaller {
 public:
  explicit TypesOnly(quon::IServiceLocator* locator) : locator_(locator) {}
  void WriteObject(WireWriter&, quon::IObject*, quon::iid_t) override { throw WireError("no objects here"); }
  void* ReadObject(WireReader&, quon::iid_t) override { throw WireError("no objects here"); }
  quon::IServiceLocator* TypeLocator() override { return locator_; }

 private:
  quon::IServiceLocator* locator_;
};

class WireStructuresTest : public ::testing::Test {
 protected:
  WireStructuresTest() {
    lookup_.AddRef();
    locator_.Register<quon::ITypeInfoLookup>(&lookup_);
  }

  std::vector<std::uint8_t> Encode(const Profile& value) {
    WireWriter writer(&types_);
    WriteValue(writer, value);
    return {writer.Buffer().begin() + kFrameHeaderSize, writer.Buffer().end()};
  }
  Profile Decode(const std::vector<std::uint8_t>& bytes, Profile into = {}) {
    WireReader reader(bytes.data(), bytes.size(), &types_);
    ReadValue(reader, into);
    EXPECT_EQ(reader.Remaining(), 0u);
    return into;
  }

  static Profile Filled() {
    Profile value;
    value.switches.enabled = true;
    value.switches.note = u"n\u00f6te";
    value.level = -7;
    value.action = 0xFFFFFFF0u;
    value.offset = -(1ll << 40);
    value.tag = "tag";
    value.title = u"t\u4e2ditle";
    value.limits = Range{3, 1ull << 50};
    value.ranges.push_back(Range{1, 2});
    value.ranges.push_back(Range{0xFFFFFFFFu, UINT64_MAX});
    value.ports.push_back(22);
    value.ports.push_back(443);
    value.names.push_back(u"first");
    value.names.push_back(u"");
    value.marks.push_back(true);
    value.marks.push_back(false);
    return value;
  }

  TypeLookup lookup_;
  test_support::FakeServiceLocator locator_;
  TypesOnly types_{&locator_};
};

TEST_F(WireStructuresTest, EveryMemberKindRoundTrips) {
  const Profile sent = Filled();
  EXPECT_EQ(Decode(Encode(sent)), sent);
  // Vectors are replaced, not appended to; empty values stay empty.
  EXPECT_EQ(Decode(Encode(Profile{}), Filled()), Profile{});
}

TEST_F(WireStructuresTest, BaseMembersTravelAsTheStructuresOwn) {
  Profile value;
  value.switches.enabled = true;
  value.level = 0x01020304;
  const std::vector<std::uint8_t> bytes = Encode(value);
  // No count or type id before the base's members: its flag, its empty note, then `level`.
  ASSERT_GE(bytes.size(), 9u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 9),
            (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0x04, 0x03, 0x02, 0x01}));
}

TEST_F(WireStructuresTest, NestedRecordsNeedATypeLookup) {
  WireWriter writer;  // no marshaller, so no lookup
  EXPECT_THROW(WriteValue(writer, Filled()), WireError);

  // A lookup that does not know the nested type fails the structure too.
  test_support::FakeServiceLocator empty;
  TypesOnly unknown(&empty);
  WireWriter lookingUp(&unknown);
  EXPECT_ANY_THROW(WriteValue(lookingUp, Filled()));
}

TEST_F(WireStructuresTest, RefusesRecordsThatDoNotMatchTheirMembers) {
  Profile value = Filled();
  struct Case {
    const char* name;
    quon::SerFieldInfo field;
  };
  const Case cases[] = {
      {"element size other than the type code's",
       Field<Vector<std::uint32_t>>(quon::kSerTypeUInt64, "ports", quon::kSerFieldSimpleVector,
                                    offsetof(Profile, ports), &kPortsHelper)},
      {"element type code that cannot travel",
       Field<Vector<std::uint32_t>>(0x7F, "ports", quon::kSerFieldSimpleVector, offsetof(Profile, ports),
                                    &kPortsHelper)},
      {"simple vector asked for element records",
       Field<Vector<std::uint32_t>>(Range::SERID, "ports", quon::kSerFieldStructVector,
                                    offsetof(Profile, ports), &kPortsHelper)},
      {"sequence without helper",
       Field<Vector<std::uint32_t>>(quon::kSerTypeUInt32, "ports", quon::kSerFieldSimpleVector,
                                    offsetof(Profile, ports))},
      {"nested member of another size than its record",
       Field<Switches>(Range::SERID, "limits", quon::kSerFieldStruct, offsetof(Profile, limits))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quon::SerFieldInfo fields[] = {c.field, quon::kSerFieldTableEnd};
    const quon::SerObjTypeInfo record{0x7e5a00ff, "Broken", sizeof(Profile), fields, &kProfileDescriptor};
    WireWriter writer(&types_);
    EXPECT_THROW(WriteStructure(writer, &value, record), WireError);
    const std::vector<std::uint8_t> bytes(64, 0);
    WireReader reader(bytes.data(), bytes.size(), &types_);
    EXPECT_THROW(ReadStructure(reader, &value, record), WireError);
  }
}

TEST(SimpleVectorHelperTest, HasNoElementRecord) {
  const quon::SerObjTypeInfo* info = &kRangeInfo;
  EXPECT_EQ(kPortsHelper.GetItemDescriptor(&info), quon::errNotFound);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(kRangesHelper.GetItemDescriptor(&info), quon::sOk);
  EXPECT_EQ(info, &kRangeInfo);
}

}  // namespace
}  // namespace remoting
