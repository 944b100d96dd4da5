// Fixed names of application category condition properties and comparisons.
#include "vesk_common/types/app_control_conditions.h"

#include <iterator>

namespace vesk::types {
namespace {

// Turns the numeric field and operator codes of conditions into fixed words by using each code as
// an index into a name array. All four functions go through NameAt, which supplies the fallback,
// so the order of each array must match its enum.
constexpr const char* kConditionFieldNames[] = {
    "VendorName",
    "ProductName",
    "FileHash",
    "FileName",
    "FilePath",
    "CertificateThumbprint",
    "CertificatePublicKey",
    "CertificateIssuer",
    "CertificateSerial",
    "PackageName",
    "MarketCategory",
    "CertificateSubject",
    "FileMd5Hash",
    "FileSha256Hash",
};

constexpr const char* kVersionFieldNames[] = {"ProductVersion", "FileVersion", "OsVersion"};

// The text operators are the first six version operators.
constexpr const char* kVersionOperatorNames[] = {"==",       "!=", "like", "contains", "startswith",
                                                 "endswith", ">",  ">=",   "<",        "<="};
// Limits text operators to the part of the shared array they may use: code 6 gives "?" as a text
// operator but ">" as a version operator.
constexpr std::uint32_t kTextOperatorCount = 6;

template <std::size_t N>
const char* NameAt(const char* const (&names)[N], std::uint32_t value, std::uint32_t count,
                   const char* fallback) {
  // Testing N as well keeps the index inside the array even if count is larger. The codes are
  // unsigned, so no lower bound is needed.
  return value < count && value < N ? names[value] : fallback;
}

}  // namespace

const char* AppControlConditionFieldName(AppControlConditionField value) {
  return NameAt(kConditionFieldNames, static_cast<std::uint32_t>(value), std::size(kConditionFieldNames),
                "Unknown");
}

const char* AppControlVersionFieldName(AppControlVersionField value) {
  return NameAt(kVersionFieldNames, static_cast<std::uint32_t>(value), std::size(kVersionFieldNames),
                "Unknown");
}

const char* AppControlOperatorName(AppControlTextOperator value) {
  return NameAt(kVersionOperatorNames, static_cast<std::uint32_t>(value), kTextOperatorCount, "?");
}

const char* AppControlVersionOperatorName(AppControlVersionOperator value) {
  return NameAt(kVersionOperatorNames, static_cast<std::uint32_t>(value), std::size(kVersionOperatorNames),
                "?");
}

}  // namespace vesk::types
