// Names of application category condition properties and comparisons, with their fallbacks.
#include "vesk_common/types/app_control_conditions.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vesk::types {
namespace {

// One number is converted to four separate enumerations, and each name function must give the text
// in its column. The functions know different ranges, so a row can mix names with fallbacks: 6
// names a condition field and the version comparison >, but gives Unknown as version field and ?
// as text comparison. From 14 on all four fall back, up to the largest 32-bit value.
struct Case {
  std::uint32_t value;
  const char* conditionField;
  const char* versionField;
  const char* textOperator;
  const char* versionOperator;
};

TEST(AppControlConditionNames, NameKnownValuesAndFallBackForOthers) {
  const Case cases[] = {
      {0, "VendorName", "ProductVersion", "==", "=="},
      {2, "FileHash", "OsVersion", "like", "like"},
      {3, "FileName", "Unknown", "contains", "contains"},
      {5, "CertificateThumbprint", "Unknown", "endswith", "endswith"},
      {6, "CertificatePublicKey", "Unknown", "?", ">"},
      {9, "PackageName", "Unknown", "?", "<="},
      {10, "MarketCategory", "Unknown", "?", "?"},
      {13, "FileSha256Hash", "Unknown", "?", "?"},
      {14, "Unknown", "Unknown", "?", "?"},
      {0x80000000u, "Unknown", "Unknown", "?", "?"},
      {0xFFFFFFFFu, "Unknown", "Unknown", "?", "?"},
  };
  for (const Case& c : cases) {
    // Adds the number to failure messages, since the four checks below do not print it.
    SCOPED_TRACE(c.value);
    EXPECT_STREQ(AppControlConditionFieldName(static_cast<AppControlConditionField>(c.value)),
                 c.conditionField);
    EXPECT_STREQ(AppControlVersionFieldName(static_cast<AppControlVersionField>(c.value)), c.versionField);
    EXPECT_STREQ(AppControlOperatorName(static_cast<AppControlTextOperator>(c.value)), c.textOperator);
    EXPECT_STREQ(AppControlVersionOperatorName(static_cast<AppControlVersionOperator>(c.value)),
                 c.versionOperator);
  }
}

}  // namespace
}  // namespace vesk::types
