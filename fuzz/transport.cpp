// What a client sends the service: frames read from a socket as the server reads them, and payloads
// decoded as the records of the service's calls. The first byte picks the record.
#include <sys/socket.h>
#include <unistd.h>

#include "fuzz/fuzz_input.h"
#include "platform/remoting/frame.h"
#include "platform/remoting/limits.h"
#include "platform/remoting/socket.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "quon/serialization/variant.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/task_records.h"

namespace {

void ReadFrames(const std::uint8_t* data, std::size_t size) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  remoting::UniqueFd reading(ends[0]);
  remoting::UniqueFd writing(ends[1]);
  // Small inputs fit the socket's buffer whole; the end of the input is the end of the connection.
  if (size > 64 * 1024 || ::write(writing.Get(), data, size) != static_cast<ssize_t>(size)) return;
  writing.Reset();
  remoting::FrameReader reader(reading.Get(), remoting::limits::kMaxRequestPayload,
                               std::chrono::milliseconds(10));
  remoting::Frame frame;
  while (QUON_SUCCEEDED(reader.Next(&frame))) {
  }
}

template <class T>
void Decode(const std::uint8_t* data, std::size_t size) {
  remoting::WireReader reader(data, size);
  T value{};
  try {
    remoting::ReadValue(reader, value);
  } catch (const remoting::WireError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t* payload = data + 1;
  const std::size_t length = size - 1;
  switch (data[0] % 8) {
    case 0:
      ReadFrames(payload, length);
      break;
    case 1:
      Decode<vesk::TaskInfo>(payload, length);
      break;
    case 2:
      Decode<vesk::ValidationOutcome>(payload, length);
      break;
    case 3:
      Decode<vesk::TrMessage>(payload, length);
      break;
    case 4:
      Decode<vesk::EventFilter>(payload, length);
      break;
    case 5:
      Decode<quon::types::vector_t<quon::Variant>>(payload, length);
      break;
    case 6:
      Decode<quon::optional<quon::types::string16_t>>(payload, length);
      break;
    case 7:
      Decode<vesk::Event>(payload, length);
      break;
  }
  return 0;
}
