// Start and stop of the local service manager.
#include "platform/app_core/service_manager.h"

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace app_core::platform {
namespace {

result_t OpenDatabase(const quon::types::string16_t& path, bool save,
                      quon::objptr_t<KeyValueDatabase>& database) {
  database = quon::objptr_t<KeyValueDatabase>(new KeyValueDatabase(quon::ConvertUtf16ToUtf8(path), save));
  return database->Open();
}

}  // namespace

result_t ServiceManager::Start(RootServiceLocator& locator,
                               const loader::ServiceManagerConfiguration* configuration) {
  if (!configuration) return quon::errInvalidArgument;
  if (storage_) return quon::errAlreadyDone;
  quon::objptr_t<KeyValueDatabase> settings, data;
  result_t result = OpenDatabase(configuration->SettingsDatabasePath, configuration->SaveSettings, settings);
  if (QUON_FAILED(result)) return result;
  result = OpenDatabase(configuration->StorageDatabasePath, configuration->SaveData, data);
  if (QUON_FAILED(result)) return result;
  quon::objptr_t<KeyValueStorage> storage(new KeyValueStorage(std::move(settings), std::move(data)));
  result = locator.Register(quon::IKeyValueStorage::IID, storage.Get());
  if (QUON_FAILED(result)) return result;
  storage_ = std::move(storage);
  return quon::sOk;
}

result_t ServiceManager::Stop(RootServiceLocator& locator) {
  if (!storage_) return quon::sFalse;
  locator.Unregister(quon::IKeyValueStorage::IID);
  const result_t committed = storage_->CommitAll();
  storage_.Reset();
  return committed;
}

}  // namespace app_core::platform
