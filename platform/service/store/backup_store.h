// The records of the backup storage: objects the product moved aside, with their stored content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/store/database.h"
#include "vesk_common/query/query_filter.h"

namespace service::store {

struct BackupRecord {
  std::uint64_t objectId = 0;
  std::string fileName;          // UTF-8
  std::int32_t dangerLevel = 0;  // vesk::types::DangerLevel
  std::int32_t detectType = 0;   // vesk::types::DetectType
  std::string detectName;
  bool compoundObject = false;
  std::int64_t addTime = 0;  // datetime_t ticks
  std::uint64_t fileSize = 0;
  // The content: a file of the service's own, or the bytes themselves.
  std::string contentPath;
  std::vector<std::uint8_t> content;
};

class BackupStore {
 public:
  // `database` must outlive the store.
  explicit BackupStore(Database& database);

  // Inserts or replaces the record of the same object id.
  void Put(const BackupRecord& record);
  std::optional<BackupRecord> Get(std::uint64_t objectId) const;
  bool Remove(std::uint64_t objectId);
  // Fields: ObjectId, FileName, DangerLevel, DetectType, DetectName, CompoundObject, AddTime,
  // FileSize. Records come without their content bytes. Throws FilterError and StoreError.
  std::uint32_t Count(const vesk::QueryFilter& filter) const;
  std::vector<BackupRecord> List(const vesk::QueryFilter& filter) const;

 private:
  Database& database_;
};

}  // namespace service::store
