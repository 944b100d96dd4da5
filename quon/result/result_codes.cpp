// Name tables of the general and platform result codes, and the errno mapping.
#include "quon/result/result_codes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <iterator>

namespace quon {

namespace {

// Turns result codes into fixed English names and errno values into result codes, all from
// constant tables without allocation or changing state. ResultCodeName picks a table by the
// facility of the code: general codes are sparse and found by binary search, platform codes are
// dense and found by index. Both lookups compare the whole code, failure bit included, and fall
// back to this text. The static_asserts keep the tables in step with the constants in codes.h, so
// most mistakes in editing them stop the build. Every name is a view of a string literal, which
// gives callers the terminating zero they may rely on.
constexpr std::string_view kUnknown = "Unknown result code";

// The key is kept unsigned so that the success codes 0 and 1 sort before the failures, which start
// at 0x80000000.
struct NamedCode {
  std::uint32_t code;
  std::string_view name;
};

// Lookups and range checks below work on this unsigned form, where subtraction wraps in a defined
// way.
constexpr std::uint32_t Bits(result_t code) { return static_cast<std::uint32_t>(code); }

// Sorted by the unsigned value of the code, for the binary search.
constexpr NamedCode kGeneralNames[] = {
    {Bits(sOk), "No error"},
    {Bits(sFalse), "False"},
    {Bits(errInterfaceNotSupported), "Interface not supported"},
    {Bits(errUnexpected), "Unexpected"},
    {Bits(errOutOfMemory), "Out of memory"},
    {Bits(errNotSupported), "Not supported"},
    {Bits(errNotImplemented), "Not implemented"},
    {Bits(errBufferTooSmall), "Buffer too small"},
    {Bits(errAccessDenied), "Access denied"},
    {Bits(errInvalidArgument), "Invalid argument"},
    {Bits(errNotMatched), "Not matched"},
    {Bits(errUnspecified), "Unspecified error"},
    {Bits(errNotFound), "Not found"},
    {Bits(errFound), "Found"},
    {Bits(errLocked), "Locked"},
    {Bits(errNotLocked), "Not locked"},
    {Bits(errOperationCancelled), "Operation cancelled"},
    {Bits(errMethodNotFound), "Method not found"},
    {Bits(errStackIsEmpty), "Stack is empty"},
    {Bits(errMediaError), "Media error"},
    {Bits(errInvalidSignature), "Invalid signature"},
    {Bits(errInvalidVersion), "Invalid version"},
    {Bits(errInvalidSize), "Invalid size"},
    {Bits(errInvalidType), "Invalid type"},
    {Bits(errInvalidIndex), "Invalid index"},
    {Bits(errOutOfSpace), "Out of space"},
    {Bits(errNotReady), "Not ready"},
    {Bits(errLessThan), "Less than"},
    {Bits(errMoreThan), "More than"},
    {Bits(errProhibited), "Prohibited"},
    {Bits(errAlreadyDone), "Already done"},
    {Bits(errNeedReboot), "Need reboot"},
    {Bits(errBasesCorrupted), "Bases corrupted"},
    {Bits(errInvalidState), "Invalid state"},
    {Bits(errNotInitialized), "Not initialized"},
    {Bits(errInsufficientResources), "Insufficient resources"},
    {Bits(errInvalidResult), "Invalid result"},
    {Bits(errUnknownException), "Unknown exception"},
    {Bits(errMetaInformationNotFound), "Meta information not found"},
    {Bits(errNumericalTypeOverflow), "Numerical type overflow"},
    {Bits(errFileIsTooBig), "File is too big"},
    {Bits(errTraceLevelOk), "Trace level ok"},
    {Bits(errTraceLevelProhibited), "Trace level prohibited"},
    {Bits(errClassNotFound), "Class not found"},
    {Bits(errSettingsAreRequired), "Settings are required"},
    {Bits(errUnexpectedSettings), "Unexpected settings"},
    {Bits(errWrongSettingsType), "Wrong settings type"},
    {Bits(errWrongSettingsRevision), "Wrong settings revision"},
    {Bits(errSettingsNotFound), "Settings not found"},
    {Bits(errObjectIsUntrusted), "Object is untrusted"},
    {Bits(errPropertyNotFound), "Property not found"},
    {Bits(errOperationTimeout), "Operation timeout"},
    {Bits(errInvalidSymbol), "Invalid symbol"},
    {Bits(errNonDecSymbol), "Non dec symbol"},
    {Bits(errNonHexSymbol), "Non hex symbol"},
    {Bits(errNonBase64Symbol), "Non base64 symbol"},
    {Bits(errSyntaxError), "Syntax error"},
    {Bits(errGuidSyntaxError), "GUID syntax error"},
    {Bits(errOidSyntaxError), "OID syntax error"},
    {Bits(errDateTimeSyntaxError), "DateTime syntax error"},
};
// Adding or removing a name means changing this count and the one expected by the test that scans
// all general codes.
static_assert(std::size(kGeneralNames) == 60);
// std::lower_bound needs ascending order; with an entry out of place some listed codes would no
// longer be found.
static_assert(std::is_sorted(std::begin(kGeneralNames), std::end(kGeneralNames),
                             [](const NamedCode& a, const NamedCode& b) { return a.code < b.code; }));

// Indexed by code - errUnspecifiedPlatformError; empty entries are the gaps of the table.
constexpr std::uint32_t kPlatformFirst = Bits(errUnspecifiedPlatformError);
// The size 0x17 is 23 entries: 17 names and six gaps. The gaps must stay, because each later name
// is found by its position alone.
constexpr std::array<std::string_view, 0x17> kPlatformNames = {
    "Unspecified platform error",
    "Invalid handle",
    "File not found",
    "Path not found",
    "Sharing violation",
    "Already exists",
    "Wait abandoned",
    "Symbol not found",
    "Sxs is incorrect",
    "Invalid path name",
    {},
    {},
    {},
    {},
    {},
    {},
    "Cannot open an anonymous level security token",
    "Password is invalid",
    "Module not found",
    "System image bad signature",
    "Cloud file request aborted",
    "Memory mapping failed",
    "Network error",
};
// Ten names and six gaps come before this entry, so its index is 16, or 0x10. The check fails if
// the gap grows or shrinks in the constants.
static_assert(kPlatformFirst + 0x10 == Bits(errCannotOpenAnonymousLevelSecurityToken));
// 0x80010100 + 23 - 1 is 0x80010116, so the array ends exactly at the last platform code.
static_assert(kPlatformFirst + kPlatformNames.size() - 1 == Bits(errNetworkError));

// One errno value and the framework code that replaces it; several errno values may share a code,
// so the mapping cannot be reversed.
struct ErrnoCode {
  int error;
  result_t code;
};

// Zero has to be listed: without its entry it would fall through to the errno facility and success
// would become the failure 0x80060000.
constexpr ErrnoCode kErrnoCodes[] = {
    {0, sOk},
    {EPERM, errAccessDenied},
    {EACCES, errAccessDenied},
    {ENOENT, errFileNotFound},
    {EIO, errMediaError},
    {EBADF, errInvalidHandle},
    {ENOMEM, errOutOfMemory},
    {EBUSY, errLocked},
    {ETXTBSY, errLocked},
    {EEXIST, errAlreadyExists},
    {ENOTDIR, errPathNotFound},
    {EINVAL, errInvalidArgument},
    {ENOSPC, errOutOfSpace},
    {ENAMETOOLONG, errInvalidSize},
    {ELOOP, errInvalidState},
    {EOVERFLOW, errBufferTooSmall},
};

}  // namespace

std::string_view GeneralResultCodeName(result_t code) {
  const std::uint32_t bits = Bits(code);
  // Finds the first entry whose code is not below `bits`, which need not be an exact match. For
  // 0x8000004e it is the entry of errLocked, 0x8000004f.
  const auto* found =
      std::lower_bound(std::begin(kGeneralNames), std::end(kGeneralNames), bits,
                       [](const NamedCode& entry, std::uint32_t value) { return entry.code < value; });
  // The end test must come first, since a code above the last entry, such as 0x80000314, leaves
  // nothing to read.
  return found != std::end(kGeneralNames) && found->code == bits ? found->name : kUnknown;
}

std::string_view PlatformResultCodeName(result_t code) {
  // A code below the first one wraps to a large index, so the single upper bound check rejects
  // both sides: 0x800100ff gives 0xffffffff. A code without the failure bit, such as 0x00010102,
  // gives 0x80000002 and is rejected too.
  const std::uint32_t index = Bits(code) - kPlatformFirst;
  // A gap holds an empty view with no text behind it, so it must be replaced before the name
  // reaches a caller that uses data() as a C text.
  if (index >= kPlatformNames.size() || kPlatformNames[index].empty()) return kUnknown;
  return kPlatformNames[index];
}

std::string_view ResultCodeName(result_t code) {
  // The facility only selects the table. Codes of other facilities, among them those that carry an
  // errno value, have no name here.
  switch (ResultFacility(code)) {
    case 0:
      return GeneralResultCodeName(code);
    case 1:
      return PlatformResultCodeName(code);
    default:
      return kUnknown;
  }
}

result_t ErrnoToResultCode(int error) {
  for (const ErrnoCode& entry : kErrnoCodes)
    if (entry.error == error) return entry.code;
  // The cast turns negative values into large ones, so -1 is caught here as well. Anything wider
  // than 16 bits would spill into the facility bits of the code built below.
  if (static_cast<unsigned>(error) > 0xffff) return errUnspecifiedPlatformError;
  // The low 16 bits of the base are zero, so the value can be merged in unchanged: 95 is 0x5f and
  // gives 0x8006005f.
  return MakeResult(Bits(errErrnoBase) | static_cast<std::uint32_t>(error));
}

}  // namespace quon
