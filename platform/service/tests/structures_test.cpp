// Product structures between velt-control's side (the application core's root locator) and velt-starter's
// connections (the service's type locator): registered structures arrive as held structures, and
// structures the service cannot resolve are refused.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "platform/app_core/root_services.h"
#include "platform/app_core/settings/tests/sample_structures.h"
#include "platform/remoting/connection.h"
#include "platform/remoting/marshal.h"
#include "platform/remoting/server.h"
#include "platform/service/type_services.h"
#include "quon/containers/optional.h"
#include "quon/object/object.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_registration.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/network_records.h"
#include "vesk_common/interfaces/scan_records.h"
#include "vesk_common/interfaces/settings_records.h"
#include "vesk_common/product_types/product_types.h"

namespace structures_test {

using platform::settings::testing::Common;
using platform::settings::testing::Limits;
using platform::settings::testing::Sample;
using HeldList = quon::types::vector_t<quon::any_struct_t, quon::abi_v1_allocator>;

// Held structures in every position a record can hold them.
struct Envelope {
  quon::any_struct_t held;
  quon::optional<quon::any_struct_t> maybe;
  HeldList many;
  // Comes last in WireFields, so it arrives intact only if the held structures before it consumed
  // exactly the bytes written for them.
  quon::optional<std::uint32_t> number;
};

// std::tie yields references to the members, so the same tuple can serve to read the record or to
// fill it. A member left out here is not in the tuple.
inline auto WireFields(Envelope& r) { return std::tie(r.held, r.maybe, r.many, r.number); }

class IKeeper : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e5b0001;
  // Keeps a copy of `in`; `out` becomes what was kept before.
  virtual result_t Keep(const Envelope& in, Envelope& out) = 0;

 protected:
  // Protected and not virtual, so nobody can delete a keeper through an IKeeper pointer. Lifetime
  // goes by the references that objptr_t holds.
  ~IKeeper() = default;
};

}  // namespace structures_test

// Binds Keep to slot 3. The specialization has to sit outside structures_test, in a namespace that
// encloses quon::remoting, and before the code that would instantiate the template for IKeeper.
// That is why the test namespace is closed and opened again around it.
template <>
struct quon::remoting::WireDeclaration<structures_test::IKeeper> {
  using Slots = SlotList<Slot<3, &structures_test::IKeeper::Keep>>;
};

namespace structures_test {
namespace {

class KeeperProxy final : public remoting::Proxy<IKeeper> {
 public:
  using Proxy::Proxy;
  result_t Keep(const Envelope& in, Envelope& out) override { return Call<&IKeeper::Keep>(in, out); }
};

// The object behind the server. It is its own service locator, so one instance answers both the
// client's lookup and the calls to Keep. The tests also hold it directly through keeper_ and look
// at its state without going over the wire, hence the mutex around kept_ and calls_.
class Keeper final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IKeeper, quon::IServiceLocator> {
 public:
  // The old value is handed out before the new one replaces it; in the other order a caller would
  // just get its own envelope back. With calls Keep(A) and Keep(B), the first returns a default
  // Envelope and the second returns A.
  result_t Keep(const Envelope& in, Envelope& out) override {
    std::lock_guard lock(mutex_);
    out = kept_;
    kept_ = in;
    ++calls_;
    return quon::sOk;
  }
  // The service id is ignored: whichever one is asked for, the lookup goes by interface id on this
  // same object.
  result_t GetInterface(quon::iid_t iid, std::uint32_t, void** object) override {
    return QueryInterface(iid, object);
  }
  int Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // Returns a copy made under the lock, so a test can examine it without holding the mutex.
  Envelope Kept() {
    std::lock_guard lock(mutex_);
    return kept_;
  }

