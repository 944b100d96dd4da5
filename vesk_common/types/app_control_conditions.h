// Words for the properties and comparisons of application category conditions, as the service
// sends them in numbers.
#pragma once

#include <cstdint>

namespace vesk::types {

enum class AppControlConditionField : std::uint32_t {
  VendorName = 0,
  ProductName = 1,
  FileHash = 2,
  FileName = 3,
  FilePath = 4,
  CertificateThumbprint = 5,
  CertificatePublicKey = 6,
  CertificateIssuer = 7,
  CertificateSerial = 8,
  PackageName = 9,
  MarketCategory = 10,
  CertificateSubject = 11,
  FileMd5Hash = 12,
  FileSha256Hash = 13,
};

enum class AppControlVersionField : std::uint32_t {
  ProductVersion = 0,
  FileVersion = 1,
  OsVersion = 2,
};

enum class AppControlTextOperator : std::uint32_t {
  Equal = 0,
  NotEqual = 1,
  Like = 2,
  Contains = 3,
  StartsWith = 4,
  EndsWith = 5,
};

// The text operators, then the orderings.
enum class AppControlVersionOperator : std::uint32_t {
  Equal = 0,
  NotEqual = 1,
  Like = 2,
  Contains = 3,
  StartsWith = 4,
  EndsWith = 5,
  Greater = 6,
  GreaterOrEqual = 7,
  Less = 8,
  LessOrEqual = 9,
};

// Each gives a static text; a value outside the table gives "Unknown" (fields) or "?" (operators).
const char* AppControlConditionFieldName(AppControlConditionField value);
const char* AppControlVersionFieldName(AppControlVersionField value);
const char* AppControlOperatorName(AppControlTextOperator value);
const char* AppControlVersionOperatorName(AppControlVersionOperator value);

}  // namespace vesk::types
