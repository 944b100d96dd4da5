// The product service's installation of a patch and the saving of the administrator's approvals of its
// agreements, as the update action calls it and the transport carries it.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/containers/guid.h"
#include "quon/remoting/wire_declaration.h"
#include "vesk_common/interfaces/patch_records.h"

namespace vesk {

class IPatchApprover : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x0935cd7b;

  // Starts the installation; its course is told by the patch events.
  virtual result_t Install(const PatchInfo& patch, const StatementAnswer& statementAnswer) = 0;  // 3
  // The end-user agreement and privacy policy of that identifier were accepted.
  virtual result_t SaveEulaApproval(const quon::guid_t& agreementId) = 0;  // 4
  // The cloud network statement of that identifier was accepted.
  virtual result_t SaveStatementApproval(const quon::guid_t& agreementId) = 0;  // 5

 protected:
  ~IPatchApprover() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IPatchApprover> {
  static constexpr const char* name = "PatchApprover";
  using I = vesk::IPatchApprover;
  using Slots = SlotList<Slot<3, &I::Install, "Install", SlotAccess::Change>,
                         Slot<4, &I::SaveEulaApproval, "SaveEulaApproval", SlotAccess::Change>,
                         Slot<5, &I::SaveStatementApproval, "SaveStatementApproval", SlotAccess::Change>>;
};