 private:
  std::mutex mutex_;
  Envelope kept_;
  int calls_ = 0;
};

// Not constexpr: the record pointers are const, not constexpr, so their values are no constant expressions.
const quon::SerObjTypeInfo* const kSampleModule[] = {Sample::typeInfo, Common::typeInfo};

// A record nobody registered, and one that claims Sample's id with another member table.
constexpr quon::SerFieldInfo kStrayFields[] = {
    {quon::kSerTypeUInt32, "Lower", 0, offsetof(Limits, Lower), sizeof(std::uint32_t), nullptr},
    quon::kSerFieldTableEnd,
};
// Carries an id that kSampleModule does not list, but the size, member offset and descriptor are
// those of Limits. A real Limits can therefore be held under this record, and it is the id that
// sets it apart.
constexpr quon::SerObjTypeInfo kStrayInfo{0x7e5b00aa, "Stray", sizeof(Limits), kStrayFields,
                                          &platform::settings::testing::detail::LimitsDescriptor};
// Here the id is registered, as Sample's, but the table lists one member while Sample has several.
// Finding the id is thus not enough to accept the structure.
constexpr quon::SerObjTypeInfo kForeignSampleInfo{Sample::SERID, "Sample", sizeof(Limits), kStrayFields,
                                                  &platform::settings::testing::detail::LimitsDescriptor};

// The type record is passed separately from the object, which lets the refusal test hold a Limits
// under a record other than its own.
quon::any_struct_t Held(const void* object, const quon::SerObjTypeInfo* type, quon::IAllocator* allocator) {
  quon::any_struct_t held;
  quon::any_struct_t::create(held, object, type, quon::abi_v1_allocator(allocator));
  return held;
}

// The values are picked to expose loss on the way: a negative number, one that needs more than 32
// bits, a non-ASCII UTF-16 character, and two ranges with different contents so that their order
// counts.
Sample FilledSample() {
  Sample sample;
  sample.common.Enabled = true;
  sample.common.Note = u"note";
  sample.HeuristicLevel = -3;
  sample.Tag = "tag";
  sample.limits = Limits{4, 1ull << 40};
  sample.ranges.push_back(Limits{1, 2});
  sample.ranges.push_back(Limits{3, 4});
  sample.ports.push_back(443);
  sample.names.push_back(u"n\u00e4me");
  return sample;
}

// Runs both ends in one process, joined by a socket in a temporary directory. Each end has its own
// type locator, types_ for the service and the root locator of client_ for the client, so a
// structure is resolved separately on each side.
class StructuresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/velt-structures-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    remoting::RegisterRemoteInterface<IKeeper, KeeperProxy>();

    // velt-starter's side: the product lists and the sample module, through its own registrar.
    ASSERT_EQ(vesk::RegisterProductTypes(types_.Get()), quon::sOk);
    ASSERT_EQ(quon::RegisterSerializableTypes(types_.Get(), kSampleModule), quon::sOk);
    server_ = std::make_unique<remoting::Server>(keeper_.Get(), types_.Get());
    // The server has to be listening before the client side below connects to the same path.
    ASSERT_EQ(server_->Listen(directory_ + "/control"), quon::sOk);

    // velt-control's side: the application core's root locator, where it registers its modules.
    client_ = app_core::platform::RootServices::Create({});
    // The client needs the sample module too: the structures in a reply from Keep are resolved
    // through this locator.
    ASSERT_EQ(quon::RegisterSerializableTypes(client_->Locator(), kSampleModule), quon::sOk);
    quon::objptr_t<remoting::ConnectionFactory> factory(
        new remoting::ConnectionFactory(::getuid(), client_->Locator()));
    quon::remoting::ConnectionSettings settings;
    // Named so that the characters behind settings.endpoint stay alive until CreateRemoteRpc has
    // run; c_str() of a temporary would dangle after its statement.
    const std::string socket = directory_ + "/control";
    settings.endpoint = socket.c_str();
    ASSERT_EQ(factory->CreateRemoteRpc(quon::utils::MakeAnyptr(settings), connection_.Ref()), quon::sOk);
    quon::objptr_t<quon::IServiceLocator> remote;
    ASSERT_EQ(connection_->GetServiceLocator(remote.Ref()), quon::sOk);
    ASSERT_EQ(quon::GetInterface(remote.Get(), remoteKeeper_.Ref()), quon::sOk);
  }
  // Takes things down from the client inwards: the remote object, its connection, the server, and
  // last the directory holding the socket. gtest also runs this when SetUp stopped at a failed
  // assertion, so the connection may still be null.
  void TearDown() override {
    remoteKeeper_.Reset();
    if (connection_) connection_->Disconnect();
    connection_.Reset();
    server_.reset();
    std::filesystem::remove_all(directory_);
  }

