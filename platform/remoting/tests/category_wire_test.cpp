// Categories on the wire: condition trees whose nodes hold further held structures, identifiers and
// empty holders, and a node type the receiver does not know.
#include <gtest/gtest.h>

#include <vector>

#include "platform/remoting/wire_structures.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_lookup.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/interfaces/category_records.h"

namespace remoting {
namespace {

// Writes a category whose condition tree nests four nodes with one side's marshaller and reads it
// back with another's. Each Side has its own list of known node records and its own counting
// allocator, and its locator offers both. Sample builds the tree, Encode turns it into bytes
// without the frame header, and the tests read those bytes with a second Side. One receiver knows
// all three node types and must own what it reads; the other lacks one type and must refuse the
// tree.
const quon::SerObjTypeInfo* const kAllNodes[] = {
    &vesk::CategoryReferenceNodeTypeInfo, &vesk::ConjunctionNodeTypeInfo, &vesk::VersionTestNodeTypeInfo};

class NodeLookup final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::ITypeInfoLookup> {
 public:
  explicit NodeLookup(std::vector<const quon::SerObjTypeInfo*> known) : known_(std::move(known)) {}
  // An unknown id leaves *info untouched and is told by the result alone.
  result_t GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override {
    for (const quon::SerObjTypeInfo* record : known_)
      if (record->serid == type) {
        *info = record;
        return quon::sOk;
      }
    return quon::errNotFound;
  }

 private:
  std::vector<const quon::SerObjTypeInfo*> known_;
};

// One side of the connection: the node records it knows and the allocator of what it reads.
class Side final : public ObjectMarshaller {
 public:
  explicit Side(std::vector<const quon::SerObjTypeInfo*> known) : lookup_(std::move(known)) {
    // The lookup is a member and not a heap object, so this reference, which is never given back,
    // keeps the count from falling to zero while the Side lives.
    lookup_.AddRef();
    locator_.Register<quon::ITypeInfoLookup>(&lookup_);
    locator_.Register<quon::IAllocator>(&allocator_);
  }
  void WriteObject(WireWriter&, quon::IObject*, quon::iid_t) override { throw WireError("no objects here"); }
  void* ReadObject(WireReader&, quon::iid_t) override { throw WireError("no objects here"); }
  quon::IServiceLocator* TypeLocator() override { return &locator_; }

  test_support::CountingAllocator allocator_;

 private:
  NodeLookup lookup_;
  test_support::FakeServiceLocator locator_;
};

// Callers pass temporaries and locals, so the holder returned has to carry its own copy of the
// node, made with `allocator`.
template <class Node>
quon::any_struct_t Hold(const Node& node, test_support::CountingAllocator& allocator) {
  quon::any_struct_t held;
  quon::any_struct_t::create(held, &node, Node::typeInfo, quon::abi_v1_allocator(&allocator));
  return held;
}

vesk::ApplicationCategory Sample(test_support::CountingAllocator& allocator) {
  quon::guid_t other;
  other.bytes.fill(0xab);
  vesk::ConjunctionNode inner;
  inner.left = Hold(vesk::CategoryReferenceNode{other}, allocator);  // the right side stays empty
  vesk::ConjunctionNode outer;
  // The first test looks for three of these values: operation is the 7, version.build the 3 and
  // version.raw the "r".
  outer.left = Hold(vesk::VersionTestNode{1, 7, {1, 2, 3, 4, u"b", u"r"}}, allocator);
  outer.right = Hold(inner, allocator);
  vesk::ApplicationCategory category;
  category.id.bytes.fill(0x01);
  category.name = u"n";
  category.include.push_back({u"t", Hold(outer, allocator)});
  return category;
}

std::vector<std::uint8_t> Encode(Side& side, const vesk::ApplicationCategory& category) {
  WireWriter writer(&side);
  WriteValue(writer, category);
  // The writer's buffer starts with room for the frame header; the reader is given the body alone.
  return {writer.Buffer().begin() + kFrameHeaderSize, writer.Buffer().end()};
}

TEST(CategoryWire, TreesOfHeldNodesTravelWholeIntoTheReceiversAllocator) {
  Side sender({std::begin(kAllNodes), std::end(kAllNodes)});
  Side receiver({std::begin(kAllNodes), std::end(kAllNodes)});
  const std::vector<std::uint8_t> bytes = Encode(sender, Sample(sender.allocator_));
  {
    // The category lives in a block of its own so that its nodes are gone before the last count,
    // which must be 0.
    vesk::ApplicationCategory read;
    WireReader reader(bytes.data(), bytes.size(), &receiver);
    ReadValue(reader, read);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(read.id.bytes[15], 0x01);
    ASSERT_EQ(read.include.size(), 1u);
    const auto& outer = *quon::AnyPtrCast<vesk::ConjunctionNode>(read.include[0].tree);
    const auto& version = *quon::AnyPtrCast<vesk::VersionTestNode>(outer.left);
    EXPECT_EQ(version.operation, 7u);
    EXPECT_EQ(version.version.build, 3u);
    EXPECT_TRUE(version.version.raw == u"r");
    const auto& inner = *quon::AnyPtrCast<vesk::ConjunctionNode>(outer.right);
    EXPECT_EQ(quon::AnyPtrCast<vesk::CategoryReferenceNode>(inner.left)->category.bytes[0], 0xab);
    EXPECT_EQ(inner.right.object(), nullptr);
    EXPECT_EQ(inner.right.type(), nullptr);
    // Four blocks: outer conjunction, version test, inner conjunction and category reference. The
    // empty right side takes none.
    EXPECT_EQ(receiver.allocator_.LiveBlocks(), 4) << "every node read is the receiver's";
  }
  EXPECT_EQ(receiver.allocator_.LiveBlocks(), 0);
}

TEST(CategoryWire, ANodeTypeTheReceiverDoesNotKnowIsRefused) {
  Side sender({std::begin(kAllNodes), std::end(kAllNodes)});
  // The reference node's record is left out. That node sits deepest, under include, outer.right
  // and inner.left, so the refusal has to come from inside the nested reads.
  Side receiver({&vesk::ConjunctionNodeTypeInfo, &vesk::VersionTestNodeTypeInfo});
  const std::vector<std::uint8_t> bytes = Encode(sender, Sample(sender.allocator_));
  vesk::ApplicationCategory read;
  WireReader reader(bytes.data(), bytes.size(), &receiver);
  try {
    ReadValue(reader, read);
    ADD_FAILURE() << "an unknown node type was read";
  } catch (const WireError& error) {
    EXPECT_STREQ(error.what(), "structure of an unknown type id");
  }
}

}  // namespace
}  // namespace remoting
