// The plug-in framework's base structure and memory chunk over a stand-in root.
#include "quon/serialization/plugin_framework.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "quon/result/codes.h"
#include "quon/serialization/tests/fixtures.h"
#include "test_support/counting_allocator.h"

namespace {

using serialization_test::HeapText;
using test_support::CountingAllocator;

// Knows the records it is given; its heap is the C heap, with every live block recorded.
class FakeRoot : public cFrameworkRoot {
 public:
  ~FakeRoot() {
    for (void* block : blocks_) std::free(block);
  }

  result_t FindTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override {
    auto found = records_.find(type);
    if (found == records_.end()) return quon::errNotFound;
    *info = found->second;
    return quon::sOk;
  }
  result_t HeapAlloc(void** block, std::uint32_t size) override {
    if (refuse_) return quon::errOutOfMemory;
    *block = std::malloc(size);
    blocks_.insert(*block);
    return quon::sOk;
  }
  result_t HeapRealloc(void** block, std::uint32_t size) override {
    if (refuse_) return quon::errOutOfMemory;
    blocks_.erase(*block);
    *block = std::realloc(*block, size);
    blocks_.insert(*block);
    return quon::sOk;
  }
  result_t HeapFree(void* block) override {
    EXPECT_EQ(blocks_.erase(block), 1u) << "freed a block the heap did not give";
    std::free(block);
    return quon::sOk;
  }

  void Know(const quon::SerObjTypeInfo* info) { records_[info->serid] = info; }
  void Refuse() { refuse_ = true; }
  std::size_t LiveBlocks() const { return blocks_.size(); }

 private:
  std::map<quon::types::serid_t, const quon::SerObjTypeInfo*> records_;
  std::set<void*> blocks_;
  bool refuse_ = false;
};

class DefaultRoot : public cFrameworkRoot {};

struct Plain : cSerializable {};

struct Sample : cSerializable {
  static constexpr quon::types::serid_t SERID = 0x51;
  quon::types::serid_t TypeId() const override { return SERID; }

  std::uintptr_t Word() const { return frameworkWord_; }
  void SetWord(std::uintptr_t word) { frameworkWord_ = word; }

  std::int32_t count = 0;
  quon::types::string16_t name;
};

constexpr quon::SerObjDescriptorImpl<Sample> kSampleDescriptor{};
constexpr quon::SerObjTypeInfo kSampleRecord{Sample::SERID, "Sample", sizeof(Sample),
                                             &quon::kSerFieldTableEnd, &kSampleDescriptor};

class PluginFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PluginFrameworkRoot, nullptr); }
  void TearDown() override { PluginFrameworkRoot = nullptr; }

  FakeRoot root_;
  CountingAllocator allocator_;
};

TEST_F(PluginFrameworkTest, BaseGivesItsDefaultAnswers) {
  Plain plain;
  EXPECT_EQ(plain.TypeId(), 0xFFFFFFFFu);
  EXPECT_TRUE(plain.IsTypeOf(0xFFFFFFFF));
  EXPECT_FALSE(plain.IsTypeOf(Sample::SERID));
  EXPECT_EQ(plain.AssignFrom(&plain), quon::errInvalidType);
  EXPECT_EQ(plain.CopyTo(&plain), quon::errInvalidType);
  EXPECT_EQ(plain.Size(), sizeof(cSerializable));
  EXPECT_EQ(plain.Reserved6(), quon::sOk);
  EXPECT_EQ(plain.Reserved11(), quon::sOk);
  EXPECT_EQ(plain.Reserved12(), quon::sOk);
}

TEST_F(PluginFrameworkTest, ResetRebuildsTheDefaultValueAndKeepsTheFrameworkWord) {
  root_.Know(&kSampleRecord);
  PluginFrameworkRoot = &root_;
  Sample sample;
  sample.SetWord(0x5EED);
  sample.count = 5;
  sample.name = HeapText(allocator_, u"configured");

  sample.ResetToDefaults();
  EXPECT_EQ(sample.count, 0);
  EXPECT_TRUE(sample.name.empty());
  EXPECT_EQ(sample.Word(), 0x5EEDu);
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(PluginFrameworkTest, ResetWithoutRootOrRecordChangesNothing) {
  Sample sample;
  sample.count = 5;
  sample.ResetToDefaults();
  EXPECT_EQ(sample.count, 5);

  PluginFrameworkRoot = &root_;
  sample.ResetToDefaults();
  EXPECT_EQ(sample.count, 5);
}

TEST_F(PluginFrameworkTest, ChunkReservesGetsAndFreesThroughTheRoot) {
  {
    cMemChunk chunk(&root_);
    void* block = chunk.Get(10, false);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(chunk.used, 10u);
    EXPECT_EQ(chunk.allocated, 10u);

    EXPECT_EQ(chunk.Reserve(4, true), block);
    EXPECT_EQ(chunk.used, 4u);
    EXPECT_EQ(chunk.allocated, 10u);
    EXPECT_EQ(chunk.Reserve(cMemChunk::kCurrentSize, true), block);
    EXPECT_EQ(chunk.used, 4u);

    std::memcpy(block, "kept", 4);
    chunk.Get(cMemChunk::kCurrentSize, true);  // down to the used size
    EXPECT_EQ(chunk.allocated, 4u);
    void* grown = chunk.Reserve(64, true);
    EXPECT_EQ(std::memcmp(grown, "kept", 4), 0);
    EXPECT_EQ(chunk.used, 64u);
    EXPECT_EQ(chunk.allocated, 64u);
    EXPECT_EQ(chunk.Get(64, false), grown);

    EXPECT_EQ(chunk.Get(0, true), nullptr);
    EXPECT_EQ(chunk.allocated, 0u);
    EXPECT_EQ(root_.LiveBlocks(), 0u);

    chunk.Get(8, false);
    EXPECT_EQ(root_.LiveBlocks(), 1u);
  }
  EXPECT_EQ(root_.LiveBlocks(), 0u);
}

TEST_F(PluginFrameworkTest, ChunkWithoutHeapHasNoBlock) {
  DefaultRoot defaults;
  cMemChunk chunk(&defaults);
  EXPECT_EQ(chunk.Get(8, false), nullptr);
  EXPECT_EQ(chunk.Reserve(8, true), nullptr);
  EXPECT_EQ(chunk.allocated, 0u);

  cMemChunk rootless;  // the framework has not started
  EXPECT_EQ(rootless.Get(8, false), nullptr);
  EXPECT_EQ(rootless.used, 0u);
}

TEST_F(PluginFrameworkTest, ChunkThatCannotGrowGivesUpItsBlock) {
  cMemChunk chunk(&root_);
  ASSERT_NE(chunk.Get(8, false), nullptr);
  root_.Refuse();
  EXPECT_EQ(chunk.Reserve(16, true), nullptr);
  EXPECT_EQ(chunk.block, nullptr);
  EXPECT_EQ(chunk.used, 0u);
  EXPECT_EQ(chunk.allocated, 0u);
  EXPECT_EQ(root_.LiveBlocks(), 0u);
}

}  // namespace
