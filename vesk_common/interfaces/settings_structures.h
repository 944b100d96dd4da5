// The application, network and container settings of the product service and the bundle that an
// export hands out, with their type-information records and the one list through which they are
// registered. Member names are the product's setting keys, so that values show by name.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"

namespace vesk {

struct AppSettings {
  static constexpr quon::types::serid_t SERID = 0x6009a125;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const AppSettings&, const AppSettings&) = default;

  bool DetectOtherObjects = false;
  bool NamespaceMonitoring = false;
  std::uint32_t TraceLevel = 0;  // types::TraceLevel
  std::uint32_t UseHVN = 0;      // types::UseHVN
  bool UseMDR = false;
  bool UseProxy = false;
  bool UseSyslog = false;
};

struct ContainerSettings {
  static constexpr quon::types::serid_t SERID = 0x1352ae25;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const ContainerSettings&, const ContainerSettings&) = default;

  bool UseDocker = true;
  bool UsePodman = true;
  bool UseCrio = true;
  bool UseRunc = true;
  std::uint32_t OnAccessContainerScanAction = 0;  // types::ContainerScanAction
};

struct NetSettings {
  static constexpr quon::types::serid_t SERID = 0x6f9a4e43;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const NetSettings&, const NetSettings&) = default;

  bool EncryptedConnectionsScan = false;
  std::uint32_t EncryptedConnectionsScanErrorAction = 0;  // types::EncryptedConnectionsScanErrorAction
  bool ManageExclusions = false;
  std::uint32_t MonitorNetworkPorts = 0;            // types::MonitorNetworkPorts
  std::uint32_t UntrustedCertificateAction = 0;     // types::UntrustedCertificateAction
  std::uint32_t CertificateVerificationPolicy = 0;  // types::CertificateVerificationPolicy
};

// Everything an export hands out; an import gives the same keys back.
struct ExportedSettings {
  static constexpr quon::types::serid_t SERID = 0xb0682b4d;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const ExportedSettings&, const ExportedSettings&) = default;

  // The settings layout the bundle was written in; an application refuses a later one.
  std::uint32_t SettingsVersion = 0;
  ::vesk::AppSettings AppSettings;
  ::vesk::NetSettings NetSettings;
  ::vesk::ContainerSettings ContainerSettings;
};

namespace settings_records {

template <class Member>
constexpr quon::SerFieldInfo Plain(std::uint32_t type, const char* name, std::size_t offset) {
  return quon::SerField<Member>(type, name, offset);
}

template <class Member>
constexpr quon::SerFieldInfo Nested(const char* name, std::size_t offset) {
  return quon::SerField<Member>(Member::SERID, name, offset, quon::kSerFieldStruct);
}

using quon::kSerTypeBool;
using quon::kSerTypeUInt32;
using U32 = std::uint32_t;

inline constexpr quon::SerFieldInfo AppFields[] = {
    Plain<bool>(kSerTypeBool, "DetectOtherObjects", offsetof(AppSettings, DetectOtherObjects)),
    Plain<bool>(kSerTypeBool, "NamespaceMonitoring", offsetof(AppSettings, NamespaceMonitoring)),
    Plain<U32>(kSerTypeUInt32, "TraceLevel", offsetof(AppSettings, TraceLevel)),
    Plain<U32>(kSerTypeUInt32, "UseHVN", offsetof(AppSettings, UseHVN)),
    Plain<bool>(kSerTypeBool, "UseMDR", offsetof(AppSettings, UseMDR)),
    Plain<bool>(kSerTypeBool, "UseProxy", offsetof(AppSettings, UseProxy)),
    Plain<bool>(kSerTypeBool, "UseSyslog", offsetof(AppSettings, UseSyslog)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo ContainerFields[] = {
    Plain<bool>(kSerTypeBool, "UseDocker", offsetof(ContainerSettings, UseDocker)),
    Plain<bool>(kSerTypeBool, "UsePodman", offsetof(ContainerSettings, UsePodman)),
    Plain<bool>(kSerTypeBool, "UseCrio", offsetof(ContainerSettings, UseCrio)),
    Plain<bool>(kSerTypeBool, "UseRunc", offsetof(ContainerSettings, UseRunc)),
    Plain<U32>(kSerTypeUInt32, "OnAccessContainerScanAction",
               offsetof(ContainerSettings, OnAccessContainerScanAction)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo NetFields[] = {
    Plain<bool>(kSerTypeBool, "EncryptedConnectionsScan", offsetof(NetSettings, EncryptedConnectionsScan)),
    Plain<U32>(kSerTypeUInt32, "EncryptedConnectionsScanErrorAction",
               offsetof(NetSettings, EncryptedConnectionsScanErrorAction)),
    Plain<bool>(kSerTypeBool, "ManageExclusions", offsetof(NetSettings, ManageExclusions)),
    Plain<U32>(kSerTypeUInt32, "MonitorNetworkPorts", offsetof(NetSettings, MonitorNetworkPorts)),
    Plain<U32>(kSerTypeUInt32, "UntrustedCertificateAction",
               offsetof(NetSettings, UntrustedCertificateAction)),
    Plain<U32>(kSerTypeUInt32, "CertificateVerificationPolicy",
               offsetof(NetSettings, CertificateVerificationPolicy)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerFieldInfo ExportedFields[] = {
    Plain<U32>(kSerTypeUInt32, "SettingsVersion", offsetof(ExportedSettings, SettingsVersion)),
    Nested<AppSettings>("AppSettings", offsetof(ExportedSettings, AppSettings)),
    Nested<NetSettings>("NetSettings", offsetof(ExportedSettings, NetSettings)),
    Nested<ContainerSettings>("ContainerSettings", offsetof(ExportedSettings, ContainerSettings)),
    quon::kSerFieldTableEnd,
};

inline constexpr quon::SerObjDescriptorImpl<AppSettings> AppDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<ContainerSettings> ContainerDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<NetSettings> NetDescriptor{};
inline constexpr quon::SerObjDescriptorImpl<ExportedSettings> ExportedDescriptor{};

}  // namespace settings_records

inline constexpr quon::SerObjTypeInfo AppSettingsTypeInfo{AppSettings::SERID, "AppSettings",
                                                          sizeof(AppSettings), settings_records::AppFields,
                                                          &settings_records::AppDescriptor};
inline constexpr quon::SerObjTypeInfo ContainerSettingsTypeInfo{
    ContainerSettings::SERID, "ContainerSettings", sizeof(ContainerSettings),
    settings_records::ContainerFields, &settings_records::ContainerDescriptor};
inline constexpr quon::SerObjTypeInfo NetSettingsTypeInfo{NetSettings::SERID, "NetSettings",
                                                          sizeof(NetSettings), settings_records::NetFields,
                                                          &settings_records::NetDescriptor};
inline constexpr quon::SerObjTypeInfo ExportedSettingsTypeInfo{
    ExportedSettings::SERID, "ExportedSettings", sizeof(ExportedSettings), settings_records::ExportedFields,
    &settings_records::ExportedDescriptor};

inline const quon::SerObjTypeInfo* const AppSettings::typeInfo = &AppSettingsTypeInfo;
inline const quon::SerObjTypeInfo* const ContainerSettings::typeInfo = &ContainerSettingsTypeInfo;
inline const quon::SerObjTypeInfo* const NetSettings::typeInfo = &NetSettingsTypeInfo;
inline const quon::SerObjTypeInfo* const ExportedSettings::typeInfo = &ExportedSettingsTypeInfo;

}  // namespace vesk
