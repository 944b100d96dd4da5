// The update-application action: checks that an update is downloaded, walks the administrator through
// the offered patch's texts and agreements, then subscribes to the patch events before it asks for the
// installation, so that none of them is missed, and waits for the installation's end.
#include "remote_actions/install_update.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "remote_actions/yes_no_question.h"
#include "vesk_common/interfaces/patch_approver.h"
#include "vesk_common/interfaces/patch_info_provider.h"
#include "vesk_common/interfaces/product_update_state_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/supported_languages.h"
#include "vesk_common/tools/event_text_values.h"
#include "vesk_common/tools/secure_spawn.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/install_update";
// An event without the field that its type promises.
constexpr result_t kMissingField = quon::MakeResult(0x8000004b);

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

// The reason that message 693 names for a known failure of the update.
std::optional<std::string> FailureReason(result_t code) {
  switch (code) {
    case quon::errLocked:
      return Tr(msg::FailedToInstallPatchReasonPackageManagerBusy);
    case quon::errNotReady:
      return Tr(msg::FailedToInstallPatchReasonIncompleteUpdate);
    case quon::errBasesCorrupted:
      return Tr(msg::FailedToInstallPatchReasonPatchFilesCorrupted);
    case quon::errInvalidState:
      return Tr(msg::FailedToInstallPatchReasonAVUpdateOrPatchRunning);
    case quon::errMetaInformationNotFound:
      return std::string("improper formed manifest file");
    default:
      return std::nullopt;
  }
}

// The command's answer to a failure code of the service or of the update state; an unknown code is
// an ActionInvalidResultException.
CommandResult CodeResult(result_t code) {
  CommandResult result;
  result.code = code;
  if (code == quon::errNotFound) {
    result.text = Tr(msg::AppInfoNoUpdatesAvailable);
    return result;
  }
  const std::optional<std::string> reason = FailureReason(code);
  if (!reason) ThrowUnknownResult(code);
  result.text = FormatMessage(msg::FailedToInstallPatch1, 0, *reason);
  return result;
}

// The administrator said no: nothing more is done.
CommandResult Refusal() { return CommandResult{std::string(), 1}; }

// Null when a downloaded update waits for installation, else the command's answer.
std::optional<CommandResult> CheckUpdateState(quon::IServiceLocator* remote) {
  const quon::objptr_t<IProductUpdateStateProvider> provider =
      GetServiceInterface<IProductUpdateStateProvider>(remote, {kSource, __LINE__},
                                                       "Cannot get IProductUpdateStateProvider interface");
  ProductUpdateState state;
  const result_t got = provider->GetUpdateState(state);
  if (QUON_FAILED(got)) return CodeResult(got);
  switch (state.state) {
    case types::ProductUpdateStatus::UpdateDownloaded:
      return std::nullopt;
    case types::ProductUpdateStatus::NoUpdatesAvailable:
      return CodeResult(quon::errNotFound);
    case types::ProductUpdateStatus::PatchFilesCorrupted:
      return CodeResult(quon::errBasesCorrupted);
    default:
      return CodeResult(quon::errNotReady);
  }
}

const PatchInfo* FirstOfferedPatch(const PatchList& patches) {
  for (const PatchInfo& patch : patches)
    if (patch.offerState == 0) return &patch;
  return nullptr;
}

EventFilter PatchEventFilter() {
  EventFilter filter;
  for (const types::EventName::Type type :
       {types::EventName::PatchInstallStarted, types::EventName::PatchInstalled,
        types::EventName::PatchInstallError, types::EventName::OSRebootRequired,
        types::EventName::ProgramRestartRequired})
    filter.AddEventType(type, true);
  return filter;
}

void PrintLine(const std::string& text) { std::cout << text << std::endl; }

}  // namespace

InstallUpdate::InstallUpdate(quon::IServiceLocator* locator) : ISubscription(locator) {}

