// The storage filter: which values and children reach the real storage, and its refused operations.
#include "vesk_common/settings/storage_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quon/result/codes.h"

namespace {

using quon::IStorage;
using quon::objptr_t;

// Records every child opened and value written below it as a dotted path.
class RecordingStorage final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IStorage> {
 public:
  // Drives a storage filter with dotted patterns over a recording storage and compares the log of
  // calls that got through. Filter() wraps the storage, and Open() and Write() then act on filter
  // nodes as a settings writer would. Each recording child adds its full path to the one shared
  // log, so the log shows what arrived and in which order. The recorders hold that log by plain
  // pointer, so it must outlive them.
  RecordingStorage(std::vector<std::string>* log, std::string path) : log_(log), path_(std::move(path)) {}

  result_t OpenChild(const char* name, IStorage** child) override {
    log_->push_back("open " + Join(name));
    auto* created = new RecordingStorage(log_, Join(name));
    // This reference goes to the caller together with the pointer.
    created->AddRef();
    *child = created;
    return quon::sOk;
  }
  result_t WriteValue(const char* name, const quon::Variant&, std::uint32_t) override {
    log_->push_back("write " + Join(name));
    return quon::sOk;
  }
  result_t Commit() override {
    log_->push_back("commit");
    // An unusual value, so a test can tell a result passed on from the inner storage from the
    // filter's own sOk.
    return 7;
  }
  // The remaining calls fail with eFail rather than errNotSupported, so a call the filter wrongly
  // passed on would show up by its code.
  result_t RemoveChild(const char*) override { return quon::eFail; }
  result_t FindChild(const char*, IStorage**) override { return quon::eFail; }
  result_t GetName(char*, std::uint32_t*) override { return quon::eFail; }
  result_t GetChildCount(std::uint32_t*) override { return quon::eFail; }
  result_t GetChildName(std::uint32_t, char*, std::uint32_t*) override { return quon::eFail; }
  result_t GetChild(std::uint32_t, IStorage**) override { return quon::eFail; }
  result_t GetValueCount(std::uint32_t*) override { return quon::eFail; }
  result_t GetValueName(std::uint32_t, char*, std::uint32_t*) override { return quon::eFail; }
  result_t ReadValue(const char*, quon::Variant&, std::uint32_t) override { return quon::eFail; }
  result_t ReservedSlot14() override { return quon::eFail; }

 private:
  // The root has an empty path and adds no leading dot. A child with an empty name under b still
  // gets one and is logged as "b.".
  std::string Join(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
  std::vector<std::string>* log_;
  std::string path_;
};

class StorageFilterTest : public ::testing::Test {
 protected:
  objptr_t<IStorage> Filter(const std::vector<std::string>& patterns) {
    objptr_t<IStorage> filter;
    EXPECT_EQ(vesk::tools::storage_filter::CreateStorageFilter(patterns, inner_.Get(), filter.Ref()),
              quon::sOk);
    return filter;
  }
  objptr_t<IStorage> Open(IStorage* parent, const char* name) {
    objptr_t<IStorage> child;
    // Success is expected even for a child that no pattern mentions; the filter hands out a node
    // and drops what is written to it.
    EXPECT_EQ(parent->OpenChild(name, child.Ref()), quon::sOk);
    return child;
  }
  void Write(IStorage* node, const char* name) {
    // A dropped value also reports sOk, so only the log tells whether it arrived.
    EXPECT_EQ(node->WriteValue(name, quon::Variant(), 0), quon::sOk);
  }

  // Keep this ahead of inner_: MakeInner passes its address on, and members are destroyed in
  // reverse order, so the fixture lets go of the storage before the log.
  std::vector<std::string> log_;
  objptr_t<IStorage> inner_ = objptr_t<IStorage>::Attach(MakeInner());

