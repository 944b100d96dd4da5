// The backup query action: the items of the backup storage that the filter selects, as labelled
// blocks or as one JSON array.
#include "remote_actions/backup_query.h"

#include <json/value.h>
#include <json/writer.h>

#include <sstream>
#include <utility>

#include "localization/localization.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/backup_manager_access.h"
#include "remote_actions/printers.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/backup_query";
// No items: a normal result that still ends the command with exit status 65.
constexpr result_t kNoItems = 1;

Json::Value ItemToJson(const BackupItem& item) {
  Json::Value object;
  object["FileName"] = quon::ConvertUtf16ToUtf8Replacing(item.fileName);
  object["DangerLevel"] = types::ToString(item.dangerLevel);
  object["DetectType"] = types::ToString(item.detectType);
  object["DetectName"] = std::string(item.detectName.data(), item.detectName.size());
  object["CompoundObject"] = types::ToString(item.compoundObject);
  object["AddTime"] = quon::datetime::FormatLocalDatetime(item.addTime, "%Y-%m-%d %H:%M:%S");
  object["FileSize"] = FormatDecimal(item.fileSize);
  return object;
}

}  // namespace

BackupQuery::BackupQuery(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::BackupQuery::Exec(quon::IServiceLocator*)") {}

void BackupQuery::SetQuery(QueryFilter& filter) {
  TakeBackupFilter(query_, filter);
  query_.limit = filter.limit;
}

CommandResult BackupQuery::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  BackupItemList items;
  const result_t answer =
      CallBackupManager(remote, kSource, __LINE__, "Failed to query backup items",
                        [&](IVeskBackupManager& manager) { return manager.Query(query_, items); });
  if (items.empty()) return {TranslationInnards::Tr(msg::ThereAreNoItemsInBackupForQuery, 0), kNoItems};
  std::ostringstream text;
  if (GetJsonOutput()) {
    Json::Value list;
    for (const BackupItem& item : items) list.append(ItemToJson(item));
    text << Json::StyledWriter().write(list);
  } else {
    for (const BackupItem& item : items) PrintBackupItem(text, item);
  }
  return {text.str(), answer};
}

quon::objptr_t<IAction> MakeBackupQueryAction(quon::IServiceLocator* locator, QueryFilter&& filter,
                                              bool json) {
  return MakeConfiguredAction<BackupQuery>(locator, [&filter, json](BackupQuery& action) {
    action.SetQuery(filter);
    if (json) action.SetJsonOutput(true);
  });
}

}  // namespace vesk::remote_actions
