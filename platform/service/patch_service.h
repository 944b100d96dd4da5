// The service's application update: the update state, the patches the scenario offers and their
// installation. Approvals of the agreements and every installation request are kept in the stored
// documents of section "patches":
//
//   eula-approval/GUID        "accepted": the end-user agreement and privacy policy of that id
//   statement-approval/GUID   "accepted": the cloud network statement of that id
//   install-request           "NAME statement=none|yes|no": the last installation asked for
//
// An installation publishes PatchInstallStarted, then as the patch's outcome says PatchInstalled and
// OSRebootRequired, PatchInstalled and ProgramRestartRequired with the restart command, or
// PatchInstallError. After a successful one no update is left to install, and the application
// information tells what the installation asks for (a restart of the system or of the application).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/event_hub.h"
#include "platform/service/scenario.h"
#include "platform/service/store/document_store.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/patch_approver.h"
#include "vesk_common/interfaces/patch_info_provider.h"
#include "vesk_common/interfaces/product_update_state_provider.h"

namespace service {

// What a completed installation asks for.
struct InstalledPatch {
  bool rebootRequired = false;
  std::string restartCommand;
};

class PatchService final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IProductUpdateStateProvider,
                                    vesk::IPatchInfoProvider, vesk::IPatchApprover> {
 public:
  // The ids of the events it publishes come from `nextEventId`, the sequence of every other service event,
  // so that no stored event is replaced. The store and the hub must outlive this object.
  PatchService(const Scenario& scenario, EventHub& events, store::DocumentStore& documents,
               std::function<std::int64_t()> nextEventId);

  result_t GetUpdateState(vesk::ProductUpdateState& state) override;
  result_t GetPatches(vesk::PatchList& patches, const quon::types::string8_t& language) override;
  // errNotFound for a patch that is not on offer; errAccessDenied while its end-user agreement is not
  // accepted; errInvalidState once an update was installed.
  result_t Install(const vesk::PatchInfo& patch, const vesk::StatementAnswer& statementAnswer) override;
  // errNotFound for an id that no offered patch carries.
  result_t SaveEulaApproval(const quon::guid_t& agreementId) override;
  result_t SaveStatementApproval(const quon::guid_t& agreementId) override;

  // The installation completed so far, if any.
  std::optional<InstalledPatch> Installed();

 private:
  const ScenarioPatch* OfferedPatch(const std::string& name) const;
  bool HasAgreement(const quon::guid_t& id, bool eula) const;
  result_t SaveApproval(const quon::guid_t& id, bool eula);
  void Publish(vesk::types::EventName::Type type, std::vector<vesk::EventDataEntry> fields = {});

  const Scenario& scenario_;
  EventHub& events_;
  store::DocumentStore& documents_;
  std::function<std::int64_t()> nextEventId_;
  std::mutex mutex_;
  std::optional<InstalledPatch> installed_;
};

}  // namespace service
