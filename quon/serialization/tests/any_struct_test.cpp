// Typed structure holders: filling, copying, releasing, typed access and the non-owning any-pointer.
#include "quon/serialization/any_struct.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/serialization/tests/fixtures.h"
#include "quon/serialization/updater.h"
#include "test_support/counting_allocator.h"

namespace {

using quon::any_struct_t;
using quon::AnyPtrCast;
using serialization_test::Handle;
using serialization_test::HeapText;
using serialization_test::SampleFile;
using serialization_test::SampleUpdate;
using test_support::CountingAllocator;
using updater::FileInfo;
using updater::UpdateInfo;

class AnyStructTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(allocator_.LiveBlocks(), 0);
    EXPECT_EQ(allocator_.References(), 0);
  }

  any_struct_t Holding(const UpdateInfo& value) {
    any_struct_t holder;
    any_struct_t::create(holder, &value, UpdateInfo::typeInfo, Handle(allocator_));
    return holder;
  }

  CountingAllocator allocator_;
};

TEST_F(AnyStructTest, CreateCopiesIntoTheAllocatorAndReplacesThePrevious) {
  any_struct_t holder;
  any_struct_t::create(holder, nullptr, FileInfo::typeInfo, Handle(allocator_));
  ASSERT_NE(holder.object(), nullptr);
  EXPECT_TRUE(allocator_.Owns(holder.object()));
  EXPECT_EQ(*AnyPtrCast<FileInfo>(holder), FileInfo());

  {
    const UpdateInfo update = SampleUpdate(allocator_);
    any_struct_t::create(holder, &update, UpdateInfo::typeInfo, Handle(allocator_));
    EXPECT_EQ(*AnyPtrCast<UpdateInfo>(holder), update);
  }
  EXPECT_EQ(holder.type(), UpdateInfo::typeInfo);
  EXPECT_TRUE(allocator_.Owns(holder.object()));
}

TEST_F(AnyStructTest, FailedCreateKeepsThePreviousStructure) {
  const UpdateInfo update = SampleUpdate(allocator_);
  any_struct_t holder = Holding(update);
  void* before = holder.object();

  EXPECT_THROW(any_struct_t::create(holder, &update, UpdateInfo::typeInfo, quon::abi_v1_allocator()),
               std::bad_alloc);
  allocator_.FailAlways();
  EXPECT_THROW(any_struct_t::create(holder, &update, UpdateInfo::typeInfo, Handle(allocator_)),
               std::bad_alloc);
  allocator_.FailAfter(1);  // the structure's block, then not its files
  EXPECT_THROW(any_struct_t::create(holder, &update, UpdateInfo::typeInfo, Handle(allocator_)),
               std::bad_alloc);
  allocator_.FailAfter(-1);

  EXPECT_EQ(holder.object(), before);
  EXPECT_EQ(*AnyPtrCast<UpdateInfo>(holder), update);
}

TEST_F(AnyStructTest, CreateFromItsOwnStructureAndAllocator) {
  any_struct_t holder = Holding(SampleUpdate(allocator_));
  const UpdateInfo expected = *AnyPtrCast<UpdateInfo>(holder);
  any_struct_t::create(holder, holder.object(), holder.type(), holder.allocator());
  EXPECT_EQ(*AnyPtrCast<UpdateInfo>(holder), expected);
}

TEST_F(AnyStructTest, CopyIsDeepAndSharesTheAllocator) {
  const any_struct_t source = Holding(SampleUpdate(allocator_));
  any_struct_t copy(source);
  ASSERT_NE(copy.object(), source.object());
  EXPECT_EQ(copy.type(), source.type());
  EXPECT_EQ(copy.allocator(), source.allocator());

  AnyPtrCast<UpdateInfo>(copy)->files[0].filename = HeapText(allocator_, u"changed");
  EXPECT_NE(*AnyPtrCast<UpdateInfo>(copy), *AnyPtrCast<UpdateInfo>(source));
  EXPECT_EQ(AnyPtrCast<UpdateInfo>(source)->files[0].filename, HeapText(allocator_, u"first"));
}

