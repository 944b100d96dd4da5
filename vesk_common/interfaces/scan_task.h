// The product service's on-demand scans: the factories of file and container scan tasks, the scan task
// itself and the statistics record it reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/event_subscription.h"

namespace vesk {

struct ScanCompletion {
  std::int32_t result = 0;
  quon::types::string16_t text;
};

// What a scan task reports as its statistics. Only the scalar members travel: the completion note and
// the details stay empty on the receiving side.
struct ScanTaskStatistics {
  static constexpr quon::types::serid_t SERID = 0xd68120ed;
  static const quon::SerObjTypeInfo* const typeInfo;

  std::uint64_t taskId = 0;
  quon::types::string16_t taskName;
  quon::types::string16_t taskType;
  std::uint64_t startTime = 0;
  bool finished = false;
  std::int32_t state = 0;
  quon::optional<ScanCompletion> completion;
  std::int64_t scannedObjects = 0;
  std::int64_t totalDetectedObjects = 0;
  std::int64_t infectedAndOtherObjects = 0;
  std::int64_t processedObjects = 0;  // not shown by any printer
  std::int64_t disinfectedObjects = 0;
  std::int64_t movedToBackupObjects = 0;
  std::int64_t removedObjects = 0;
  std::int64_t notDisinfectedObjects = 0;
  std::int64_t scanErrors = 0;
  std::int64_t passwordProtectedObjects = 0;
  std::int64_t skippedObjects = 0;
  quon::any_struct_t details;
};

inline constexpr std::uint32_t kScanTaskStatisticsTypeId = ScanTaskStatistics::SERID;

namespace detail {

#define VESK_STATISTICS_COUNTER(member) \
  quon::SerField<std::int64_t>(quon::kSerTypeInt64, #member, offsetof(ScanTaskStatistics, member))

inline constexpr quon::SerObjDescriptorImpl<ScanTaskStatistics> ScanTaskStatisticsDescriptor{};

inline constexpr quon::SerFieldInfo ScanTaskStatisticsFields[] = {
    quon::SerField<std::uint64_t>(quon::kSerTypeUInt64, "taskId", offsetof(ScanTaskStatistics, taskId)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "taskName",
                                            offsetof(ScanTaskStatistics, taskName)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "taskType",
                                            offsetof(ScanTaskStatistics, taskType)),
    quon::SerField<std::uint64_t>(quon::kSerTypeUInt64, "startTime", offsetof(ScanTaskStatistics, startTime)),
    quon::SerField<bool>(quon::kSerTypeBool, "finished", offsetof(ScanTaskStatistics, finished)),
    quon::SerField<std::int32_t>(quon::kSerTypeInt32, "state", offsetof(ScanTaskStatistics, state)),
    VESK_STATISTICS_COUNTER(scannedObjects),
    VESK_STATISTICS_COUNTER(totalDetectedObjects),
    VESK_STATISTICS_COUNTER(infectedAndOtherObjects),
    VESK_STATISTICS_COUNTER(processedObjects),
    VESK_STATISTICS_COUNTER(disinfectedObjects),
    VESK_STATISTICS_COUNTER(movedToBackupObjects),
    VESK_STATISTICS_COUNTER(removedObjects),
    VESK_STATISTICS_COUNTER(notDisinfectedObjects),
    VESK_STATISTICS_COUNTER(scanErrors),
    VESK_STATISTICS_COUNTER(passwordProtectedObjects),
    VESK_STATISTICS_COUNTER(skippedObjects),
    quon::kSerFieldTableEnd,
};

#undef VESK_STATISTICS_COUNTER

}  // namespace detail

inline constexpr quon::SerObjTypeInfo ScanTaskStatisticsTypeInfo{
    ScanTaskStatistics::SERID, "ScanTaskStatistics", sizeof(ScanTaskStatistics),
    detail::ScanTaskStatisticsFields, &detail::ScanTaskStatisticsDescriptor};
inline const quon::SerObjTypeInfo* const ScanTaskStatistics::typeInfo = &ScanTaskStatisticsTypeInfo;

// The trailing optional out-record of the factories; callers pass it empty and destroy it unread.
struct ScanCreateNote {
  std::int32_t code = 0;
  quon::types::string16_t text;
};
using OptionalScanCreateNote = quon::optional<ScanCreateNote>;
inline auto WireFields(ScanCreateNote& r) { return std::tie(r.code, r.text); }

using ScanPathList = quon::types::vector_t<quon::types::string8_t, quon::abi_v1_allocator>;

// One scan, from creation until it reports the Stopped state through its own events.
class IVeskScanTask : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x5c4e7a51;

  virtual result_t GetEventsSubscription(IRemoteEventsSubscription** subscription) = 0;  // 3
  virtual result_t Start() = 0;                                                          // 4
  virtual result_t Stop() = 0;                                                           // 5
  // Fills `statistics` with a ScanTaskStatistics.
  virtual result_t GetStatistics(quon::any_struct_t& statistics) = 0;  // 6

 protected:
  ~IVeskScanTask() = default;
};

class IVeskScanFileFactory : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xe73704f3;

  // `action` is present only when the caller chose what to do with a detected object.
  virtual result_t Create(const quon::any_struct_t& settings, const ScanPathList& paths,
                          const quon::optional<std::int32_t>& action, IVeskScanTask** task,
                          OptionalScanCreateNote& note) = 0;  // 3

 protected:
  ~IVeskScanFileFactory() = default;
};

class IVeskScanContainerFactory : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x273f21b5;

  // `name` is a container identifier or name, or an image name with an optional ":tag".
  virtual result_t Create(const quon::types::string8_t& name, IVeskScanTask** task,
                          OptionalScanCreateNote& note) = 0;  // 3

 protected:
  ~IVeskScanContainerFactory() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskScanTask> {
  using I = vesk::IVeskScanTask;
  using Slots = SlotList<Slot<3, &I::GetEventsSubscription>, Slot<4, &I::Start>, Slot<5, &I::Stop>,
                         Slot<6, &I::GetStatistics>>;
};

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskScanFileFactory> {
  using I = vesk::IVeskScanFileFactory;
  using Slots = SlotList<Slot<3, &I::Create>>;
};

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskScanContainerFactory> {
  using I = vesk::IVeskScanContainerFactory;
  using Slots = SlotList<Slot<3, &I::Create>>;
};
