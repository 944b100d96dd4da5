// Frame header layout and reading whole frames from the socket.
#include "platform/remoting/frame.h"

#include "platform/remoting/socket.h"
#include "quon/remoting/results.h"

namespace remoting {
namespace {

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

}  // namespace

void StampFrameHeader(FrameHeader header, std::vector<std::uint8_t>* frame) {
    header.length = static_cast<std::uint32_t>(frame->size() - kFrameHeaderSize);
    std::uint8_t* at = frame->data();
    PutU32(at, header.length);
    PutU32(at + 4, static_cast<std::uint32_t>(header.kind));
    PutU32(at + 8, header.callId);
    PutU32(at + 12, header.objectId);
    PutU32(at + 16, header.interfaceId);
    PutU32(at + 20, header.slot);
}

FrameHeader ParseFrameHeader(const std::uint8_t* bytes) {
    FrameHeader header;
    header.length = GetU32(bytes);
    header.kind = static_cast<FrameKind>(GetU32(bytes + 4));
    header.callId = GetU32(bytes + 8);
    header.objectId = GetU32(bytes + 12);
    header.interfaceId = GetU32(bytes + 16);
    header.slot = GetU32(bytes + 20);
    return header;
}

bool IsValidHeader(const FrameHeader& header) {
    const auto kind = static_cast<std::uint32_t>(header.kind);
    return header.length <= kMaxFramePayload && kind >= 1 && kind <= 4;
}

result_t ReadFrame(int fd, Frame* frame) {
    std::uint8_t bytes[kFrameHeaderSize];
    const result_t head = ReceiveAll(fd, bytes, sizeof(bytes));
    if (QUON_FAILED(head)) return head;
    frame->header = ParseFrameHeader(bytes);
    if (!IsValidHeader(frame->header)) return quon::remoting::errConnectionLost;
    frame->payload.resize(frame->header.length);
    return frame->payload.empty() ? quon::sOk : ReceiveAll(fd, frame->payload.data(), frame->payload.size());
}

}  // namespace remoting
