// The transport's frames: a fixed little-endian header followed by the payload.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "quon/base/result.h"

namespace remoting {

enum class FrameKind : std::uint32_t {
    Call = 1,            // client to server
    Return = 2,          // server's answer to a call
    Callback = 3,        // server to an object the client exported
    CallbackReturn = 4,  // client's answer to a callback
};

struct FrameHeader {
    std::uint32_t length = 0;  // payload bytes after the header
    FrameKind kind = FrameKind::Call;
    std::uint32_t callId = 0;  // 0: one-way, no answer expected
    std::uint32_t objectId = 0;
    std::uint32_t interfaceId = 0;
    std::uint32_t slot = 0;
};

constexpr std::size_t kFrameHeaderSize = 24;
// Anything longer is a broken or hostile peer.
constexpr std::uint32_t kMaxFramePayload = 16u << 20;

// Writes the header into the first kFrameHeaderSize bytes of `frame`, taking the length from its size.
void StampFrameHeader(FrameHeader header, std::vector<std::uint8_t>* frame);
FrameHeader ParseFrameHeader(const std::uint8_t* bytes);
bool IsValidHeader(const FrameHeader& header);

struct Frame {
    FrameHeader header;
    std::vector<std::uint8_t> payload;
};

// Blocks until one whole frame arrived; errConnectionLost on close or a malformed header.
result_t ReadFrame(int fd, Frame* frame);

// Reads frames through a buffer of its own, so a run of small frames costs one receive, not two each.
class FrameReader {
public:
    // `spin`: how long each receive polls before it sleeps (see ReceiveSome).
    explicit FrameReader(int fd, std::chrono::microseconds spin = {}) : fd_(fd), spin_(spin) {}

    // Like ReadFrame; the payload vector of `frame` is reused when it has room.
    result_t Next(Frame* frame);

private:
    result_t Fill(std::size_t needed);

    int fd_;
    std::chrono::microseconds spin_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace remoting
