// The connection slots of a server and who may take them.
#include "platform/remoting/admission.h"

#include "platform/remoting/limits.h"

namespace remoting {

bool OnlyKeptSlotsLeft(const SlotsInUse& inUse) {
  return inUse.total >= limits::kMaxConnections - limits::kKeptConnections;
}

// Root's share is not bounded: it runs the product, and its clients are the ones the kept slots are for.
bool AdmitsConnection(const SlotsInUse& inUse, uid_t uid, bool privileged) {
  if (inUse.total >= limits::kMaxConnections) return false;
  if (uid != 0 && inUse.ofAccount >= limits::kMaxConnectionsPerAccount) return false;
  return privileged || !OnlyKeptSlotsLeft(inUse);
}

}  // namespace remoting
