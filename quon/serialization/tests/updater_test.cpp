// The update structures: their records, descriptor operations, assignments and the files vector helper.
#include "quon/serialization/updater.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "quon/result/codes.h"
#include "quon/serialization/tests/fixtures.h"
#include "test_support/counting_allocator.h"

namespace {

using serialization_test::Handle;
using serialization_test::HeapText;
using serialization_test::SampleFile;
using serialization_test::SampleUpdate;
using test_support::CountingAllocator;
using updater::FileInfo;
using updater::UpdateInfo;
using Files = quon::types::vector_t<FileInfo, quon::abi_v1_allocator>;

struct ExpectedField {
  const char* name;
  std::uint32_t type;
  std::uint32_t flags;
  std::size_t offset;
  std::size_t size;
};

void ExpectFields(const quon::SerObjTypeInfo& info, std::initializer_list<ExpectedField> expected) {
  const quon::SerFieldInfo* field = info.fields;
  for (const ExpectedField& want : expected) {
    SCOPED_TRACE(want.name);
    ASSERT_NE(field->name, nullptr);
    EXPECT_STREQ(field->name, want.name);
    EXPECT_EQ(field->type, want.type);
    EXPECT_EQ(field->flags, want.flags);
    EXPECT_EQ(field->offset, want.offset);
    EXPECT_EQ(field->size, want.size);
    ++field;
  }
  EXPECT_EQ(field->name, nullptr);
  EXPECT_EQ(field->flags, 0xFFFFFFFFu);
}

TEST(UpdateRecordsTest, DescribeMembersInDeclarationOrder) {
  const quon::SerObjTypeInfo& file = *FileInfo::typeInfo;
  EXPECT_EQ(file.serid, 0x224BC44Fu);
  EXPECT_STREQ(file.name, "FileInfo");
  EXPECT_EQ(file.size, sizeof(FileInfo));
  ExpectFields(file, {{"filename", 0x40, 0, offsetof(FileInfo, filename), 48},
                      {"path", 0x40, 0, offsetof(FileInfo, path), 48},
                      {"status", 0x12, 0, offsetof(FileInfo, status), 4},
                      {"apply_reaction", 0x40, 0, offsetof(FileInfo, apply_reaction), 48},
                      {"apply_period", 0x27, 0, offsetof(FileInfo, apply_period), 8},
                      {"file_type", 0x12, 0, offsetof(FileInfo, file_type), 4},
                      {"fix_name", 0x40, 0, offsetof(FileInfo, fix_name), 48}});

  const quon::SerObjTypeInfo& update = *UpdateInfo::typeInfo;
  EXPECT_EQ(update.serid, 0x996CD465u);
  EXPECT_STREQ(update.name, "UpdateInfo");
  ExpectFields(update, {{"files", 0x224BC44F, 0x12000, 0, 32},
                        {"component", 0x40, 0, offsetof(UpdateInfo, component), 48},
                        {"release_date", 0x27, 0, offsetof(UpdateInfo, release_date), 8}});
  EXPECT_EQ(update.fields[0].helper, &updater::FileInfoVectorHelper);
  EXPECT_EQ(update.fields[1].helper, nullptr);
}

class UpdateDescriptorTest : public ::testing::Test {
 protected:
  CountingAllocator allocator_;
};

TEST_F(UpdateDescriptorTest, ConstructBuildsDefaultsOrCopiesSharingAllocators) {
  const quon::SerObjDescriptorHelper& descriptor = *UpdateInfo::typeInfo->descriptor;
  alignas(UpdateInfo) unsigned char place[sizeof(UpdateInfo)];
  std::memset(place, 0xA5, sizeof(place));

  descriptor.Construct(place, nullptr);
  auto* built = reinterpret_cast<UpdateInfo*>(place);
  EXPECT_TRUE(built->files.empty());
  EXPECT_EQ(built->files.get_allocator().Get(), nullptr);
  EXPECT_TRUE(built->component.empty());
  EXPECT_EQ(built->release_date, 0);
  descriptor.Destroy(place);

  {
    const UpdateInfo source = SampleUpdate(allocator_);
    const long blocks = allocator_.LiveBlocks();
    descriptor.Construct(place, &source);
    EXPECT_EQ(*built, source);
    EXPECT_EQ(built->files.get_allocator().Get(), &allocator_);
    EXPECT_EQ(built->files[1].filename.get_allocator().Get(), &allocator_);
    EXPECT_EQ(built->component.get_allocator().Get(), &allocator_);
    EXPECT_GT(allocator_.LiveBlocks(), blocks);
    descriptor.Destroy(place);
    EXPECT_EQ(allocator_.LiveBlocks(), blocks);
  }
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(UpdateDescriptorTest, CreateReturnsNullWhenTheAllocatorRefuses) {
  const FileInfo source = SampleFile(allocator_, u"refused");
  const long allocations = allocator_.Allocations();
  allocator_.FailAlways();
  EXPECT_EQ(FileInfo::typeInfo->descriptor->Create(&source, &allocator_), nullptr);
  EXPECT_EQ(allocator_.Allocations(), allocations);
}

TEST_F(UpdateDescriptorTest, CreateReturnsTheBlockWhenTheCopyFails) {
  const FileInfo source = SampleFile(allocator_, u"half copied");
  const long blocks = allocator_.LiveBlocks();
  allocator_.FailAfter(1);  // the structure's block is granted, its first string's block is not
  EXPECT_THROW(FileInfo::typeInfo->descriptor->Create(&source, &allocator_), std::bad_alloc);
  EXPECT_EQ(allocator_.LiveBlocks(), blocks);
}

TEST_F(UpdateDescriptorTest, FileMoveLeavesTheSourceEmptyOnItsOwnAllocator) {
  FileInfo source = SampleFile(allocator_, u"moved");
  const FileInfo expected = source;
  FileInfo target;
  EXPECT_TRUE(FileInfo::typeInfo->descriptor->MoveAssign(&source, &target));
  EXPECT_EQ(target, expected);
  EXPECT_TRUE(source.filename.empty());
  EXPECT_TRUE(source.path.empty());
  EXPECT_EQ(source.filename.get_allocator().Get(), &allocator_);
  EXPECT_EQ(target.filename.get_allocator().Get(), &allocator_);

  EXPECT_TRUE(FileInfo::typeInfo->descriptor->MoveAssign(&target, &target));
  EXPECT_EQ(target, expected);
}

TEST_F(UpdateDescriptorTest, UpdateMoveHandsTheFilesOverAndSurvivesSelfMove) {
  UpdateInfo source = SampleUpdate(allocator_);
  const UpdateInfo expected = source;
  UpdateInfo target = SampleUpdate(allocator_);
  target.files.push_back(SampleFile(allocator_, u"dropped"));

  EXPECT_TRUE(UpdateInfo::typeInfo->descriptor->MoveAssign(&source, &target));
  EXPECT_EQ(target, expected);
  EXPECT_TRUE(source.files.empty());
  EXPECT_GT(source.files.capacity(), 0u);  // the target's former block, emptied
  EXPECT_TRUE(source.component.empty());

  EXPECT_TRUE(UpdateInfo::typeInfo->descriptor->MoveAssign(&target, &target));
  EXPECT_EQ(target, expected);
}

TEST_F(UpdateDescriptorTest, UpdateCopyTakesTheSourceAllocatorOrChangesNothing) {
  CountingAllocator other;
  const UpdateInfo source = SampleUpdate(allocator_);
  UpdateInfo target;
  target.component = HeapText(other, u"kept");
  target.files.push_back(SampleFile(other, u"kept"));
  const UpdateInfo before = target;

  allocator_.FailAfter(2);
  EXPECT_THROW(UpdateInfo::typeInfo->descriptor->Assign(&source, &target), std::bad_alloc);
  EXPECT_EQ(target, before);

  allocator_.FailAfter(-1);
  UpdateInfo::typeInfo->descriptor->Assign(&source, &target);
  EXPECT_EQ(target, source);
  EXPECT_EQ(target.files.get_allocator().Get(), &allocator_);
}

class FilesHelperTest : public ::testing::Test {
 protected:
  const quon::SerVectorHelper& helper_ = updater::FileInfoVectorHelper;
  CountingAllocator allocator_;
};

TEST_F(FilesHelperTest, RejectsMissingArgumentsAndIndexesPastTheEnd) {
  Files files;
  files.push_back(FileInfo());
  std::uint32_t count = 7;
  void* item = &count;
  EXPECT_EQ(helper_.Resize(nullptr, 1), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetSize(nullptr, &count), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetSize(&files, nullptr), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetItem(nullptr, 0, &item), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetItem(&files, 0, nullptr), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetItem(&files, 1, &item), quon::errInvalidArgument);
  EXPECT_EQ(item, &count);
  EXPECT_EQ(helper_.GetItemDescriptor(nullptr), quon::errInvalidArgument);
  EXPECT_EQ(helper_.GetItemSize(nullptr), quon::errInvalidArgument);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(files.size(), 1u);
}

TEST_F(FilesHelperTest, ReachesElementsAndDescribesThem) {
  Files files(Handle(allocator_));
  files.push_back(SampleFile(allocator_, u"one"));
  files.push_back(SampleFile(allocator_, u"two"));
  std::uint32_t count = 0;
  ASSERT_EQ(helper_.GetSize(&files, &count), quon::sOk);
  EXPECT_EQ(count, 2u);
  void* item = nullptr;
  ASSERT_EQ(helper_.GetItem(&files, 1, &item), quon::sOk);
  EXPECT_EQ(item, &files[1]);
  const quon::SerObjTypeInfo* info = nullptr;
  EXPECT_EQ(helper_.GetItemDescriptor(&info), quon::sOk);
  EXPECT_EQ(info, FileInfo::typeInfo);
  std::uint32_t size = 0;
  EXPECT_EQ(helper_.GetItemSize(&size), quon::sOk);
  EXPECT_EQ(size, sizeof(FileInfo));
}

TEST_F(FilesHelperTest, ResizeShrinksInPlaceAndGrowsWithDefaults) {
  Files files(Handle(allocator_));
  for (const char16_t* name : {u"a", u"b", u"c"}) files.push_back(SampleFile(allocator_, name));
  const FileInfo* block = files.data();

  EXPECT_EQ(helper_.Resize(&files, 3), quon::sOk);
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(files.data(), block);

  EXPECT_EQ(helper_.Resize(&files, 0), quon::sOk);
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(files.data(), block);
  EXPECT_EQ(allocator_.LiveBlocks(), 1);  // only the vector's block: the strings went with their files

  Files fresh;
  EXPECT_EQ(helper_.Resize(&fresh, 1), quon::sOk);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0], FileInfo());
  EXPECT_GE(fresh.capacity(), 4u);
}

TEST_F(FilesHelperTest, ResizeReportsRefusedGrowthAndKeepsTheVector) {
  Files files(Handle(allocator_));
  files.push_back(SampleFile(allocator_, u"kept"));
  const FileInfo* block = files.data();
  allocator_.FailAlways();
  EXPECT_EQ(helper_.Resize(&files, 5), quon::errOutOfMemory);
  EXPECT_EQ(files.size(), 1u);
  EXPECT_EQ(files.data(), block);
}

// An element type whose record was never set.
struct Unregistered {
  static constexpr quon::types::serid_t SERID = 0x1;
  static inline const quon::SerObjTypeInfo* typeInfo = nullptr;
};

TEST(VectorHelperTest, ElementWithoutRecordIsNotFound) {
  const quon::SerVectorHelperImpl<quon::types::vector_t<Unregistered, quon::abi_v1_allocator>> helper;
  const quon::SerObjTypeInfo* info = FileInfo::typeInfo;
  EXPECT_EQ(helper.GetItemDescriptor(&info), quon::errNotFound);
  EXPECT_EQ(info, nullptr);
}

}  // namespace
