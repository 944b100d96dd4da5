// The product service's keeper of the detection-and-response configuration blob, as the load-mdr-blob
// and remove-mdr-blob actions call it and the transport carries it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/remoting/request_bound.h"
#include "quon/remoting/wire_declaration.h"

namespace vesk {

// The blob's bytes as its file holds them; the caller passes them read-only.
using MdrBlobBytes = quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator>;

// What the service tells of the blob after an install or a removal, in the states the application
// information shows: 0 not loaded, 1 valid, 2 expired, 3 corrupted. The caller passes it
// default-initialised and does not read it.
struct MdrBlobStatus {
  std::uint32_t state = 0;
};

inline auto WireFields(MdrBlobStatus& r) { return std::tie(r.state); }

// The longest blob one install call carries: the request bound less the byte count and the status
// record that travel with the bytes.
inline constexpr std::size_t kMaxMdrBlobSize =
    quon::remoting::kMaxRequestPayload - sizeof(std::uint32_t) - sizeof(MdrBlobStatus);

class IMdrBlobManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x088605e3;

  // Negative: the blob was not loaded.
  virtual result_t Install(const MdrBlobBytes& blob, MdrBlobStatus& status) = 0;  // 3
  // 0x8000004c (not found): no blob is loaded; any other negative code is a failure.
  virtual result_t Remove(MdrBlobStatus& status) = 0;  // 4

 protected:
  ~IMdrBlobManager() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IMdrBlobManager> {
  static constexpr const char* name = "MdrBlobManager";
  using I = vesk::IMdrBlobManager;
  using Slots = SlotList<Slot<3, &I::Install, "Install", SlotAccess::Change>,
                         Slot<4, &I::Remove, "Remove", SlotAccess::Change>>;
};