  // Uses EXPECT because gtest's fatal assertions need a function that returns void. The pointer is
  // good only while client_ lives.
  quon::IAllocator* ClientAllocator() {
    quon::objptr_t<quon::IAllocator> allocator;
    EXPECT_EQ(quon::GetInterface(client_->Locator(), allocator.Ref()), quon::sOk);
    return allocator.Get();  // the root locator keeps its own reference
  }

  std::string directory_;
  quon::objptr_t<service::TypeServices> types_{new service::TypeServices()};
  quon::objptr_t<Keeper> keeper_{new Keeper()};
  std::unique_ptr<remoting::Server> server_;
  // Not reset in TearDown: it is released with the fixture, after the connection that was given
  // its locator has been dropped.
  std::shared_ptr<app_core::platform::RootServices> client_;
  quon::objptr_t<quon::remoting::IRemoteConnection> connection_;
  quon::objptr_t<IKeeper> remoteKeeper_;
};

TEST_F(StructuresTest, RegisteredStructuresArriveHeldAndComeBack) {
  const Sample sample = FilledSample();
  const Limits limits{7, 8};
  Envelope sent;
  sent.held = Held(&sample, Sample::typeInfo, ClientAllocator());
  sent.maybe.emplace(Held(&limits, Limits::typeInfo, ClientAllocator()));
  sent.many.push_back(Held(&limits, Limits::typeInfo, ClientAllocator()));
  sent.many.push_back(Held(&sample, Sample::typeInfo, ClientAllocator()));
  sent.number.emplace(5);

  Envelope back;
  ASSERT_EQ(remoteKeeper_->Keep(sent, back), quon::sOk);
  // Read straight from the service's object, so these checks cover the request alone, with the
  // structures resolved by types_.
  const Envelope kept = keeper_->Kept();
  ASSERT_NE(quon::AnyPtrCast<Sample>(kept.held), nullptr);
  EXPECT_EQ(*quon::AnyPtrCast<Sample>(kept.held), sample);
  ASSERT_TRUE(kept.maybe.has_value());
  EXPECT_EQ(*quon::AnyPtrCast<Limits>(*kept.maybe), limits);
  ASSERT_EQ(kept.many.size(), 2u);
  EXPECT_EQ(*quon::AnyPtrCast<Limits>(kept.many[0]), limits);
  EXPECT_EQ(*quon::AnyPtrCast<Sample>(kept.many[1]), sample);
  EXPECT_EQ(kept.number, quon::optional<std::uint32_t>(5));

  // The second call brings the first one's structures back to the client, resolved by its root locator.
  Envelope again;
  // Sending an empty envelope also puts holders with nothing in them through the request.
  ASSERT_EQ(remoteKeeper_->Keep(Envelope{}, again), quon::sOk);
  ASSERT_NE(quon::AnyPtrCast<Sample>(again.held), nullptr);
  EXPECT_EQ(*quon::AnyPtrCast<Sample>(again.held), sample);
  EXPECT_EQ(*quon::AnyPtrCast<Sample>(again.many[1]), sample);
  // The reply to the first call: the keeper had kept nothing yet, so a default Envelope came back.
  EXPECT_FALSE(back.held.object());
  EXPECT_FALSE(back.maybe.has_value());
}

// Both cases share one connection, so the second also needs it to go on working after the first
// refusal. The call count of zero at the end shows that the refusal came before Keep ran.
TEST_F(StructuresTest, StructuresTheServiceCannotResolveAreRefused) {
  const Limits limits{1, 2};
  struct Case {
    const char* name;
    const quon::SerObjTypeInfo* record;
  };
  for (const Case& c : {Case{"unknown type id", &kStrayInfo},
                        Case{"member count other than the registered record's", &kForeignSampleInfo}}) {
    SCOPED_TRACE(c.name);
    Envelope sent;
    sent.held = Held(&limits, c.record, ClientAllocator());
    Envelope back;
    EXPECT_EQ(remoteKeeper_->Keep(sent, back), quon::errInvalidArgument);
  }
  EXPECT_EQ(keeper_->Calls(), 0);
}

// Type lookups only: the records here hold no objects.
class TypesOnly final : public remoting::ObjectMarshaller {
 public:
  // Stores a plain pointer and takes no reference, so the locator must outlive this marshaller.
  explicit TypesOnly(quon::IServiceLocator* locator) : locator_(locator) {}
  void WriteObject(remoting::WireWriter&, quon::IObject*, quon::iid_t) override {
    throw remoting::WireError("no objects here");
  }
  void* ReadObject(remoting::WireReader&, quon::iid_t) override {
    throw remoting::WireError("no objects here");
  }
  quon::IServiceLocator* TypeLocator() override { return locator_; }

