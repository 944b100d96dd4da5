// The service's backup manager over its backup store. Only administrators reach the storage; a restore
// creates its file with the caller's own rights, never over an existing file or through a link.
#pragma once

#include "platform/service/store/backup_store.h"
#include "platform/service/store/database.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/backup_manager.h"

namespace service {

class BackupManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskBackupManager> {
 public:
  explicit BackupManager(store::Database& database) : database_(database), backups_(database) {}

  result_t Query(const vesk::QueryFilter& filter, vesk::BackupItemList& items) override;
  result_t Remove(const vesk::QueryFilter& filter) override;
  result_t Restore(std::uint64_t objectId, const quon::types::string16_t& target) override;

 private:
  store::Database& database_;
  store::BackupStore backups_;
};

}  // namespace service
