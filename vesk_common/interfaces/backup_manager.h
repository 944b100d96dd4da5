// The product service's backup manager: the objects the product moved aside into its backup storage,
// listed, removed and put back.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/datetime/datetime.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/services/reserved_slot.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/query/query_filter.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk {

struct BackupItem {
  std::uint64_t objectId = 0;
  quon::types::string16_t fileName;
  types::DangerLevel::Type dangerLevel = types::DangerLevel::Critical;
  types::DetectType::Type detectType = types::DetectType::Other;
  quon::types::string8_t detectName;
  bool compoundObject = false;
  datetime_t addTime;
  std::uint64_t fileSize = 0;
};

using BackupItemList = quon::types::vector_t<BackupItem>;

// The restore refusals that the control program words itself; other failures are framework codes.
namespace backup_result {
// The target's directory is missing or may not be written by the caller.
inline constexpr result_t DirectoryUnusable = quon::MakeResult(0x80010103);
inline constexpr result_t FileExists = quon::MakeResult(0x80010105);
inline constexpr result_t ReadOnlyFileSystem = quon::MakeResult(0xa0000003);
// No target was given and the object's own path is not absolute.
inline constexpr result_t NotAbsolute = quon::MakeResult(0xa0000004);
}  // namespace backup_result

class IVeskBackupManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x52125c7d;

  virtual result_t Query(const QueryFilter& filter, BackupItemList& items) = 0;  // 3
  virtual result_t Remove(const QueryFilter& filter) = 0;                        // 4
  virtual result_t Reserved5() { return quon::services::kReservedSlotResult; }   // 5
  // An empty `target` puts the object back where it was found. Unknown ids answer errNotFound.
  virtual result_t Restore(std::uint64_t objectId, const quon::types::string16_t& target) = 0;  // 6

 protected:
  ~IVeskBackupManager() = default;
};

inline auto WireFields(BackupItem& r) {
  return std::tie(r.objectId, r.fileName, r.dangerLevel, r.detectType, r.detectName, r.compoundObject,
                  r.addTime.count, r.fileSize);
}

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskBackupManager> {
  static constexpr const char* name = "BackupManager";
  using I = vesk::IVeskBackupManager;
  using Slots = SlotList<Slot<3, &I::Query, "Query", SlotAccess::Query>,
                         Slot<4, &I::Remove, "Remove", SlotAccess::Change>,
                         Slot<6, &I::Restore, "Restore", SlotAccess::Change>>;
};
