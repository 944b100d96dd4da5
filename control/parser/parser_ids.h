// Class identifiers of the command parsers, one per row of the command table.
#pragma once

#include <cstdint>

namespace vesk::control::clsid {

inline constexpr std::uint32_t GetAppList = 0x5105f293;
inline constexpr std::uint32_t GetCategories = 0x656809a9;
inline constexpr std::uint32_t MassRemove = 0x5c457aec;
inline constexpr std::uint32_t BackupQuery = 0xae4cba6d;
inline constexpr std::uint32_t Restore = 0x72ea94a9;
inline constexpr std::uint32_t GetDeviceList = 0x81d93ebb;
inline constexpr std::uint32_t EventQuery = 0x77b231cc;
inline constexpr std::uint32_t FirewallAddRule = 0x5463b2b7;
inline constexpr std::uint32_t FirewallDelRule = 0x682aac8e;
inline constexpr std::uint32_t FirewallMoveRule = 0x1012c144;
inline constexpr std::uint32_t FirewallAddZone = 0x3c7f3dd1;
inline constexpr std::uint32_t FirewallDelZone = 0x003623e8;
inline constexpr std::uint32_t FirewallQuery = 0x939d0d3b;
inline constexpr std::uint32_t GetBlockedHosts = 0x3021680f;
inline constexpr std::uint32_t AllowHosts = 0xdc42ed7a;
inline constexpr std::uint32_t InstallMdrBlob = 0x172d7f66;
inline constexpr std::uint32_t RevokeMdrBlob = 0x39bfa806;
inline constexpr std::uint32_t NetworkQuery = 0x932cbae9;
inline constexpr std::uint32_t NetworkClearWebAuto = 0x6e7edff3;
inline constexpr std::uint32_t CreateTask = 0xd004647b;
inline constexpr std::uint32_t AppInfo = 0xa089df04;
inline constexpr std::uint32_t OmsInfo = 0x513a59a7;
inline constexpr std::uint32_t DeleteTask = 0x9c71998d;
inline constexpr std::uint32_t ExportSettings = 0x3d49e83e;
inline constexpr std::uint32_t GetAppSettings = 0xba1d68ed;
inline constexpr std::uint32_t GetContainerSettings = 0x0961bb3d;
inline constexpr std::uint32_t GetNetSettings = 0x6a9dddd3;
inline constexpr std::uint32_t GetTaskList = 0xbab84ced;
inline constexpr std::uint32_t GetTaskState = 0x68c90628;
inline constexpr std::uint32_t GetSettings = 0xa619f13b;
inline constexpr std::uint32_t ImportSettings = 0xc3b76365;
inline constexpr std::uint32_t InstallUpdate = 0x12a4d65e;
inline constexpr std::uint32_t SetSettings = 0xc2404f89;
inline constexpr std::uint32_t SetAppSettings = 0x14362891;
inline constexpr std::uint32_t SetContainerSettings = 0x89a7769b;
inline constexpr std::uint32_t SetNetSettings = 0xc4b69daf;
inline constexpr std::uint32_t StartTask = 0xcb6631b8;
inline constexpr std::uint32_t StopTask = 0xd6388887;
inline constexpr std::uint32_t SuspendTask = 0xa8cec979;
inline constexpr std::uint32_t ResumeTask = 0x3c5737da;
inline constexpr std::uint32_t WaitEvents = 0x8a344276;
inline constexpr std::uint32_t GetSchedule = 0xe299772e;
inline constexpr std::uint32_t SetSchedule = 0x86c0c99c;
inline constexpr std::uint32_t ScanContainer = 0xb61cf054;
inline constexpr std::uint32_t ScanFile = 0x67dabfc1;
inline constexpr std::uint32_t GetUserList = 0xc5720c58;
inline constexpr std::uint32_t GrantRole = 0xc4d0d350;
inline constexpr std::uint32_t RevokeRole = 0xe9e9cfa4;

}  // namespace vesk::control::clsid