 private:
  IStorage* MakeInner() {
    auto* inner = new RecordingStorage(&log_, "");
    // Attach takes over this reference without adding another.
    inner->AddRef();
    return inner;
  }
};

TEST_F(StorageFilterTest, OpensChildLazilyWhenAPassingValueArrives) {
  auto filter = Filter({"a.b"});
  // The pattern a.b makes a a child on the way, so a value named a at the root is dropped.
  Write(filter.Get(), "a");
  auto a = Open(filter.Get(), "a");
  EXPECT_TRUE(log_.empty());
  Write(a.Get(), "c");
  Write(a.Get(), "b");
  auto x = Open(filter.Get(), "x");
  Write(x.Get(), "b");
  Write(Open(x.Get(), "y").Get(), "b");
  // "open a" is logged only when b arrives; opening a and writing c left no trace, and nothing
  // below x matches.
  EXPECT_EQ(log_, (std::vector<std::string>{"open a", "write a.b"}));
}

TEST_F(StorageFilterTest, StarChildWinsOverNamedChild) {
  // Child b fits both the star and its own name. The star branch is taken and the other is not
  // tried, so a passes and c is dropped.
  auto filter = Filter({"*.a", "b.c"});
  auto b = Open(filter.Get(), "b");
  Write(b.Get(), "c");
  Write(b.Get(), "a");
  EXPECT_EQ(log_, (std::vector<std::string>{"open b", "write b.a"}));
}

TEST_F(StorageFilterTest, SingleStarPassesEverythingAtEveryDepth) {
  auto filter = Filter({"*"});
  Write(filter.Get(), "v");
  auto a = Open(filter.Get(), "a");
  auto deep = Open(a.Get(), "b");
  Write(deep.Get(), "w");
  EXPECT_EQ(log_, (std::vector<std::string>{"write v", "open a", "open a.b", "write a.b.w"}));
}

TEST_F(StorageFilterTest, LeadingDotsAndTrailingDotAreIgnoredButInnerEmptySegmentsCount) {
  // "..a." is read as plain a, whereas "b..c" needs a child with an empty name between b and c.
  auto filter = Filter({"..a.", "b..c"});
  Write(filter.Get(), "a");
  auto b = Open(filter.Get(), "b");
  Write(Open(b.Get(), "").Get(), "c");
  EXPECT_EQ(log_, (std::vector<std::string>{"write a", "open b", "open b.", "write b..c"}));
}

TEST_F(StorageFilterTest, CommitReachesOnlyAnOpenedInnerStorage) {
  auto filter = Filter({"a.b"});
  auto a = Open(filter.Get(), "a");
  // No value has passed through a, so its inner storage was never opened and the filter answers
  // sOk itself. The root has its inner storage from the start and returns that one's 7.
  EXPECT_EQ(a->Commit(), quon::sOk);
  EXPECT_EQ(filter->Commit(), 7);
  EXPECT_EQ(log_, (std::vector<std::string>{"commit"}));
}

TEST_F(StorageFilterTest, RefusesEveryOtherOperationAndUnknownInterfaces) {
  auto filter = Filter({"*"});
  std::uint32_t count = 0;
  quon::Variant value;
  IStorage* found = nullptr;
  EXPECT_EQ(filter->RemoveChild("a"), quon::errNotSupported);
  EXPECT_EQ(filter->FindChild("a", &found), quon::errNotSupported);
  EXPECT_EQ(filter->GetChildCount(&count), quon::errNotSupported);
  EXPECT_EQ(filter->GetValueCount(&count), quon::errNotSupported);
  EXPECT_EQ(filter->ReadValue("a", value, 0), quon::errNotSupported);
  EXPECT_EQ(filter->ReservedSlot14(), quon::errNotSupported);
  void* object = nullptr;
  EXPECT_EQ(filter->QueryInterface(IStorage::IID, &object), quon::sOk);
  EXPECT_EQ(object, filter.Get());
  // The successful query added a reference, which is given back here.
  filter->Release();
  EXPECT_EQ(filter->QueryInterface(0x12345, &object), quon::errInterfaceNotSupported);
  // The pointer still held the filter from the first query, so a refused query must clear it.
  EXPECT_EQ(object, nullptr);
}

TEST_F(StorageFilterTest, ChildKeepsParentAndInnerStorageAlive) {
  const auto before = quon::LiveObjectCount();
  objptr_t<IStorage> child;
  {
    auto filter = Filter({"a.b"});
    child = Open(filter.Get(), "a");
  }
  // From here on only the child keeps the filter and the inner storage alive.
  inner_.Reset();
  Write(child.Get(), "b");
  EXPECT_EQ(log_, (std::vector<std::string>{"open a", "write a.b"}));
  child.Reset();
  // The first count included the inner storage, now gone as well, hence one less. A leaked filter
  // node or opened child would make the number higher.
  EXPECT_EQ(quon::LiveObjectCount(), before - 1);
}

}  // namespace
