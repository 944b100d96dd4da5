// Variants: copies, assignments, moves and releases by kind, with counted objects and allocators.
#include "quon/serialization/variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "quon/serialization/tests/fixtures.h"
#include "quon/serialization/updater.h"
#include "test_support/counting_allocator.h"

namespace {

using quon::Variant;
using serialization_test::Handle;
using serialization_test::HeapText;
using serialization_test::SampleUpdate;
using test_support::CountingAllocator;
namespace kind = quon::variant_kind;

class VariantTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(allocator_.LiveBlocks(), 0);
    EXPECT_EQ(allocator_.References(), 0);
    EXPECT_EQ(object_.References(), 0);
  }

  quon::any_struct_t Holder() {
    quon::any_struct_t holder;
    const updater::UpdateInfo update = SampleUpdate(allocator_);
    quon::any_struct_t::create(holder, &update, updater::UpdateInfo::typeInfo, Handle(allocator_));
    return holder;
  }

  quon::VariantBytes Bytes(std::initializer_list<std::uint8_t> bytes) {
    return quon::VariantBytes(bytes.begin(), bytes.size(), Handle(allocator_));
  }

  CountingAllocator allocator_;
  CountingAllocator object_;  // any counted framework object will do for kind 13
};

TEST_F(VariantTest, NumbersCopyByValue) {
  const Variant cases[] = {
      Variant::Make<kind::Bool>(true),
      Variant::Make<kind::Int8>(-8),
      Variant::Make<kind::Int16>(-16000),
      Variant::Make<kind::Int32>(-32),
      Variant::Make<kind::Int64>(-0x123456789),
      Variant::Make<kind::UInt64>(0xFEDCBA9876543210),
      Variant::Make<kind::DateTime>(datetime_t{132000000000000000}),
      Variant::Make<kind::Oword>(quon::VariantOword{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
  };
  for (const Variant& source : cases) {
    SCOPED_TRACE(source.Kind());
    const Variant copy(source);
    EXPECT_EQ(copy.Kind(), source.Kind());
  }
  EXPECT_EQ(*Variant(cases[4]).GetIf<kind::Int64>(), -0x123456789);
  EXPECT_EQ(Variant(cases[6]).GetIf<kind::DateTime>()->count, 132000000000000000);
  EXPECT_EQ((*Variant(cases[7]).GetIf<kind::Oword>())[15], 16);
  EXPECT_EQ(Variant(cases[4]).GetIf<kind::Int32>(), nullptr);
}

TEST_F(VariantTest, StringCopiesShareTheAllocatorButNotTheCharacters) {
  Variant narrow =
      Variant::Make<kind::String8>(string8_t("a text long enough for a block", Handle(allocator_)));
  Variant wide = Variant::Make<kind::String16>(HeapText(allocator_, u"wide"));
  for (Variant* source : {&narrow, &wide}) {
    Variant copy(*source);
    EXPECT_EQ(copy.Kind(), source->Kind());
    if (auto* text = copy.GetIf<kind::String8>()) {
      EXPECT_EQ(*text, *source->GetIf<kind::String8>());
      EXPECT_EQ(text->get_allocator().Get(), &allocator_);
      text->append("!");
      EXPECT_NE(*text, *source->GetIf<kind::String8>());
    } else {
      auto* wideText = copy.GetIf<kind::String16>();
      ASSERT_NE(wideText, nullptr);
      EXPECT_EQ(*wideText, *source->GetIf<kind::String16>());
      EXPECT_EQ(wideText->get_allocator().Get(), &allocator_);
      wideText->append(u"!");
      EXPECT_NE(*wideText, *source->GetIf<kind::String16>());
    }
  }
}

TEST_F(VariantTest, ObjectCopiesCountReferences) {
  Variant empty = Variant::Make<kind::Object>(nullptr);
  const Variant emptyCopy(empty);
  EXPECT_EQ(emptyCopy.Kind(), kind::Object);
  EXPECT_EQ(*emptyCopy.GetIf<kind::Object>(), nullptr);

  Variant held = Variant::Make<kind::Object>(&object_);
  EXPECT_EQ(object_.References(), 1);
  {
    const Variant copy(held);
    EXPECT_EQ(*copy.GetIf<kind::Object>(), &object_);
    EXPECT_EQ(object_.References(), 2);
  }
  EXPECT_EQ(object_.References(), 1);
  held.Reset();
  EXPECT_EQ(object_.References(), 0);
  EXPECT_EQ(held.Kind(), kind::Empty);
  held.Reset();  // and the destructor: nothing left to drop
  EXPECT_EQ(object_.References(), 0);
}

TEST_F(VariantTest, StructCopiesAreDeep) {
  const Variant source = Variant::Make<kind::Struct>(Holder());
  const Variant copy(source);
  const quon::any_struct_t& held = *copy.GetIf<kind::Struct>();
  const quon::any_struct_t& original = *source.GetIf<kind::Struct>();
  EXPECT_NE(held.object(), original.object());
  EXPECT_EQ(*quon::AnyPtrCast<updater::UpdateInfo>(held), *quon::AnyPtrCast<updater::UpdateInfo>(original));
  EXPECT_EQ(held.allocator(), original.allocator());

  quon::any_struct_t reset = Holder();
  reset.reset();
  const Variant emptySource = Variant::Make<kind::Struct>(std::move(reset));
  const Variant emptyCopy(emptySource);
  EXPECT_EQ(emptyCopy.Kind(), kind::Struct);
  EXPECT_EQ(emptyCopy.GetIf<kind::Struct>()->type(), nullptr);
  EXPECT_EQ(emptyCopy.GetIf<kind::Struct>()->allocator().Get(), nullptr);
}

TEST_F(VariantTest, ByteVectorCopiesExactlyTheLength) {
  const Variant source = Variant::Make<kind::ByteVector>(Bytes({1, 2, 3}));
  const Variant copy(source);
  const quon::VariantBytes& bytes = *copy.GetIf<kind::ByteVector>();
  EXPECT_EQ(bytes, *source.GetIf<kind::ByteVector>());
  EXPECT_NE(bytes.data(), source.GetIf<kind::ByteVector>()->data());
  EXPECT_EQ(bytes.capacity(), 3u);
  EXPECT_EQ(allocator_.BlockSize(bytes.data()), 3u);

  const Variant empty = Variant::Make<kind::ByteVector>(quon::VariantBytes(Handle(allocator_)));
  const Variant emptyCopy(empty);
  EXPECT_EQ(emptyCopy.GetIf<kind::ByteVector>()->data(), nullptr);
  EXPECT_EQ(emptyCopy.GetIf<kind::ByteVector>()->get_allocator().Get(), &allocator_);
}

TEST_F(VariantTest, ArraysAreSharedAndNeverReleased) {
  const std::int32_t values[] = {5, 6, 7};
  {
    Variant source = Variant::Make<kind::Array + kind::Int32>(values);
    const Variant copy(source);
    EXPECT_EQ(*copy.GetIf<kind::Array + kind::Int32>(), values);
    source.Reset();
    EXPECT_EQ(*copy.GetIf<kind::Array + kind::Int32>(), values);
  }
  EXPECT_EQ(values[2], 7);
}

TEST_F(VariantTest, AssignAcrossKindsReleasesTheOldValue) {
  Variant target = Variant::Make<kind::String16>(HeapText(allocator_, u"released"));
  const Variant number = Variant::Make<kind::Int32>(5);
  target = number;
  EXPECT_EQ(*target.GetIf<kind::Int32>(), 5);
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);

  target = Variant::Make<kind::Object>(&object_);
  Variant other = Variant::Make<kind::Object>(nullptr);
  target = other;
  EXPECT_EQ(object_.References(), 0);
}

TEST_F(VariantTest, AssignOfTheSameKindReplacesInPlace) {
  Variant target = Variant::Make<kind::Object>(&object_);
  CountingAllocator second;
  const Variant replacement = Variant::Make<kind::Object>(&second);
  target = replacement;
  EXPECT_EQ(object_.References(), 0);
  EXPECT_EQ(second.References(), 2);
  target.Reset();

  Variant holder = Variant::Make<kind::Struct>(Holder());
  quon::any_struct_t reset = Holder();
  reset.reset();
  const Variant empty = Variant::Make<kind::Struct>(std::move(reset));
  holder = empty;
  EXPECT_EQ(holder.GetIf<kind::Struct>()->object(), nullptr);
  EXPECT_EQ(holder.GetIf<kind::Struct>()->type(), updater::UpdateInfo::typeInfo);
}

TEST_F(VariantTest, SelfAssignmentKeepsEveryKind) {
  Variant values[] = {
      Variant::Make<kind::Object>(&object_),
      Variant::Make<kind::String16>(HeapText(allocator_, u"self")),
      Variant::Make<kind::Struct>(Holder()),
      Variant::Make<kind::ByteVector>(Bytes({9, 8})),
  };
  for (Variant& value : values) {
    const std::uint32_t before = value.Kind();
    const Variant& self = value;
    value = self;
    value.Assign(value);
    EXPECT_EQ(value.Kind(), before);
  }
  EXPECT_EQ(object_.References(), 1);
  EXPECT_EQ(*values[3].GetIf<kind::ByteVector>(), Bytes({9, 8}));
}

TEST_F(VariantTest, FailedCopiesLeaveNothingBehind) {
  const Variant text = Variant::Make<kind::String16>(HeapText(allocator_, u"refused"));
  const Variant structure = Variant::Make<kind::Struct>(Holder());
  const Variant bytes = Variant::Make<kind::ByteVector>(Bytes({1}));
  for (const Variant* source : {&text, &structure, &bytes}) {
    SCOPED_TRACE(source->Kind());
    const long blocks = allocator_.LiveBlocks();
    const long references = allocator_.References();
    allocator_.FailAlways();
    EXPECT_THROW({ Variant copy(*source); }, std::bad_alloc);

    Variant target = Variant::Make<kind::Object>(&object_);
    EXPECT_THROW(target = *source, std::bad_alloc);
    EXPECT_EQ(target.Kind(), kind::Empty);
    EXPECT_EQ(object_.References(), 0);
    allocator_.FailAfter(-1);
    EXPECT_EQ(allocator_.LiveBlocks(), blocks);
    EXPECT_EQ(allocator_.References(), references);
  }
}

TEST_F(VariantTest, MoveTakesThePayloadOver) {
  Variant source = Variant::Make<kind::Object>(&object_);
  Variant target(std::move(source));
  EXPECT_EQ(source.Kind(), kind::Empty);
  EXPECT_EQ(object_.References(), 1);

  Variant text = Variant::Make<kind::String16>(HeapText(allocator_, u"moved"));
  const char16_t* characters = text.GetIf<kind::String16>()->data();
  target = std::move(text);
  EXPECT_EQ(object_.References(), 0);
  EXPECT_EQ(target.GetIf<kind::String16>()->data(), characters);
  EXPECT_EQ(text.Kind(), kind::Empty);
}

}  // namespace
