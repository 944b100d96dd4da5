// The ImportSettings action, the import that both file forms share, and the builder.
#include "remote_actions/import_settings.h"

#include "localization/localization.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/import_settings";

bool UnderPolicy(quon::IServiceLocator* remote) {
  const quon::objptr_t<IPolicyManager> policy =
      GetServiceInterface<IPolicyManager>(remote, {kSource, __LINE__}, "Cannot get IPolicyManager interface");
  return policy->IsUnderPolicy() == kUnderPolicy;
}

void MapImportResult(quon::ITracer* tracer, CommandResult& result) {
  if (result.code == kImportAccepted) {
    result.code = quon::sOk;
  } else if (result.code == kImportUnparsable) {
    TraceLine(tracer, quon::traceLevelDetail, {"Failed to parse provided settings"});
    throw InvalidSettingsException(TranslationInnards::Tr(msg::CannotParseSettings, 0));
  } else if (result.code == kImportNewerVersion) {
    TraceLine(tracer, quon::traceLevelDetail, {"Wrong settings version"});
    throw InvalidSettingsException(TranslationInnards::Tr(msg::IncorrectConfigVersion, 0));
  } else if (QUON_FAILED(result.code)) {
    ThrowUnknownResult(result.code);
  }
}

}  // namespace

CommandResult RunImport(quon::ITracer* tracer, quon::IServiceLocator* locator, quon::IServiceLocator* remote,
                        const std::string& file, bool json) {
  CommandResult result;
  if (UnderPolicy(remote)) {
    TraceLine(tracer, quon::traceLevelNotice, {"Cannot import settings, product is under policy"});
    result.text = TranslationInnards::Tr(msg::OperationBlockedByPolicy, 0);
    result.code = kOperationBlockedByPolicy;
    return result;
  }
  const quon::objptr_t<IProductSettings> product = GetServiceInterface<IProductSettings>(
      remote, {kSource, __LINE__}, "Cannot get IProductSettings interface");
  settings::SettingsChangeList changes;
  LoadSettingsFile<InvalidSettingsException>(locator, file, json, changes);
  ImportSettingsOptions options;
  ValidationMessages messages;
  result.code = product->ImportSettings(changes, &options, messages);
  result.text = RenderMessages(messages);
  MapImportResult(tracer, result);
  return result;
}

ImportSettings::ImportSettings(quon::IServiceLocator* locator)
    : SettingsAction(
          locator, "ImportSettings",
          "virtual vesk::CommandResult vesk::remote_actions::ImportSettings::Exec(quon::IServiceLocator*)") {}

CommandResult ImportSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  return RunImport(GetTracer(), GetServiceLocator(), remote, GetFile(), false);
}

quon::objptr_t<IAction> MakeImportSettingsAction(quon::IServiceLocator* locator, const std::string& file) {
  return MakeFileSettingsAction<ImportSettings>(locator, file);
}

}  // namespace vesk::remote_actions
