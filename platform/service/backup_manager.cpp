// The backup storage of the stand-in service.
#include "platform/service/backup_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <fstream>
#include <iterator>

#include "platform/service/caller_access.h"
#include "platform/service/settings_handlers.h"
#include "platform/service/store/query_sql.h"
#include "platform/service/store/stored_text.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace service {
namespace {

vesk::BackupItem ItemOf(const store::BackupRecord& record) {
  vesk::BackupItem item;
  item.objectId = record.objectId;
  item.fileName = store::FromStoredText(record.fileName);
  item.dangerLevel = static_cast<vesk::types::DangerLevel::Type>(record.dangerLevel);
  item.detectType = static_cast<vesk::types::DetectType::Type>(record.detectType);
  item.detectName = record.detectName;
  item.compoundObject = record.compoundObject;
  item.addTime = datetime_t{record.addTime};
  item.fileSize = record.fileSize;
  return item;
}

template <class Work>
result_t Guarded(Work&& work) {
  try {
    return work();
  } catch (const store::FilterError&) {
    return quon::errInvalidArgument;
  } catch (const std::exception&) {
    return quon::errUnspecified;
  }
}

result_t CreationRefusal(int error) {
  switch (error) {
    case EEXIST:
    case ELOOP:
      return vesk::backup_result::FileExists;
    case EROFS:
      return vesk::backup_result::ReadOnlyFileSystem;
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENAMETOOLONG:
      return vesk::backup_result::DirectoryUnusable;
    default:
      return quon::errUnspecifiedPlatformError;
  }
}

std::vector<std::uint8_t> ContentOf(const store::BackupRecord& record) {
  if (record.contentPath.empty()) return record.content;
  std::ifstream input(record.contentPath, std::ios::binary);
  if (!input) throw std::runtime_error("cannot read " + record.contentPath);
  return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return fsync(fd) == 0;
}

}  // namespace

result_t BackupManager::Query(const vesk::QueryFilter& filter, vesk::BackupItemList& items) {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  return Guarded([&] {
    items.clear();
    for (const store::BackupRecord& record : backups_.List(filter)) items.push_back(ItemOf(record));
    return quon::sOk;
  });
}

result_t BackupManager::Remove(const vesk::QueryFilter& filter) {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  return Guarded([&] {
    database_.Transaction([&] {
      for (const store::BackupRecord& record : backups_.List(filter)) backups_.Remove(record.objectId);
    });
    return quon::sOk;
  });
}

// The file is created exclusively (O_EXCL also refuses a link planted at the target, dangling or not)
// by the caller's own rights through a path in which no link is followed, so a restore never writes
// where the caller could not.
result_t BackupManager::Restore(std::uint64_t objectId, const quon::types::string16_t& target) {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  return Guarded([&]() -> result_t {
    const std::optional<store::BackupRecord> record = backups_.Get(objectId);
    if (!record) return quon::errNotFound;
    const std::string path = target.empty() ? record->fileName : quon::ConvertUtf16ToUtf8(target);
    if (path.empty() || path[0] != '/') return vesk::backup_result::NotAbsolute;
    const std::vector<std::uint8_t> content = ContentOf(*record);
    const int fd = OpenAsCaller(CurrentCallerIdentity(), path,
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0600);
    if (fd < 0) return CreationRefusal(-fd);
    const bool written = WriteAll(fd, content);
    close(fd);
    return written ? quon::sOk : quon::errUnspecifiedPlatformError;
  });
}

}  // namespace service
