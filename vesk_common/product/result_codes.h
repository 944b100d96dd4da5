// The product's own result codes, as the product service answers them and the programs end with.
#pragma once

#include <cstdint>

#include "quon/base/result.h"

namespace vesk::product_result {

// The product's codes count up from this one: velt-control's exit status for a code is its distance
// from it.
inline constexpr std::uint32_t kCodeBase = 0x2d280001;

// A settings change was applied; the backup folder moves when the application restarts.
inline constexpr result_t RestartToApply = quon::MakeResult(0x2d280001);
inline constexpr result_t InvalidSyntax = quon::MakeResult(0x2d280002);
// The change list's items were refused; the messages say why.
inline constexpr result_t InvalidSettings = quon::MakeResult(0x2d280003);
inline constexpr result_t CannotConnect = quon::MakeResult(0x2d280041);
// An action failed and said why; velt-control ends with exit status 65.
inline constexpr result_t ActionFailed = quon::MakeResult(0x2d280042);
inline constexpr result_t BasesNotLoaded = quon::MakeResult(0x2d280043);
// A command that the central policy forbids.
inline constexpr result_t BlockedByPolicy = quon::MakeResult(0x2d280045);
inline constexpr result_t InvalidTaskState = quon::MakeResult(0x2d280047);
inline constexpr result_t HvnNotAccepted = quon::MakeResult(0x2d280048);
// A scan that found objects ends with it.
inline constexpr result_t ScanDetected = quon::MakeResult(0x2d280049);
// A settings change the service applies only with the administrator's explicit acceptance.
inline constexpr result_t ExplicitAcceptRequired = quon::MakeResult(0x2d28004a);
inline constexpr result_t RestartRequired = quon::MakeResult(0x2d28004b);
inline constexpr result_t RebootRequired = quon::MakeResult(0x2d28004c);
inline constexpr result_t InvalidPermissions = quon::MakeResult(0x2d28004d);

// The limit of simultaneous file-scan tasks is reached.
inline constexpr result_t TaskLimitReached = quon::MakeResult(0xad280001);
inline constexpr result_t ProtectionDisabled = quon::MakeResult(0xad280002);
// A policy fixes what the operation would change.
inline constexpr result_t PolicyRefused = quon::MakeResult(0xad280003);
// Imported settings were taken; the caller reports success.
inline constexpr result_t ImportAccepted = quon::MakeResult(0xad280006);
inline constexpr result_t CannotCreateTask = quon::MakeResult(0xad280008);
// The change touches the cloud reputation network settings and the statement was not accepted.
inline constexpr result_t HvnStatementNotAccepted = quon::MakeResult(0xad280009);

}  // namespace vesk::product_result
