// The two structures that describe an update and its files, with their type-information records.
// The records are constant data, so every translation unit sees them filled before any code runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"

namespace updater {

struct FileInfo {
  static constexpr quon::types::serid_t SERID = 0x224BC44F;
  static const quon::SerObjTypeInfo* const typeInfo;

  FileInfo() = default;
  FileInfo(const FileInfo&) = default;
  FileInfo(FileInfo&&) noexcept = default;
  FileInfo& operator=(const FileInfo&) = default;
  // Each string source keeps its allocator and is left empty.
  FileInfo& operator=(FileInfo&& other) noexcept;
  ~FileInfo() = default;

  friend bool operator==(const FileInfo&, const FileInfo&) = default;

  quon::types::string16_t filename;
  quon::types::string16_t path;
  std::int32_t status = 0;
  quon::types::string16_t apply_reaction;
  std::int64_t apply_period = 0;
  std::int32_t file_type = 0;
  quon::types::string16_t fix_name;
};

struct UpdateInfo {
  static constexpr quon::types::serid_t SERID = 0x996CD465;
  static const quon::SerObjTypeInfo* const typeInfo;

  UpdateInfo() = default;
  UpdateInfo(const UpdateInfo&) = default;
  UpdateInfo(UpdateInfo&&) noexcept = default;
  // The files are copied in full before the old ones go, so a failure leaves this value as it was;
  // the vector then shares the source's allocator.
  UpdateInfo& operator=(const UpdateInfo& other);
  // The source is left with this value's former (emptied) block of files.
  UpdateInfo& operator=(UpdateInfo&& other) noexcept;
  ~UpdateInfo() = default;

  friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;

  quon::types::vector_t<FileInfo, quon::abi_v1_allocator> files;
  quon::types::string16_t component;
  std::int64_t release_date = 0;
};

static_assert(std::is_standard_layout_v<FileInfo> && std::is_standard_layout_v<UpdateInfo>);

inline constexpr quon::SerObjDescriptorImpl<FileInfo> FileInfoDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<UpdateInfo> UpdateInfoDescriptor{};
inline constexpr quon::SerVectorHelperImpl<quon::types::vector_t<FileInfo, quon::abi_v1_allocator>>
    FileInfoVectorHelper{};

inline constexpr quon::SerFieldInfo FileInfoFields[] = {
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "filename", offsetof(FileInfo, filename)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "path", offsetof(FileInfo, path)),
    quon::SerField<std::int32_t>(quon::kSerTypeInt32, "status", offsetof(FileInfo, status)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "apply_reaction",
                                            offsetof(FileInfo, apply_reaction)),
    quon::SerField<std::int64_t>(quon::kSerTypeInt64, "apply_period", offsetof(FileInfo, apply_period)),
    quon::SerField<std::int32_t>(quon::kSerTypeInt32, "file_type", offsetof(FileInfo, file_type)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "fix_name", offsetof(FileInfo, fix_name)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo UpdateInfoFields[] = {
    {FileInfo::SERID, "files", quon::kSerFieldStructVector,
     static_cast<std::uint32_t>(offsetof(UpdateInfo, files)),
     static_cast<std::uint32_t>(sizeof(UpdateInfo::files)), &FileInfoVectorHelper},
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "component",
                                            offsetof(UpdateInfo, component)),
    quon::SerField<std::int64_t>(quon::kSerTypeInt64, "release_date", offsetof(UpdateInfo, release_date)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerObjTypeInfo FileInfoTypeInfo{FileInfo::SERID, "FileInfo", sizeof(FileInfo),
                                                       FileInfoFields, &FileInfoDescriptor};
inline constexpr quon::SerObjTypeInfo UpdateInfoTypeInfo{UpdateInfo::SERID, "UpdateInfo", sizeof(UpdateInfo),
                                                         UpdateInfoFields, &UpdateInfoDescriptor};

inline const quon::SerObjTypeInfo* const FileInfo::typeInfo = &FileInfoTypeInfo;
inline const quon::SerObjTypeInfo* const UpdateInfo::typeInfo = &UpdateInfoTypeInfo;

}  // namespace updater