 private:
  quon::IServiceLocator* locator_;
};

// The product's records on the wire, with the service's type locator resolving what they hold.
class ProductRecordsTest : public ::testing::Test {
 protected:
  // EXPECT, since gtest's fatal assertions cannot be used in a constructor.
  ProductRecordsTest() { EXPECT_EQ(quon::RegisterSerializableTypes(types_.Get(), kSampleModule), quon::sOk); }

  // Writes and reads back in memory, with no connection. The writer's buffer begins with the frame
  // header, which the reader does not expect, so that is cut off first. Checking that nothing
  // remains catches a reader that consumes less than was written.
  template <class T>
  void RoundTrip(const T& sent, T& received) {
    remoting::WireWriter writer(&marshaller_);
    remoting::WriteValue(writer, sent);
    const std::vector<std::uint8_t> bytes(writer.Buffer().begin() + remoting::kFrameHeaderSize,
                                          writer.Buffer().end());
    remoting::WireReader reader(bytes.data(), bytes.size(), &marshaller_);
    remoting::ReadValue(reader, received);
    EXPECT_EQ(reader.Remaining(), 0u);
  }

  quon::objptr_t<service::TypeServices> types_{new service::TypeServices()};
  // Must stay declared after types_: members are initialized in order of declaration, and this
  // initializer reads types_.
  TypesOnly marshaller_{types_.Get()};
};

TEST_F(ProductRecordsTest, TravelMemberByMember) {
  vesk::BackupItem item;
  item.objectId = 1ull << 40;
  item.fileName = u"/home/u/eicar.com";
  item.dangerLevel = vesk::types::DangerLevel::High;
  item.detectName = "EICAR-Test-File";
  item.compoundObject = true;
  // Eight different bytes, so that a truncated value cannot compare equal.
  item.addTime = quon::datetime_t{0x0123456789abcdefll};
  item.fileSize = 68;
  vesk::BackupItem itemBack;
  RoundTrip(item, itemBack);
  EXPECT_EQ(itemBack.objectId, item.objectId);
  EXPECT_EQ(itemBack.fileName, item.fileName);
  EXPECT_EQ(itemBack.dangerLevel, item.dangerLevel);
  EXPECT_EQ(itemBack.detectName, item.detectName);
  EXPECT_TRUE(itemBack.compoundObject);
  EXPECT_EQ(itemBack.addTime, item.addTime);
  EXPECT_EQ(itemBack.fileSize, 68u);

  // The high half needs all 64 bits, and the neighbouring 100 and 200 differ, so taking one for
  // the other would show in unblockTime.
  const vesk::BlockedHost host{vesk::NetworkAddress{0x0a000001, 0x20010db8ull << 32, 6}, 100, 200,
                               "blocked by"};
  vesk::BlockedHost hostBack;
  RoundTrip(host, hostBack);
  EXPECT_EQ(hostBack.address.low, host.address.low);
  EXPECT_EQ(hostBack.address.high, host.address.high);
  EXPECT_EQ(hostBack.address.family, 6);
  EXPECT_EQ(hostBack.unblockTime, 200);
  EXPECT_EQ(hostBack.text, "blocked by");

  vesk::settings::SettingsChangeList changes;
  changes.TypeId = Sample::SERID;
  changes.Append("Title", "new");
  changes.Append("limits.Lower", "3");
  // The optional list starts out empty and has to be given a value before anything can be pushed
  // into it.
  changes.ScanChanges.emplace();
  changes.ScanChanges->push_back(vesk::settings::ScanSettingsChange{
      vesk::settings::kScanTargetPath, vesk::settings::kScanOperationAdd, "/srv"});
  // Only this flag is set; ServiceFlag keeps its default, so mixing up the two would fail the
  // checks below.
  changes.ReplaceNested = true;
  vesk::settings::SettingsChangeList changesBack;
  RoundTrip(changes, changesBack);
  EXPECT_EQ(changesBack.TypeId, Sample::SERID);
  ASSERT_EQ(changesBack.Items.size(), 2u);
  EXPECT_EQ(changesBack.Items[1].Key, "limits.Lower");
  EXPECT_EQ(changesBack.Items[1].Value, "3");
  ASSERT_TRUE(changesBack.ScanChanges.has_value());
  EXPECT_EQ((*changesBack.ScanChanges)[0].Value, "/srv");
  EXPECT_TRUE(changesBack.ReplaceNested);
  EXPECT_FALSE(changesBack.ServiceFlag);
}

