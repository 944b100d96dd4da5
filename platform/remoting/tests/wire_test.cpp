// The value encoding and frame header on their own: round trips and refusals of malformed input.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/remoting/frame.h"
#include "platform/remoting/socket.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "quon/remoting/results.h"
#include "quon/serialization/variant.h"
#include "vesk_common/interfaces/task_records.h"

namespace remoting {
namespace {

// Strips the room that WireWriter keeps for the frame header at the front of its buffer, so tests
// compare and decode only the encoded values.
std::vector<std::uint8_t> Payload(WireWriter& writer) {
  return {writer.Buffer().begin() + kFrameHeaderSize, writer.Buffer().end()};
}

// Encodes a value and decodes it into a fresh default-constructed one. The check that nothing
// remains catches a Read that takes fewer bytes than its Write produced, which comparing the
// values alone could miss.
template <class T>
T RoundTrip(const T& value) {
  WireWriter writer;
  WriteValue(writer, value);
  const auto bytes = Payload(writer);
  WireReader reader(bytes.data(), bytes.size());
  T copy{};
  ReadValue(reader, copy);
  EXPECT_EQ(reader.Remaining(), 0u);
  return copy;
}

TEST(WireTest, IntegersAreLittleEndianAndFixedWidth) {
  WireWriter writer;
  // -2 travels as the unsigned 0xFFFFFFFE, lowest byte first, giving FE FF FF FF; 0x0102 then
  // takes exactly two bytes, 02 01, with no padding between the values.
  WriteValue(writer, std::int32_t{-2});
  WriteValue(writer, std::uint16_t{0x0102});
  EXPECT_EQ(Payload(writer), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01}));
}

