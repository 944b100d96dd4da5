// The framework's named result codes: every code that has a fixed name, for comparing results by value.
#pragma once

#include "quon/base/result.h"

namespace quon {

// General codes (facility 0). sOk, sFalse and eFail ("Unspecified error") live in quon/base/result.h.
constexpr result_t errInterfaceNotSupported = MakeResult(0x80000001);
// The failure bit is set and bits 16 to 30 are zero in this group, so ResultFacility gives 0 and
// ResultCodeName searches kGeneralNames. A code added here also needs an entry there, at its place
// in unsigned order, or it is reported as unknown.
constexpr result_t errUnexpected = MakeResult(0x80000040);
constexpr result_t errOutOfMemory = MakeResult(0x80000041);
constexpr result_t errNotSupported = MakeResult(0x80000042);
constexpr result_t errNotImplemented = MakeResult(0x80000043);
constexpr result_t errBufferTooSmall = MakeResult(0x80000044);
// ErrnoToResultCode turns both EPERM and EACCES into this code, so the two cannot be told apart
// afterwards.
constexpr result_t errAccessDenied = MakeResult(0x80000045);
constexpr result_t errInvalidArgument = MakeResult(0x80000046);
constexpr result_t errNotMatched = MakeResult(0x8000004a);
// An alias, not a new value: eFail is 0x8000004b and falls between errNotMatched and errNotFound.
// kGeneralNames lists it at that place, so a different eFail could break the table's compile-time
// order check.
constexpr result_t errUnspecified = eFail;
constexpr result_t errNotFound = MakeResult(0x8000004c);
constexpr result_t errFound = MakeResult(0x8000004d);
constexpr result_t errLocked = MakeResult(0x8000004f);
constexpr result_t errNotLocked = MakeResult(0x80000050);
constexpr result_t errOperationCancelled = MakeResult(0x80000051);
constexpr result_t errMethodNotFound = MakeResult(0x80000057);
constexpr result_t errStackIsEmpty = MakeResult(0x80000058);
constexpr result_t errMediaError = MakeResult(0x80000059);
constexpr result_t errInvalidSignature = MakeResult(0x8000005a);
constexpr result_t errInvalidVersion = MakeResult(0x8000005b);
// Also the result for ENAMETOOLONG, which does not become errInvalidPathName; a caller that looks
// for an over-long path has to compare with this code.
constexpr result_t errInvalidSize = MakeResult(0x8000005c);
constexpr result_t errInvalidType = MakeResult(0x8000005d);
constexpr result_t errInvalidIndex = MakeResult(0x8000005e);
constexpr result_t errOutOfSpace = MakeResult(0x80000062);
constexpr result_t errNotReady = MakeResult(0x80000063);
constexpr result_t errLessThan = MakeResult(0x80000064);
constexpr result_t errMoreThan = MakeResult(0x80000065);
constexpr result_t errProhibited = MakeResult(0x80000066);
constexpr result_t errAlreadyDone = MakeResult(0x80000067);
constexpr result_t errNeedReboot = MakeResult(0x80000068);
constexpr result_t errBasesCorrupted = MakeResult(0x80000069);
// ELOOP, a path with too many symbolic links, arrives as this general code.
constexpr result_t errInvalidState = MakeResult(0x8000006a);
constexpr result_t errNotInitialized = MakeResult(0x8000006b);
constexpr result_t errInsufficientResources = MakeResult(0x8000006c);
constexpr result_t errInvalidResult = MakeResult(0x80000071);
constexpr result_t errUnknownException = MakeResult(0x80000072);
constexpr result_t errMetaInformationNotFound = MakeResult(0x80000076);
constexpr result_t errNumericalTypeOverflow = MakeResult(0x80000077);
constexpr result_t errFileIsTooBig = MakeResult(0x80000078);
constexpr result_t errTraceLevelOk = MakeResult(0x80000079);
constexpr result_t errTraceLevelProhibited = MakeResult(0x8000007a);
constexpr result_t errClassNotFound = MakeResult(0x80000100);
constexpr result_t errSettingsAreRequired = MakeResult(0x80000101);
constexpr result_t errUnexpectedSettings = MakeResult(0x80000102);
constexpr result_t errWrongSettingsType = MakeResult(0x80000103);
constexpr result_t errWrongSettingsRevision = MakeResult(0x80000104);
constexpr result_t errSettingsNotFound = MakeResult(0x80000105);
constexpr result_t errObjectIsUntrusted = MakeResult(0x80000106);
constexpr result_t errPropertyNotFound = MakeResult(0x80000180);
// The transport's errCallTimeout has the same number, so comparing by value cannot separate the
// two, and a call timeout is named "Operation timeout" in descriptions.
constexpr result_t errOperationTimeout = MakeResult(0x80000221);
constexpr result_t errInvalidSymbol = MakeResult(0x80000300);
constexpr result_t errNonDecSymbol = MakeResult(0x80000301);
constexpr result_t errNonHexSymbol = MakeResult(0x80000302);
constexpr result_t errNonBase64Symbol = MakeResult(0x80000303);
constexpr result_t errSyntaxError = MakeResult(0x80000310);
constexpr result_t errGuidSyntaxError = MakeResult(0x80000311);
constexpr result_t errOidSyntaxError = MakeResult(0x80000312);
constexpr result_t errDateTimeSyntaxError = MakeResult(0x80000313);

// Platform codes (facility 1).
constexpr result_t errUnspecifiedPlatformError = MakeResult(0x80010100);
// The distance from 0x80010100 is the index into kPlatformNames, here 1. A changed or added number
// must be matched by the layout of that array.
constexpr result_t errInvalidHandle = MakeResult(0x80010101);
constexpr result_t errFileNotFound = MakeResult(0x80010102);
// Comes from ENOTDIR. A missing parent directory is reported by the system as ENOENT and so
// becomes errFileNotFound instead.
constexpr result_t errPathNotFound = MakeResult(0x80010103);
constexpr result_t errSharingViolation = MakeResult(0x80010104);
constexpr result_t errAlreadyExists = MakeResult(0x80010105);
constexpr result_t errWaitAbandoned = MakeResult(0x80010106);
constexpr result_t errSymbolNotFound = MakeResult(0x80010107);
constexpr result_t errSxsIsIncorrect = MakeResult(0x80010108);
constexpr result_t errInvalidPathName = MakeResult(0x80010109);
// The numbers are hexadecimal, so the step from 0x80010109 to this one skips six values,
// 0x8001010a to 0x8001010f. kPlatformNames holds an empty entry for each of them.
constexpr result_t errCannotOpenAnonymousLevelSecurityToken = MakeResult(0x80010110);
constexpr result_t errPasswordIsInvalid = MakeResult(0x80010111);
constexpr result_t errModuleNotFound = MakeResult(0x80010112);
constexpr result_t errSystemImageBadSignature = MakeResult(0x80010113);
constexpr result_t errCloudFileRequestAborted = MakeResult(0x80010114);
constexpr result_t errMemoryMappingFailed = MakeResult(0x80010115);
// The end of kPlatformNames is tied to this value by a static_assert, so a higher platform code
// needs a longer array too.
constexpr result_t errNetworkError = MakeResult(0x80010116);

// Codes made from errno values carry the value in their low 16 bits (see ErrnoToResultCode).
constexpr result_t errErrnoBase = MakeResult(0x80060000);

// Facility of a code: bits 16 to 30.
constexpr std::uint32_t ResultFacility(result_t code) {
  // The cast comes before the shift so that no sign bits can move in; the mask then drops the
  // failure bit. 0x80010102 becomes 0x8001 and then 1. 0x00010102 also gives 1, so the facility
  // does not tell failure from success.
  return (static_cast<std::uint32_t>(code) >> 16) & 0x7fff;
}

}  // namespace quon