TEST_F(ProductRecordsTest, ScanStatisticsTravelByTheirTypeRecord) {
  vesk::ScanTaskStatistics statistics;
  statistics.taskName = u"Scan_My_Computer";
  statistics.scannedObjects = 1000;
  statistics.skippedObjects = 3;
  vesk::ScanTaskStatistics back;
  RoundTrip(statistics, back);
  EXPECT_EQ(back.taskName, statistics.taskName);
  EXPECT_EQ(back.scannedObjects, 1000);
  EXPECT_EQ(back.skippedObjects, 3);
}

TEST_F(ProductRecordsTest, GuidsAndByteRangesTravelAsTheirBytes) {
  quon::guid_t guid(std::array<std::uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  quon::guid_t guidBack;
  RoundTrip(guid, guidBack);
  EXPECT_EQ(guidBack, guid);

  quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator> blob;
  // 300 elements make the length too large for one byte. The values wrap at 256: element 255 is
  // 255, element 256 is 0 and element 299 is 43.
  for (int i = 0; i < 300; ++i) blob.push_back(static_cast<std::uint8_t>(i));
  quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator> blobBack;
  RoundTrip(blob, blobBack);
  EXPECT_TRUE(std::equal(blob.begin(), blob.end(), blobBack.begin(), blobBack.end()));

  // Nothing larger than one frame's payload is sent.
  quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator> huge;
  // One byte past the limit. The exception is expected while writing, before there is a frame to
  // send.
  huge.resize(remoting::kMaxFramePayload + 1);
  remoting::WireWriter writer(&marshaller_);
  EXPECT_THROW(remoting::WriteValue(writer, huge), remoting::WireError);
}

// Overwrites a list count inside an otherwise well-formed payload and expects the reader to reject
// it.
TEST_F(ProductRecordsTest, RefusesCountsTheRemainingBytesDoNotBack) {
  quon::objptr_t<quon::IAllocator> allocator;
  ASSERT_EQ(quon::GetInterface(types_.Get(), allocator.Ref()), quon::sOk);
  // With its strings and lists empty, each of them takes up just its 4-byte count, which makes the
  // payload's layout fixed and the offset below computable.
  const Sample empty;
  remoting::WireWriter writer(&marshaller_);
  remoting::WriteValue(writer, Held(&empty, Sample::typeInfo, allocator.Get()));
  std::vector<std::uint8_t> bytes(writer.Buffer().begin() + remoting::kFrameHeaderSize,
                                  writer.Buffer().end());
  // Presence, id, member count, then the members up to the count of `ranges`; the counts of `ranges`,
  // `ports` and `names` end the payload.
  constexpr std::size_t kRangesCount = 1 + 4 + 4 + (1 + 4) + 4 + 4 + 8 + 4 + 4 + (4 + 8);
  // The sum gives 50, and three 4-byte counts make 62 bytes. If Sample's layout changes, the test
  // stops here instead of overwriting some other member.
  ASSERT_EQ(bytes.size(), kRangesCount + 12);
  // After the count at bytes 50 to 53, 8 bytes remain. A count of 8 would pass a check that allows
  // one byte per element, yet each Limits takes 4 + 8 = 12 bytes, so 8 of them need 96. The other
  // value is the largest a 32-bit count can hold.
  for (const std::uint32_t count : {0xFFFFFFFFu, 8u}) {
    SCOPED_TRACE(count);
    // Stores the count with its lowest byte first, so 8 becomes 8, 0, 0, 0. All four bytes are
    // replaced on each pass, leaving nothing of the previous count.
    for (int i = 0; i < 4; ++i) bytes[kRangesCount + i] = static_cast<std::uint8_t>(count >> (8 * i));
    remoting::WireReader reader(bytes.data(), bytes.size(), &marshaller_);
    quon::any_struct_t received;
    EXPECT_THROW(remoting::ReadValue(reader, received), remoting::WireError);
  }
}

}  // namespace
}  // namespace structures_test