CommandResult InstallUpdate::Exec(quon::IServiceLocator* remote) {
  TraceSignature(
      GetTracer(),
      "virtual vesk::CommandResult vesk::remote_actions::InstallUpdate::Exec(quon::IServiceLocator*)");
  if (std::optional<CommandResult> refused = CheckUpdateState(remote)) return std::move(*refused);

  PatchList patches;
  {
    const quon::objptr_t<IPatchInfoProvider> provider = GetServiceInterface<IPatchInfoProvider>(
        remote, {kSource, __LINE__}, "Cannot get IPatchInfoProvider interface");
    TraceLine(GetTracer(), quon::traceLevelDetail, {"Try to get patch list"});
    const result_t listed =
        provider->GetPatches(patches, quon::types::string8_t(settings::GetLocaleLanguage().c_str()));
    if (QUON_FAILED(listed)) return CodeResult(listed);
  }
  const PatchInfo* patch = FirstOfferedPatch(patches);
  if (patch == nullptr) return CodeResult(quon::errNotFound);

  const quon::objptr_t<IPatchApprover> approver =
      GetServiceInterface<IPatchApprover>(remote, {kSource, __LINE__}, "Cannot get IPatchApprover interface");
  ShowText(patch->firstText);
  if (patch->eula) {
    std::cout << '\n' << Tr(msg::ShowEulaHeader) << '\n';
    std::cout << '\n' << Tr(msg::ShowEulaBegin) << '\n';
    std::cout << '\n' << Tr(msg::ShowAgreementHowToQuit) << '\n';
    std::cout << '\n' << Tr(msg::ShowAgreementEnd) << std::flush;
    // Only waits for the key; the end of the input goes on as well and is refused below.
    std::string ignored;
    std::getline(std::cin, ignored);
    CheckServiceResult(DisplayText(patch->eula->text), {kSource, __LINE__},
                       "Cannot display EULA and Privacy Policy text");
    ShowText(FormatMessage(msg::ShowEulaFilePath1, 0, std::string(patch->eula->filePath.c_str())));
    if (!AskYesNo(std::cin, std::cout, Tr(msg::DoYouAcceptEula))) return Refusal();
    if (!AskYesNo(std::cin, std::cout, Tr(msg::DoYouAcceptPrivacyPolicy))) return Refusal();
    CheckServiceResult(approver->SaveEulaApproval(patch->eula->agreementId), {kSource, __LINE__},
                       "Cannot save EULA and Privacy Policy approval");
  }

  StatementAnswer statementAnswer;
  if (patch->statement) {
    std::cout << '\n' << Tr(msg::ShowHVNConfiguringHeader) << "\n\n";
    const bool accepted = AskYesNo(
        std::cin, std::cout,
        FormatMessage(msg::DoYouWantToParticipateInHVN, 0, std::string(patch->statement->location.c_str())));
    statementAnswer = accepted;
    // A declined statement is remembered in the answer only; the installation goes on.
    if (accepted)
      CheckServiceResult(approver->SaveStatementApproval(patch->statement->agreementId), {kSource, __LINE__},
                         "Cannot save HVNA approval");
  }

  ShowText(patch->secondText);
  if (!AskYesNo(std::cin, std::cout, Tr(msg::DoYouApproveInstall))) return Refusal();

  Subscribe(remote, PatchEventFilter());
  const result_t installing = approver->Install(*patch, statementAnswer);
  if (QUON_FAILED(installing)) {
    Unsubscribe();
    return CodeResult(installing);
  }
  CommandResult result;
  result.code = Wait(remote);
  return result;
}

result_t InstallUpdate::HandleEvent(const Event& event) {
  TraceSignature(GetTracer(),
                 "virtual result_t vesk::remote_actions::InstallUpdate::HandleEvent(const vesk::Event&)");
  switch (event.EventType) {
    case types::EventName::OSRebootRequired:
      PrintLine(Tr(msg::AppInfoUpdateInstalledNeedReboot));
      Stop();
      return quon::sOk;
    case types::EventName::ProgramRestartRequired: {
      quon::Variant restartCommand;
      if (QUON_FAILED(event.GetAdditionalData(types::AdditionalName::RestartCommand, restartCommand))) {
        quon::TraceFailedCheck(
            GetTracer(), quon::traceLevelError,
            {kSource, __LINE__,
             "event.GetAdditionalData(types::AdditionalName::RestartCommand, restartCommand)",
             "QUON_SUCCEEDED(_result)"},
            kMissingField, "");
        return kMissingField;
      }
      PrintLine(
          FormatMessage(msg::AppInfoUpdateInstalledNeedRestart2, 0, tools::VariantToString(restartCommand)));
      Stop();
      return quon::sOk;
    }
    case types::EventName::PatchInstallError:
      PrintLine(Tr(msg::FailedInstallPatch));
      Stop();
      return 1;
    case types::EventName::PatchInstallStarted:
      PrintLine(Tr(msg::PatchInstallationStarted));
      return quon::sOk;
    default:
      return quon::sOk;
  }
}

result_t InstallUpdate::ShowText(const std::string& text) {
  TraceSignature(GetTracer(), "result_t vesk::remote_actions::InstallUpdate::ShowText(const string&)");
  std::cout << '\n' << text << "\n\n";
  return quon::sOk;
}

result_t InstallUpdate::ShowText(const quon::types::string8_t& text) {
  TraceSignature(GetTracer(), "result_t vesk::remote_actions::InstallUpdate::ShowText(const string8_t&)");
  std::cout << '\n' << text.c_str() << "\n\n";
  return quon::sOk;
}

result_t InstallUpdate::DisplayText(const quon::types::string8_t& text) {
  TraceSignature(GetTracer(), "result_t vesk::remote_actions::InstallUpdate::DisplayText(const string8_t&)");
  static const char* const kPagerCommand[] = {"/usr/bin/env", "LESSCHARSET=utf-8", "less", "--quit-at-eof",
                                              nullptr};
  // The pager writes to the same standard output: what was written before must come first.
  std::cout.flush();
  const result_t shown = tools::SecureSpawn(kPagerCommand, text, true);
  if (QUON_SUCCEEDED(shown)) return quon::sOk;
  const int error = errno;
  quon::TraceFailedCheck(GetTracer(), quon::traceLevelError,
                         {kSource, __LINE__, "vesk::tools::SecureSpawn(pagerCmd.begin(), text, true)",
                          "QUON_SUCCEEDED(_result)"},
                         shown, std::string("Cannot run pager 'less': ") + std::strerror(error));
  return shown;
}

quon::objptr_t<IAction> MakeInstallUpdateAction(quon::IServiceLocator* locator) {
  quon::objptr_t<InstallUpdate> action;
  CreateActionObject(action, locator);
  return quon::objptr_t<IAction>::Attach(action.Detach());
}

}  // namespace vesk::remote_actions