TEST_F(AnyStructTest, CopyOfAnEmptyHolderIsEmpty) {
  any_struct_t source = Holding(UpdateInfo());
  source.reset();
  const any_struct_t built(source);
  EXPECT_EQ(built.object(), nullptr);
  EXPECT_EQ(built.type(), nullptr);
  EXPECT_EQ(built.allocator().Get(), nullptr);

  CountingAllocator other;
  any_struct_t assigned;
  any_struct_t::create(assigned, nullptr, FileInfo::typeInfo, Handle(other));
  assigned = source;
  EXPECT_EQ(assigned.object(), nullptr);
  EXPECT_EQ(assigned.type(), FileInfo::typeInfo);
  EXPECT_EQ(assigned.allocator().Get(), &other);
  EXPECT_EQ(other.LiveBlocks(), 0);
}

TEST_F(AnyStructTest, CopyWithoutAllocatorOrMemoryFails) {
  const any_struct_t source = Holding(SampleUpdate(allocator_));
  EXPECT_THROW({ any_struct_t copy(source, quon::abi_v1_allocator()); }, std::bad_alloc);
  allocator_.FailAlways();
  EXPECT_THROW({ any_struct_t copy(source); }, std::bad_alloc);
  allocator_.FailAfter(-1);
}

TEST_F(AnyStructTest, ResetReleasesOnceAndKeepsTypeAndAllocator) {
  any_struct_t holder = Holding(SampleUpdate(allocator_));
  holder.reset();
  EXPECT_EQ(holder.object(), nullptr);
  EXPECT_EQ(holder.type(), UpdateInfo::typeInfo);
  EXPECT_EQ(holder.allocator().Get(), &allocator_);
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  holder.reset();
  EXPECT_EQ(holder.allocator().Get(), &allocator_);

  any_struct_t empty;
  empty.reset();
  EXPECT_EQ(empty.type(), nullptr);
}

TEST_F(AnyStructTest, MoveTakesTheStructureOver) {
  any_struct_t source = Holding(SampleUpdate(allocator_));
  void* object = source.object();
  any_struct_t target = Holding(UpdateInfo());
  target = std::move(source);
  EXPECT_EQ(target.object(), object);
  EXPECT_EQ(source.object(), nullptr);
  EXPECT_EQ(source.allocator().Get(), nullptr);
  any_struct_t constructed(std::move(target));
  EXPECT_EQ(constructed.object(), object);
  EXPECT_EQ(target.object(), nullptr);
}

TEST_F(AnyStructTest, CastChecksTheTypeId) {
  const std::u16string expected = u"Containted serializable doesn\u0060t match the requested one";
  any_struct_t holder;
  try {
    AnyPtrCast<FileInfo>(holder);
    FAIL() << "no type record, yet cast";
  } catch (const quon::InvalidArgumentException& exception) {
    EXPECT_EQ(exception.Code(), quon::errInvalidArgument);
    EXPECT_STREQ(exception.SourceFile(), "anyptr_helpers");
    EXPECT_EQ(exception.Line(), 75);
    EXPECT_EQ(std::u16string(exception.Message().view()), expected);
  }

  any_struct_t::create(holder, nullptr, FileInfo::typeInfo, Handle(allocator_));
  EXPECT_THROW(AnyPtrCast<UpdateInfo>(holder), quon::InvalidArgumentException);
  holder.reset();
  EXPECT_EQ(AnyPtrCast<FileInfo>(holder), nullptr);
}

TEST(AnyPtrTest, PointsAtTheCallersStructureWithoutAllocator) {
  updater::FileInfo file;
  const quon::any_ptr_t pointer = quon::utils::MakeAnyptr(file);
  EXPECT_EQ(pointer.object, &file);
  EXPECT_EQ(pointer.serid, FileInfo::SERID);
  EXPECT_EQ(pointer.allocator.Get(), nullptr);
}

}  // namespace
