// The value encoding and frame header on their own: round trips and refusals of malformed input.
#include <gtest/gtest.h>

#include "platform/remoting/frame.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "quon/serialization/variant.h"

namespace remoting {
namespace {

std::vector<std::uint8_t> Payload(WireWriter& writer) {
    return {writer.Buffer().begin() + kFrameHeaderSize, writer.Buffer().end()};
}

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
    WriteValue(writer, std::int32_t{-2});
    WriteValue(writer, std::uint16_t{0x0102});
    EXPECT_EQ(Payload(writer), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0x01}));
}

TEST(WireTest, RejectsMalformedPayloads) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        void (*read)(WireReader&);
    };
    const Case cases[] = {
        {"truncated integer", {1, 2, 3}, [](WireReader& r) { std::uint32_t v; ReadValue(r, v); }},
        {"flag other than 0 or 1", {2}, [](WireReader& r) { bool v; ReadValue(r, v); }},
        {"string longer than payload", {9, 0, 0, 0, 'a'}, [](WireReader& r) { quon::types::string8_t v; ReadValue(r, v); }},
        {"wide string longer than payload", {2, 0, 0, 0, 'a', 0}, [](WireReader& r) { quon::types::string16_t v; ReadValue(r, v); }},
        {"vector count beyond payload", {0xFF, 0xFF, 0xFF, 0xFF}, [](WireReader& r) {
             quon::types::vector_t<std::uint8_t> v;
             ReadValue(r, v);
         }},
        {"presence byte other than 0 or 1", {2, 0, 0, 0, 0}, [](WireReader& r) { quon::optional<std::int32_t> v; ReadValue(r, v); }},
        {"variant kind that cannot travel", {13, 0, 0, 0}, [](WireReader& r) { quon::Variant v; ReadValue(r, v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WireReader reader(c.bytes.data(), c.bytes.size());
        EXPECT_THROW(c.read(reader), WireError);
    }
}

TEST(WireTest, VariantsKeepKindAndValue) {
    using namespace quon::variant_kind;
    EXPECT_EQ(*RoundTrip(quon::Variant::Make<Int16>(-300)).GetIf<Int16>(), -300);
    EXPECT_EQ(*RoundTrip(quon::Variant::Make<UInt64>(1ull << 60)).GetIf<UInt64>(), 1ull << 60);
    EXPECT_EQ(*RoundTrip(quon::Variant::Make<Bool>(true)).GetIf<Bool>(), true);
    EXPECT_EQ(RoundTrip(quon::Variant::Make<DateTime>(quon::datetime_t{123456789})).GetIf<DateTime>()->count, 123456789);
    EXPECT_EQ(*RoundTrip(quon::Variant::Make<String8>(quon::types::string8_t("text"))).GetIf<String8>(), "text");
    EXPECT_EQ(RoundTrip(quon::Variant()).Kind(), Empty);
}

TEST(WireTest, ObjectVariantsAreNotSent) {
    quon::Variant value = quon::Variant::Make<quon::variant_kind::Object>(nullptr);
    WireWriter writer;
    EXPECT_THROW(WriteValue(writer, value), WireError);
}

TEST(FrameTest, HeaderRoundTripsAndBadHeadersAreRefused) {
    std::vector<std::uint8_t> frame(kFrameHeaderSize + 3);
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
    EXPECT_FALSE(IsValidHeader(FrameHeader{kMaxFramePayload + 1, FrameKind::Call, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace remoting
