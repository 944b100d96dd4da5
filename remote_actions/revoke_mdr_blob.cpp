// The remove-mdr-blob action and its builder: the service's answer becomes the result, never an error.
#include "remote_actions/revoke_mdr_blob.h"

#include "localization/localization.h"
#include "quon/result/codes.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/revoke_mdr_blob";

Msg RemovalMessage(result_t result) {
  if (QUON_SUCCEEDED(result)) return msg::MdrBlobRemoved;
  return result == quon::errNotFound ? msg::MdrBlobRemoveNotLoaded : msg::MdrBlobRemoveFailed;
}

}  // namespace

RevokeMdrBlob::RevokeMdrBlob(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::RevokeMdrBlob::Exec(quon::IServiceLocator*)") {}

CommandResult RevokeMdrBlob::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IMdrBlobManager> manager = GetServiceInterface<IMdrBlobManager>(
      remote, {kSource, __LINE__}, "Cannot get IMdrBlobManager interface");
  MdrBlobStatus status;
  const result_t result = manager->Remove(status);
  return {TranslationInnards::Tr(RemovalMessage(result), 0), QUON_FAILED(result) ? 1 : 0};
}

quon::objptr_t<IAction> MakeRevokeMdrBlobAction(quon::IServiceLocator* locator) {
  return MakePlainAction<RevokeMdrBlob>(locator);
}

}  // namespace vesk::remote_actions