TEST(WireTest, RejectsMalformedPayloads) {
  // One malformed payload and the read that must refuse it. The lambdas capture nothing, so they
  // convert to a plain function pointer and cases of different value types fit in one table.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    void (*read)(WireReader&);
  };
  const Case cases[] = {
      {"truncated integer",
       {1, 2, 3},
       [](WireReader& r) {
         std::uint32_t v;
         ReadValue(r, v);
       }},
      {"flag other than 0 or 1",
       {2},
       [](WireReader& r) {
         bool v;
         ReadValue(r, v);
       }},
      {"string longer than payload",
       {9, 0, 0, 0, 'a'},
       [](WireReader& r) {
         // The count says 9 characters while one byte is left, so the read throws before the
         // string is resized.
         quon::types::string8_t v;
         ReadValue(r, v);
       }},
      {"wide string longer than payload",
       {2, 0, 0, 0, 'a', 0},
       [](WireReader& r) {
         // The count is in 16-bit units, not bytes: two bytes are left, which hold 2 / 2 = 1 unit,
         // so a count of 2 is refused.
         quon::types::string16_t v;
         ReadValue(r, v);
       }},
      {"vector count beyond payload",
       {0xFF, 0xFF, 0xFF, 0xFF},
       [](WireReader& r) {
         quon::types::vector_t<std::uint8_t> v;
         ReadValue(r, v);
       }},
      // Two 8-byte elements cannot come out of the 8 bytes left: refused before the vector is sized.
      {"vector count beyond its elements' least size",
       {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
       [](WireReader& r) {
         quon::types::vector_t<std::uint64_t> v;
         ReadValue(r, v);
       }},
      {"record vector count beyond its records' least size",
       {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       [](WireReader& r) {
         vesk::ValidationMessages v;  // each message takes at least its id and its argument count
         ReadValue(r, v);
       }},
      {"presence byte other than 0 or 1",
       {2, 0, 0, 0, 0},
       [](WireReader& r) {
         // Four bytes follow the presence byte, enough for the integer, so the only thing wrong
         // here is the flag value 2.
         quon::optional<std::int32_t> v;
         ReadValue(r, v);
       }},
      {"variant kind that cannot travel",
       {13, 0, 0, 0},
       [](WireReader& r) {
         quon::Variant v;
         ReadValue(r, v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WireReader reader(c.bytes.data(), c.bytes.size());
    EXPECT_THROW(c.read(reader), WireError);
  }
}

// A message whose one argument is a message, `depth` times over, as a hostile peer would send it.
std::vector<std::uint8_t> NestedMessages(int depth) {
  // Each level adds ten bytes and the innermost message eight, so a depth of 10 gives 108 bytes.
  // Nothing has to be closed after the innermost message, because no field follows a nested
  // message in the encoding.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < depth; ++i)
    bytes.insert(bytes.end(), {7, 0, 0, 0, 1, 0, 0, 0, /*text*/ 0, /*message*/ 1});
  // The innermost message has an argument count of zero, which ends the chain.
  bytes.insert(bytes.end(), {7, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

TEST(WireTest, ValuesNestedBeyondTheLimitAreInvalidDataNotAStackOverflow) {
  const auto shallow = NestedMessages(10);
  WireReader fits(shallow.data(), shallow.size());
  vesk::TrMessage message;
  ReadValue(fits, message);
  EXPECT_EQ(fits.Remaining(), 0u);
  ASSERT_EQ(message.arguments.size(), 1u);
  EXPECT_TRUE(message.arguments[0].message.has_value());

  // NestedMessages(n) holds n + 1 messages, so the first depth passes the limit even if each
  // message took a single nesting level. The second is about a megabyte of payload, where
  // unbounded recursion would run out of stack before reaching the end.
  for (const int depth : {limits::kMaxNestingDepth, 100000}) {
    const auto deep = NestedMessages(depth);
    WireReader tooDeep(deep.data(), deep.size());
    vesk::TrMessage refused;
    EXPECT_THROW(ReadValue(tooDeep, refused), WireError) << depth;
  }
}

TEST(WireTest, VariantsKeepKindAndValue) {
  using namespace quon::variant_kind;
  // -300 does not fit in one byte and is negative, so both the width and the sign have to survive.
  EXPECT_EQ(*RoundTrip(quon::Variant::Make<Int16>(-300)).GetIf<Int16>(), -300);
  // Only a bit in the upper half is set, so a value cut to 32 bits would come back as 0.
  EXPECT_EQ(*RoundTrip(quon::Variant::Make<UInt64>(1ull << 60)).GetIf<UInt64>(), 1ull << 60);
  EXPECT_EQ(*RoundTrip(quon::Variant::Make<Bool>(true)).GetIf<Bool>(), true);
  EXPECT_EQ(RoundTrip(quon::Variant::Make<DateTime>(quon::datetime_t{123456789})).GetIf<DateTime>()->count,
            123456789);
  EXPECT_EQ(*RoundTrip(quon::Variant::Make<String8>(quon::types::string8_t("text"))).GetIf<String8>(),
            "text");
  EXPECT_EQ(RoundTrip(quon::Variant()).Kind(), Empty);
}

TEST(WireTest, ObjectVariantsAreNotSent) {
  // A null object is enough: the kind alone decides the refusal, since Object is not among the
  // kinds VisitTravellingKind accepts.
  quon::Variant value = quon::Variant::Make<quon::variant_kind::Object>(nullptr);
  WireWriter writer;
  EXPECT_THROW(WriteValue(writer, value), WireError);
}

TEST(FrameTest, HeaderRoundTripsAndBadHeadersAreRefused) {
  std::vector<std::uint8_t> frame(kFrameHeaderSize + 3);
  // The length is given as 0 but parsed back as 3: StampFrameHeader takes it from the buffer's
  // size beyond the header. The other fields all differ from one another, so two swapped fields
  // would show.
  StampFrameHeader(FrameHeader{0, FrameKind::Callback, 7, 8, 0x887632c7, 13}, &frame);
  const FrameHeader header = ParseFrameHeader(frame.data());
  EXPECT_EQ(header.length, 3u);
  EXPECT_EQ(header.kind, FrameKind::Callback);
  EXPECT_EQ(header.callId, 7u);
  EXPECT_EQ(header.objectId, 8u);
  EXPECT_EQ(header.interfaceId, 0x887632c7u);
  EXPECT_EQ(header.slot, 13u);
  EXPECT_TRUE(IsValidHeader(header));

  EXPECT_FALSE(IsValidHeader(FrameHeader{0, static_cast<FrameKind>(5), 1, 0, 0, 0}));
  // One byte past the largest payload; the other fields are acceptable, so the length alone causes
  // the refusal.
  EXPECT_FALSE(IsValidHeader(FrameHeader{kMaxFramePayload + 1, FrameKind::Call, 1, 0, 0, 0}));
}

// Gives each test a connected pair of stream sockets: the FrameReader under test reads one end
// while the test plays the peer on the other. UniqueFd owns both ends.
class FrameReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    reading_ = UniqueFd(ends[0]);
    writing_ = UniqueFd(ends[1]);
  }
  // Expects one write to take everything. The socket is blocking, so bytes beyond what its buffer
  // holds wait for a reader; larger amounts are therefore sent from a second thread.
  void Send(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(::write(writing_.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Returns only a header that announces `length` payload bytes. The frame is built at full size
  // first because the stamped length comes from the buffer's size, then cut back to the header.
  static std::vector<std::uint8_t> Header(std::uint32_t length) {
    std::vector<std::uint8_t> frame(kFrameHeaderSize + length);
    StampFrameHeader(FrameHeader{0, FrameKind::Call, 1, 0, 0, 2}, &frame);
    frame.resize(kFrameHeaderSize);
    return frame;
  }

  UniqueFd reading_;
  UniqueFd writing_;
};

TEST_F(FrameReaderTest, AFrameArrivingInPiecesIsReadWhole) {
  FrameReader reader(reading_.Get(), 1024, std::chrono::milliseconds(2000));
  Send(Header(5));
  Send({1, 2});
  Send({3, 4, 5});
  Frame frame;
  ASSERT_EQ(reader.Next(&frame), quon::sOk);
  EXPECT_EQ(frame.payload, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(FrameReaderTest, AnAnnouncedFrameThatNeverCompletesBreaksTheConnectionAtItsDeadline) {
  FrameReader reader(reading_.Get(), 16u << 20, std::chrono::milliseconds(100));
  // The announced length equals the reader's bound, so the header is accepted and only the
  // deadline can end the wait; the writing end stays open and never signals an end of stream.
  Send(Header(16u << 20));
  Send({1, 2, 3});
  const auto start = std::chrono::steady_clock::now();
  Frame frame;
  EXPECT_EQ(reader.Next(&frame), quon::remoting::errConnectionLost);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A long frame's payload holds what arrived and no more, paid from the budget while it is unfinished;
// a wait that ends before the frame does keeps what arrived for the next one.
TEST_F(FrameReaderTest, ALongFrameTakesFromTheBudgetExactlyWhatArrivedUntilItIsWhole) {
  constexpr std::size_t kBudget = 8u << 20;
  constexpr std::uint32_t kLength = 1u << 20;
  PartialFrameBudget budget(kBudget);
  FrameReader reader(reading_.Get(), 16u << 20, std::chrono::seconds(30), &budget);
  std::vector<std::uint8_t> bytes = Header(kLength);
  // Multiplying by 7 gives a pattern that runs through all 256 byte values before repeating, so
  // most shifted or misplaced pieces would fail the comparison below.
  for (std::uint32_t i = 0; i < kLength; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
  constexpr std::size_t kFirst = 100000;
  Send(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kFrameHeaderSize + kFirst));
  Frame frame;
  // The 100 ms limit belongs to this wait, not to the frame, which has 30 seconds. The result is
  // therefore a timeout, and the same reader can go on with the frame.
  EXPECT_EQ(reader.Next(&frame, std::chrono::steady_clock::now() + std::chrono::milliseconds(100)),
            quon::remoting::errCallTimeout);
  // Only payload bytes are charged, not the header: 8388608 - 100000 = 8288608 are left.
  EXPECT_EQ(budget.Left(), kBudget - kFirst);

  // The remaining 948576 bytes are sent from a thread, so that Next can drain the socket while
  // they are written.
  std::thread rest([&] {
    const std::uint8_t* from = bytes.data() + kFrameHeaderSize + kFirst;
    EXPECT_EQ(SendAll(writing_.Get(), from, bytes.size() - kFrameHeaderSize - kFirst), quon::sOk);
  });
  ASSERT_EQ(reader.Next(&frame), quon::sOk);
  rest.join();
  EXPECT_TRUE(std::equal(frame.payload.begin(), frame.payload.end(), bytes.begin() + kFrameHeaderSize));
  EXPECT_EQ(frame.payload.size(), kLength);
  EXPECT_EQ(budget.Left(), kBudget);
}

TEST_F(FrameReaderTest, ALongFrameThatWouldPassTheBudgetBreaksTheConnectionAndGivesBackWhatItHeld) {
  constexpr std::size_t kBudget = 256u << 10;
  PartialFrameBudget budget(kBudget);
  {
    FrameReader reader(reading_.Get(), 16u << 20, std::chrono::seconds(30), &budget);
    Send(Header(1u << 20));
    std::thread sender([&] {
      // 400 KiB is more than the 256 KiB budget but less than the announced 1 MiB, so the budget
      // runs out before the frame could complete.
      const std::vector<std::uint8_t> chunk(400u << 10, 1);
      SendAll(writing_.Get(), chunk.data(), chunk.size());
    });
    Frame frame;
    EXPECT_EQ(reader.Next(&frame), quon::remoting::errConnectionLost);
    ::shutdown(reading_.Get(), SHUT_RDWR);
    // The sender may still be blocked on a full socket that nobody reads any more; the shutdown
    // before this line releases it, and without that the join could wait forever.
    sender.join();
  }
  // Checked after the inner scope, when the reader is gone and can no longer hold any part of the
  // budget.
  EXPECT_EQ(budget.Left(), kBudget);
}

// A receive on a socket with a receive timeout wakes after each slice: it waits on while its deadline
// is ahead (none, or one farther than a slice), and ends at the deadline, never as a lost connection.
TEST_F(FrameReaderTest, AReceiveWaitsThroughTheSocketsSlicesUntilItsDeadline) {
  constexpr std::chrono::milliseconds kSlice{20};
  ASSERT_TRUE(SetReceiveSlice(reading_.Get(), kSlice));
  std::uint8_t byte = 0;
  std::size_t received = 0;
  // Nothing is sent, so the 150 ms deadline spans several 20 ms slices, and an early wake must not
  // be reported as the result.
  EXPECT_EQ(ReceiveSome(reading_.Get(), &byte, 1, &received,
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(150), kSlice),
            quon::remoting::errCallTimeout);

  for (const bool bounded : {false, true}) {
    SCOPED_TRACE(bounded ? "with a deadline" : "without a deadline");
    std::thread late([&] {
      // Four slices pass, about 80 ms, before the byte arrives, so the receive has to outlast
      // several wakes.
      std::this_thread::sleep_for(kSlice * 4);
      Send({42});
    });
    const auto deadline = bounded ? std::chrono::steady_clock::now() + std::chrono::seconds(30)
                                  : std::chrono::steady_clock::time_point::max();
    EXPECT_EQ(ReceiveSome(reading_.Get(), &byte, 1, &received, deadline, kSlice), quon::sOk);
    late.join();
    EXPECT_EQ(byte, 42);
  }
}

TEST_F(FrameReaderTest, AFrameLongerThanTheReadersBoundIsRefusedFromItsHeader) {
  FrameReader reader(reading_.Get(), 1024);
  // One byte over the bound and no payload behind it: the refusal can rest on the header alone.
  Send(Header(1025));
  Frame frame;
  EXPECT_EQ(reader.Next(&frame), quon::remoting::errConnectionLost);
}

}  // namespace
}  // namespace remoting
