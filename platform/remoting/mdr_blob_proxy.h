// The client's stand-in of the service's blob manager.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"

namespace remoting {

// Forwards blob installation and removal to the service, with the status structure sent along and
// read back from the answer.
class MdrBlobManagerProxy final : public Proxy<vesk::IMdrBlobManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::IMdrBlobManager;

  // `blob` is a const reference, so it travels in only; its bytes count towards the request's
  // payload.
  result_t Install(const vesk::MdrBlobBytes& blob, vesk::MdrBlobStatus& status) override {
    return Call<&I::Install>(blob, status);
  }
  result_t Remove(vesk::MdrBlobStatus& status) override { return Call<&I::Remove>(status); }
};

}  // namespace remoting
