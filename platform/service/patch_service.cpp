// The stand-in service's application update.
#include "platform/service/patch_service.h"

#include <ctime>
#include <exception>
#include <utility>

#include "quon/result/codes.h"
#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {
namespace {

namespace EventName = vesk::types::EventName;

constexpr const char* kSection = "patches";

// Documents are stored as raw bytes, with no terminator and no length added to the text.
store::Bytes Bytes(const std::string& text) { return store::Bytes(text.begin(), text.end()); }

// An absent answer is kept apart from a refusal: no value gives "none", true gives "yes" and false
// gives "no".
std::string AnswerText(const vesk::StatementAnswer& answer) {
  if (!answer.has_value()) return "none";
  return *answer ? "yes" : "no";
}

// The agreement and the statement stay unset when the scenario has none, so a client can tell a
// patch without one from a patch with an empty one. A statement is sent with its id and place
// only.
vesk::PatchInfo ToPatchInfo(const ScenarioPatch& known) {
  vesk::PatchInfo patch;
  patch.name = known.name.c_str();
  patch.firstText = known.firstText.c_str();
  patch.secondText = known.secondText.c_str();
  patch.offerState = known.offerState;
  patch.version = known.version.c_str();
  if (known.eula)
    patch.eula = vesk::PatchEula{known.eula->id, known.eula->text.c_str(), known.eula->place.c_str()};
  if (known.statement)
    patch.statement = vesk::PatchStatement{known.statement->id, {}, known.statement->place.c_str()};
  return patch;
}

}  // namespace

// The scenario is held by reference as well, so it must live as long as the store and the hub.
PatchService::PatchService(const Scenario& scenario, EventHub& events, store::DocumentStore& documents,
                           std::function<std::int64_t()> nextEventId)
    : scenario_(scenario), events_(events), documents_(documents), nextEventId_(std::move(nextEventId)) {}

result_t PatchService::GetUpdateState(vesk::ProductUpdateState& state) {
  std::lock_guard lock(mutex_);
  state = vesk::ProductUpdateState{};
  // Once installed, nothing is waiting to be installed.
  state.state = installed_ ? static_cast<std::int32_t>(vesk::types::ProductUpdateStatus::NoUpdatesAvailable)
                           : static_cast<std::int32_t>(scenario_.info.updateState);
  state.version = scenario_.info.updateVersion.c_str();
  return quon::sOk;
}

// The scenario's texts stand for every language.
result_t PatchService::GetPatches(vesk::PatchList& patches, const quon::types::string8_t&) {
  // No lock is taken, since only the constant scenario is read. Patches with a nonzero offerState
  // are listed too, and so is a patch that has been installed.
  patches.clear();
  for (const ScenarioPatch& known : scenario_.patches) patches.push_back(ToPatchInfo(known));
  return quon::sOk;
}

// The mutex is held to the end, events included, so two calls cannot both find installed_ empty.
// It is not recursive: nextEventId_ runs under it and must not call a locking method of this
// object.
result_t PatchService::Install(const vesk::PatchInfo& patch, const vesk::StatementAnswer& statementAnswer) {
  std::lock_guard lock(mutex_);
  // Only the name is read from the caller's patch; everything else comes from the scenario.
  const ScenarioPatch* known = OfferedPatch(patch.name.c_str());
  if (known == nullptr) return quon::errNotFound;
  if (installed_) return quon::errInvalidState;
  try {
    // Approvals are found by agreement id, so one approval covers every patch with that agreement.
    // The statement answer is recorded below but does not decide whether the installation goes on.
    if (known->eula && !documents_.Get(kSection, "eula-approval/" + known->eula->id.ToString()))
      return quon::errAccessDenied;
    // The request is stored before the first event, so a store failure returns eFail with nothing
    // published. For a patch P1 refused the statement the text is "P1 statement=no".
    documents_.Put(kSection, "install-request",
                   Bytes(known->name + " statement=" + AnswerText(statementAnswer)));
  } catch (const std::exception&) {
    return quon::eFail;
  }
  Publish(EventName::PatchInstallStarted);
  switch (known->outcome) {
    case PatchOutcome::Reboot:
      Publish(EventName::PatchInstalled);
      Publish(EventName::OSRebootRequired);
      // Installed() waits for the mutex, so it sees this value only after both events were handed
      // to the hub.
      installed_ = InstalledPatch{true, {}};
      return quon::sOk;
    case PatchOutcome::Restart:
      Publish(EventName::PatchInstalled);
      Publish(EventName::ProgramRestartRequired,
              {vesk::EventDataEntry{vesk::types::AdditionalName::RestartCommand,
                                    quon::Variant::Make<quon::variant_kind::String8>(
                                        quon::types::string8_t(known->restartCommand.c_str()))}});
      installed_ = InstalledPatch{false, known->restartCommand};
      return quon::sOk;
    // The call still succeeds, and the failure is told by the event alone. installed_ stays empty,
    // so the same patch can be installed again.
    case PatchOutcome::Error:
      Publish(EventName::PatchInstallError);
      return quon::sOk;
  }
  return quon::sOk;
}

std::optional<InstalledPatch> PatchService::Installed() {
  std::lock_guard lock(mutex_);
  return installed_;
}

result_t PatchService::SaveEulaApproval(const quon::guid_t& agreementId) {
  return SaveApproval(agreementId, true);
}

result_t PatchService::SaveStatementApproval(const quon::guid_t& agreementId) {
  return SaveApproval(agreementId, false);
}

// The pointer leads into scenario_ and is not owned. A patch is on offer when its offerState is 0.
const ScenarioPatch* PatchService::OfferedPatch(const std::string& name) const {
  for (const ScenarioPatch& known : scenario_.patches)
    if (known.name == name && known.offerState == 0) return &known;
  return nullptr;
}

// The kind must match as well as the id: a statement's id is not found when an end-user agreement
// is asked for.
bool PatchService::HasAgreement(const quon::guid_t& id, bool eula) const {
  for (const ScenarioPatch& known : scenario_.patches) {
    if (known.offerState != 0) continue;
    const std::optional<ScenarioAgreement>& agreement = eula ? known.eula : known.statement;
    if (agreement && agreement->id == id) return true;
  }
  return false;
}

result_t PatchService::SaveApproval(const quon::guid_t& id, bool eula) {
  std::lock_guard lock(mutex_);
  if (!HasAgreement(id, eula)) return quon::errNotFound;
  try {
    // The key must stay the same as the one Install looks up, or an accepted agreement would go on
    // being refused.
    documents_.Put(kSection, (eula ? "eula-approval/" : "statement-approval/") + id.ToString(),
                   Bytes("accepted"));
  } catch (const std::exception&) {
    return quon::eFail;
  }
  return quon::sOk;
}

void PatchService::Publish(EventName::Type type, std::vector<vesk::EventDataEntry> fields) {
  vesk::Event event;
  event.EventType = type;
  event.DangerLevel = vesk::types::DangerLevel::Informational;
  event.Initiator = vesk::types::Initiator::Product;
  event.Date = static_cast<std::int64_t>(std::time(nullptr));
  event.EventId = nextEventId_();
  for (vesk::EventDataEntry& field : fields) event.AdditionalData.push_back(std::move(field));
  events_.Publish(std::move(event));
}

}  // namespace service
