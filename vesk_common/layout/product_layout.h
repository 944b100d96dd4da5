// The product's fixed places on disk and its sockets, shared by velt-control, the launcher and the
// platform. The launcher takes the paths with "velt" as the product word it replaces for a renamed
// product; the other programs use them as written.
#pragma once

#include <cstddef>

namespace vesk::layout {

// A path as UTF-16 for the framework's interfaces that take one; the paths are ASCII.
template <std::size_t N>
struct Utf16Path {
  char16_t text[N] = {};
};

template <std::size_t N>
constexpr Utf16Path<N> ToUtf16(const char (&ascii)[N]) {
  Utf16Path<N> path;
  for (std::size_t i = 0; i < N; ++i) path.text[i] = static_cast<char16_t>(ascii[i]);
  return path;
}

// Installed files.
inline constexpr char kInstallDirectory[] = "/opt/quillmark/velt/";
inline constexpr char kLibraryDirectory[] = "/opt/quillmark/velt/lib64/";
inline constexpr auto kLibraryDirectoryUtf16 = ToUtf16(kLibraryDirectory);
inline constexpr char kLocalizationDirectory[] = "/opt/quillmark/velt/shared/loc/";
inline constexpr char kSetupScript[] = "/opt/quillmark/velt/bin/velt-setup.pl";
// The cloud network statement; "%LANG%" stands for the language code of the user interface.
inline constexpr char kHvnStatementPattern[] = "/opt/quillmark/velt/doc/hvn_license.%LANG%";

// The data directory and its common part.
inline constexpr char kDataDirectory[] = "/var/opt/quillmark/velt/";
inline constexpr char kCommonDirectory[] = "/var/opt/quillmark/velt/common/";
inline constexpr char kProductIniFile[] = "/var/opt/quillmark/velt/common/velt.ini";
inline constexpr char kAgreementsIniFile[] = "/var/opt/quillmark/velt/common/agreements.ini";
inline constexpr char kUpdatesDirectory[] = "/var/opt/quillmark/velt/common/updates/";
inline constexpr char kUpdateDataDirectory[] = "/var/opt/quillmark/velt/common/updates/data/data/";

// The install state: links to the package trees, and the upgrade in progress.
inline constexpr char kInstallCurrent[] = "/var/opt/quillmark/velt/install-current";
inline constexpr char kInstallUpgrade[] = "/var/opt/quillmark/velt/install-upgrade";
inline constexpr char kInstallPrevious[] = "/var/opt/quillmark/velt/install-previous";
inline constexpr char kInstallFailed[] = "/var/opt/quillmark/velt/install-failed";
inline constexpr char kUpgradeIniFile[] = "/var/opt/quillmark/velt/upgrade.ini";

// The service's private directory.
inline constexpr char kPrivateDirectory[] = "/var/opt/quillmark/velt/private/";
inline constexpr char kPrivateStorageDirectory[] = "/var/opt/quillmark/velt/private/storage/";
inline constexpr char kUserKvdbDirectory[] = "/var/opt/quillmark/velt/private/storage/kvdb-user/";

// The product's logs.
inline constexpr char kLogDirectory[] = "/var/log/quillmark/velt/";

// Sockets: the product service's control socket and the watchdog server's.
inline constexpr char kControlSocket[] = "/var/run/bl4control";
inline constexpr char kWatchdogSocket[] = "/var/run/wdserver.sock";

}  // namespace vesk::layout
