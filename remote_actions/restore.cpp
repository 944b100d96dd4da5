// The restore action: the service puts one item of the backup storage back, to its own place or to
// the given path; its known refusals are worded as normal results.
#include "remote_actions/restore.h"

#include <string>
#include <utility>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "remote_actions/backup_manager_access.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/result_codes.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/restore";
constexpr result_t kRefused = product_result::ActionFailed;

struct Refusal {
  result_t code;
  Msg message;
};

constexpr Refusal kWordedRefusals[] = {
    {backup_result::DirectoryUnusable, msg::CommonRestoreError},
    {backup_result::FileExists, msg::RestoreFileAlreadyExists},
    {backup_result::ReadOnlyFileSystem, msg::CannotRestoreToReadOnlyFs},
    {backup_result::NotAbsolute, msg::CannotRestoreNonAbsolute},
};

}  // namespace

Restore::Restore(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::Restore::Exec(quon::IServiceLocator*)") {}

void Restore::SetItem(std::uint64_t objectId, quon::types::string16_t&& path) {
  objectId_ = objectId;
  path_ = std::move(path);
}

CommandResult Restore::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IVeskBackupManager> manager =
      GetBackupManager(remote, kSource, __LINE__, "Cannot get vesk.IVeskBackupManager");
  const result_t answer = manager->Restore(objectId_, path_);
  if (answer == quon::errNotFound)
    return {FormatMessage(msg::ThereIsNoBackupObjectWithId1, 0, std::to_string(objectId_)), kRefused};
  for (const Refusal& refusal : kWordedRefusals)
    if (answer == refusal.code) return {TranslationInnards::Tr(refusal.message, 0), kRefused};
  if (QUON_FAILED(answer))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, __LINE__, answer),
                                    "Failed to restore backup item");
  return {std::string(), answer};
}

quon::objptr_t<IAction> MakeRestoreAction(quon::IServiceLocator* locator, std::uint64_t objectId,
                                          quon::types::string16_t&& path) {
  return MakeConfiguredAction<Restore>(
      locator, [objectId, &path](Restore& action) { action.SetItem(objectId, std::move(path)); });
}

}  // namespace vesk::remote_actions
