// Fixed task, agreement and role group identifiers.
#include "vesk_common/types/task_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

namespace vesk {
namespace {

// Pins fixed identifier texts, which must match to the letter. Task types and predefined tasks are
// separate constants even where the texts agree, as for Backup, and their addresses must differ.
// The texts can also differ, as AntiCryptor and Anti_Cryptor do, so one cannot replace the other.
TEST(TaskNames, KeepTaskTypesAndPredefinedTasksAsSeparateConstants) {
  EXPECT_EQ(TaskTypeName::Backup, PredefinedTaskName::Backup);
  EXPECT_NE(&TaskTypeName::Backup, &PredefinedTaskName::Backup);
  EXPECT_EQ(TaskTypeName::Update, u"Update");
  EXPECT_EQ(PredefinedTaskName::AntiCryptor, u"Anti_Cryptor");
  EXPECT_EQ(TaskTypeName::AntiCryptor, u"AntiCryptor");
  EXPECT_EQ(PredefinedTaskName::MdrAutostartScan, u"Mdr_Autostart_Scan");
}

TEST(AgreementName, HoldsTheStatementIdentifierInGuidForm) {
  const std::string_view id = AgreementName::HVNStatement.view();
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Dashes at these places split the 36 characters into groups of 8, 4, 4, 4 and 12.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-') << i;
    } else {
      // The cast avoids passing a negative char to isxdigit, which is undefined. Digits must be
      // lower case.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(id[i])) << i;
    }
  }
  EXPECT_EQ(AgreementName::Eula, "Eula");
}

TEST(RoleGroupName, NamesTheFourGroups) {
  EXPECT_EQ(RoleGroupName::Admin, "veltadmin");
  EXPECT_EQ(RoleGroupName::User, "veltuser");
  EXPECT_EQ(RoleGroupName::Audit, "veltaudit");
  EXPECT_EQ(RoleGroupName::NoVelt, "novelt");
}

}  // namespace
}  // namespace vesk
