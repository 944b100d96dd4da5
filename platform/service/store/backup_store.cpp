// The backup records table.
#include "platform/service/store/backup_store.h"

#include <algorithm>

#include "platform/service/store/filtered_select.h"
#include "platform/service/store/statement.h"

namespace service::store {
namespace {

// Keeps backup records in the backup_items table, one row per object id. Put, Get and Remove work
// on a single row and hold the database lock while their statement runs; Count and List hand the
// filter to the shared select helpers, with this table mapping the filter's field names to
// columns. ReadRecord is the one place where a row becomes a record, for both Get and List.
constexpr FieldColumn kBackupColumns[] = {
    {"ObjectId", "object_id", ColumnKind::Integer},
    {"FileName", "file_name", ColumnKind::Text},
    {"DangerLevel", "danger_level", ColumnKind::Integer},
    {"DetectType", "detect_type", ColumnKind::Integer},
    {"DetectName", "detect_name", ColumnKind::Text},
    {"CompoundObject", "compound_object", ColumnKind::YesNo},
    {"AddTime", "add_time", ColumnKind::TickTime},
    {"FileSize", "file_size", ColumnKind::Integer},
};

const FieldSet kBackupFields{kBackupColumns, "", "", "object_id"};

// The order here fixes the positions 0 to 8 that ReadRecord uses, so the two must change together.
// A column added here also moves the content that Get reads at 9.
constexpr const char* kListed =
    "object_id, file_name, danger_level, detect_type, detect_name, compound_object, add_time, file_size, "
    "content_path";

// Leaves `content` empty, since the shared column list does not select it.
BackupRecord ReadRecord(const Statement& row) {
  BackupRecord record;
  record.objectId = static_cast<std::uint64_t>(row.Integer(0));
  record.fileName = row.Text(1);
  record.dangerLevel = static_cast<std::int32_t>(row.Integer(2));
  record.detectType = static_cast<std::int32_t>(row.Integer(3));
  record.detectName = row.Text(4);
  record.compoundObject = row.Integer(5) != 0;
  record.addTime = row.Integer(6);
  record.fileSize = static_cast<std::uint64_t>(row.Integer(7));
  record.contentPath = row.Text(8);
  return record;
}

}  // namespace

BackupStore::BackupStore(Database& database) : database_(database) {}

// A replace writes the whole row anew, content included: a record taken from List and put back
// would store empty content in place of the bytes.
void BackupStore::Put(const BackupRecord& record) {
  const auto lock = database_.Lock();
  Statement replace(database_,
                    "INSERT OR REPLACE INTO backup_items (object_id, file_name, danger_level, detect_type, "
                    "detect_name, compound_object, add_time, file_size, content_path, content) "
                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  // SQLite integers are signed, so an id above the signed range is stored negative and the cast in
  // ReadRecord restores it: 2^64 - 1 is stored as -1.
  replace.Bind(1, static_cast<std::int64_t>(record.objectId))
      .Bind(2, record.fileName)
      .Bind(3, std::int64_t{record.dangerLevel})
      .Bind(4, std::int64_t{record.detectType})
      .Bind(5, record.detectName)
      .Bind(6, std::int64_t{record.compoundObject})
      .Bind(7, record.addTime)
      .Bind(8, static_cast<std::int64_t>(record.fileSize))
      .Bind(9, record.contentPath)
      .Bind(10, record.content);
  replace.Run();
}

std::optional<BackupRecord> BackupStore::Get(std::uint64_t objectId) const {
  const auto lock = database_.Lock();
  Statement select(database_,
                   std::string("SELECT ") + kListed + ", content FROM backup_items WHERE object_id = ?1");
  select.Bind(1, static_cast<std::int64_t>(objectId));
  if (!select.Step()) return std::nullopt;
  BackupRecord record = ReadRecord(select);
  // The content follows the nine shared columns, hence position 9.
  record.content = select.Blob(9);
  return record;
}

bool BackupStore::Remove(std::uint64_t objectId) {
  const auto lock = database_.Lock();
  Statement remove(database_, "DELETE FROM backup_items WHERE object_id = ?1");
  remove.Bind(1, static_cast<std::int64_t>(objectId));
  remove.Run();
  // The count belongs to the connection's latest change, so it is read under the same lock, before
  // another write can replace it. An unknown id gives 0 and so false.
  return sqlite3_changes(database_.Handle()) > 0;
}

std::uint32_t BackupStore::Count(const vesk::QueryFilter& filter) const {
  return CountRows(database_, "backup_items", filter, kBackupFields);
}

std::vector<BackupRecord> BackupStore::List(const vesk::QueryFilter& filter) const {
  std::vector<BackupRecord> records;
  // A true result means the page was read back to front, so the records are turned round to give
  // the order asked for.
  if (SelectPage(database_, kListed, "backup_items", filter, kBackupFields,
                 [&](const Statement& row) { records.push_back(ReadRecord(row)); }))
    std::reverse(records.begin(), records.end());
  return records;
}

}  // namespace service::store
