// The in-memory stream against its slot contract.
#include <gtest/gtest.h>

#include <cstring>

#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/storage/memory_io.h"
#include "test_support/counting_allocator.h"

namespace {

class MemoryIOTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(quon::memory_io::CreateMemoryIO(&text, stream.Ref()), quon::sOk); }

  std::uint64_t Position() {
    std::uint64_t position = 0;
    EXPECT_EQ(stream->GetPosition(&position), quon::sOk);
    return position;
  }

  quon::types::string8_t text;
  quon::objptr_t<quon::IIO> stream;
};

TEST_F(MemoryIOTest, WritePastTheEndFillsTheGapWithZeros) {
  ASSERT_EQ(stream->Seek(quon::io_origin::Begin, 10, nullptr), quon::sOk);
  std::uint32_t count = 0;
  ASSERT_EQ(stream->Write("abc", 3, &count), quon::sOk);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(text.size(), 13u);
  EXPECT_EQ(std::string(text.data(), 10), std::string(10, '\0'));
  EXPECT_EQ(std::string(text.data() + 10, 3), "abc");
  EXPECT_EQ(text.data()[13], '\0');

  char buffer[4] = {};
  EXPECT_EQ(stream->Read(buffer, sizeof buffer, &count), quon::sOk);
  EXPECT_EQ(count, 0u);

  std::uint64_t moved = 99;
  EXPECT_EQ(stream->Seek(quon::io_origin::Current, -14, &moved), quon::errInvalidArgument);
  EXPECT_EQ(moved, 99u);
  EXPECT_EQ(Position(), 13u);
}

TEST_F(MemoryIOTest, ReadsWhatIsLeftAndAdvances) {
  text = quon::types::string8_t("hello world");
  char buffer[8] = {};
  std::uint32_t count = 0;
  ASSERT_EQ(stream->Seek(quon::io_origin::End, -5, nullptr), quon::sOk);
  ASSERT_EQ(stream->Read(buffer, sizeof buffer, &count), quon::sOk);
  EXPECT_EQ(std::string(buffer, count), "world");
  EXPECT_EQ(Position(), 11u);
}

TEST_F(MemoryIOTest, WriteOverwritesInPlace) {
  text = quon::types::string8_t("hello world");
  std::uint32_t count = 0;
  ASSERT_EQ(stream->Seek(quon::io_origin::Begin, 6, nullptr), quon::sOk);
  ASSERT_EQ(stream->Write("W", 1, &count), quon::sOk);
  EXPECT_EQ(std::string(text.view()), "hello World");
}

TEST_F(MemoryIOTest, SeekOriginsAndBeyondTheEnd) {
  text = quon::types::string8_t("0123456789");
  std::uint64_t position = 0;
  EXPECT_EQ(stream->Seek(quon::io_origin::End, 5, &position), quon::sOk);
  EXPECT_EQ(position, 15u);
  EXPECT_EQ(stream->Seek(quon::io_origin::Current, -15, &position), quon::sOk);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(stream->Seek(quon::io_origin::Begin, 7, nullptr), quon::sOk);
  EXPECT_EQ(stream->Seek(7, 3, &position), quon::sOk);  // unknown origin: back to the start
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(stream->Seek(quon::io_origin::Current, INT64_MAX, nullptr), quon::sOk);
  EXPECT_EQ(stream->Seek(quon::io_origin::Current, INT64_MAX, nullptr), quon::sOk);
  EXPECT_EQ(stream->Seek(quon::io_origin::Current, 2, nullptr), quon::errInvalidArgument);
}

TEST_F(MemoryIOTest, SetSizeGrowsThroughTheStringsAllocatorAndShrinkKeepsCapacity) {
  test_support::CountingAllocator allocator;
  text = quon::types::string8_t("", quon::abi_v1_allocator(&allocator));
  ASSERT_EQ(stream->SetSize(40), quon::sOk);
  EXPECT_EQ(text.size(), 40u);
  EXPECT_GE(text.capacity(), 40u);
  EXPECT_EQ(allocator.LiveBlocks(), 1);
  const auto capacity = text.capacity();
  ASSERT_EQ(stream->SetSize(3), quon::sOk);
  EXPECT_EQ(text.size(), 3u);
  EXPECT_EQ(text.capacity(), capacity);
  EXPECT_EQ(text.data()[3], '\0');

  allocator.FailAlways();
  std::uint32_t count = 7;
  ASSERT_EQ(stream->Seek(quon::io_origin::Begin, 1000, nullptr), quon::sOk);
  EXPECT_EQ(stream->Write("x", 1, &count), quon::errOutOfMemory);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(text.size(), 3u);
  text = quon::types::string8_t();
}

TEST_F(MemoryIOTest, AnswersOnlyItsOwnInterfaces) {
  void* object = nullptr;
  EXPECT_EQ(stream->QueryInterface(quon::IIO::IID, &object), quon::sOk);
  EXPECT_EQ(object, stream.Get());
  stream->Release();
  EXPECT_EQ(stream->QueryInterface(0x12345678, &object), quon::errInterfaceNotSupported);
  EXPECT_EQ(object, nullptr);
}

TEST(MemoryIOLifetime, CountsItselfAsALiveObjectAndLeavesTheTextAlone) {
  quon::types::string8_t text("kept");
  const auto before = quon::LiveObjectCount();
  quon::IIO* stream = nullptr;
  ASSERT_EQ(quon::memory_io::CreateMemoryIO(&text, &stream), quon::sOk);
  EXPECT_EQ(quon::LiveObjectCount(), before + 1);
  EXPECT_EQ(stream->Release(), 0u);
  EXPECT_EQ(quon::LiveObjectCount(), before);
  EXPECT_EQ(std::string(text.view()), "kept");
}

}  // namespace
