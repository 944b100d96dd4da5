// Agreement identifier lists: reading, writing, the contains, add and merge operations.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "supervisor/agreements.h"
#include "supervisor/tests/ini_trees.h"
#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

using boost::property_tree::ptree;

constexpr const char* kEulaUpper = "2D2D9FC3-8861-ED95-924F-DAD60D5F1847";
constexpr const char* kHvnaUpper = "CCC9D41F-2BE9-BC2D-02F5-2077B210C414";

using ini_trees::Ini;
using ini_trees::IniText;

Agreements Read(const std::string& text) {
  Agreements agreements;
  agreements.Read(Ini(text));
  return agreements;
}

class AgreementsTest : public ::testing::Test {
 protected:
  void SetUp() override { streams_.Redirect(STDOUT_FILENO, "log"); }
  void TearDown() override { streams_.Restore(); }
  std::string LogText() const { return streams_.Read("log"); }

  testing::StandardStreams streams_;
};

TEST_F(AgreementsTest, ReadsIdentifiersOfEitherFormAndCase) {
  const char* values[] = {
      "2d2d9fc3-8861-ed95-924f-dad60d5f1847",
      " {2D2D9FC3-8861-ED95-924F-DAD60D5F1847} ,",
      ",,2d2d9fc3-8861-ed95-924f-dad60d5f1847,\t, 2D2D9FC3-8861-ED95-924F-DAD60D5F1847,,",
  };
  for (const char* value : values) {
    SCOPED_TRACE(value);
    const Agreements agreements = Read(std::string("[AcceptedAgreement]\nEulaId=") + value + "\n");
    EXPECT_EQ(agreements.Eula().size(), 1u);
    EXPECT_TRUE(agreements.ContainsEula(kEulaAgreementId));
    EXPECT_FALSE(agreements.ContainsHvna(kEulaAgreementId));
  }
}

TEST_F(AgreementsTest, EmptyListsAndMissingSectionGiveEmptySets) {
  for (const char* text :
       {"[AcceptedAgreement]\nEulaId= , ,, \n", "[Other]\nEulaId=2d2d9fc3-8861-ed95-924f-dad60d5f1847\n"}) {
    const Agreements agreements = Read(text);
    EXPECT_TRUE(agreements.Eula().empty());
    EXPECT_TRUE(agreements.Hvna().empty());
    EXPECT_TRUE(agreements.Patch().empty());
  }
}

TEST_F(AgreementsTest, MalformedElementsThrowAndLeaveTheObjectAsItWas) {
  const char* elements[] = {
      "2d2d9fc38861ed95924fdad60d5f1847",
      "2d2d9fc3_8861-ed95-924f-dad60d5f1847",
      "{2d2d9fc3-8861-ed95-924f-dad60d5f1847",
      "2d2d9fc3-8861-ed95-924f-dad60d5f184g",
  };
  Agreements agreements = Read(std::string("[AcceptedAgreement]\nHvnaId=") + kHvnaUpper + "\n");
  for (const char* element : elements) {
    SCOPED_TRACE(element);
    try {
      agreements.Read(
          Ini(std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + "\nPatchId=" + element + "\n"));
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Bad guid syntax");
    }
    EXPECT_TRUE(agreements.Eula().empty());
    EXPECT_EQ(agreements.Hvna().size(), 1u);
  }
  EXPECT_THROW(agreements.ContainsEula(" 2d2d9fc3-8861-ed95-924f-dad60d5f1847"), std::runtime_error);
}

TEST_F(AgreementsTest, ReadGuidListKeepsWhatWasInsertedBeforeAFailure) {
  GuidSet set;
  const std::string_view path[] = {"AcceptedAgreement", "EulaId"};
  EXPECT_THROW(
      ReadGuidList(Ini(std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + ", bad\n"), path, set),
      std::runtime_error);
  EXPECT_EQ(set.size(), 1u);
}

TEST_F(AgreementsTest, WritesSortedUpperCaseListsAndOmitsEmptyKeys) {
  Agreements agreements = Read(
      "[AcceptedAgreement]\nEulaId=ccc9d41f-2be9-bc2d-02f5-2077b210c414,"
      "2d2d9fc3-8861-ed95-924f-dad60d5f1847\n");
  ptree target = Ini("[AcceptedAgreement]\nHvnaId=stale\n");
  agreements.Write(target);
  EXPECT_EQ(IniText(target),
            std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + ", " + kHvnaUpper + "\n");

  // The emptied section stays as a node without children, which the ini writer shows as a bare key.
  ptree empty;
  Agreements().Write(empty);
  EXPECT_EQ(empty.get_child("AcceptedAgreement").size(), 0u);
  EXPECT_EQ(IniText(empty), "AcceptedAgreement=\n");
}

TEST_F(AgreementsTest, WrittenFileHoldsOnlyTheSection) {
  Agreements agreements;
  agreements.AddEula(kEulaAgreementId);
  agreements.AddHvna(kHvnaAgreementId);
  ptree target;
  agreements.Write(target);
  EXPECT_EQ(IniText(target),
            std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + "\nHvnaId=" + kHvnaUpper + "\n");
}

TEST_F(AgreementsTest, AddLogsAndFlagsOnlyNewIdentifiers) {
  Agreements agreements = Read(std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + "\n");
  agreements.AddEula("2d2d9fc3-8861-ed95-924f-dad60d5f1847");
  EXPECT_FALSE(agreements.IsChanged());
  EXPECT_EQ(LogText(), "");

  agreements.AddHvna("{ccc9d41f-2be9-bc2d-02f5-2077b210c414}");
  EXPECT_TRUE(agreements.IsChanged());
  EXPECT_NE(LogText().find("}: HvnaId {ccc9d41f-2be9-bc2d-02f5-2077b210c414} added\n"), std::string::npos)
      << LogText();
  agreements.AddEula("ccc9d41f-2be9-bc2d-02f5-2077b210c414");
  EXPECT_NE(LogText().find("}: EulaId ccc9d41f-2be9-bc2d-02f5-2077b210c414 added\n"), std::string::npos);

  EXPECT_THROW(agreements.AddEula("not an id"), std::runtime_error);
  EXPECT_EQ(agreements.Eula().size(), 2u);

  agreements.Read(ptree());
  EXPECT_FALSE(agreements.IsChanged());
}

TEST_F(AgreementsTest, MergeFlagsOnlyWhenASetGrows) {
  Agreements mine =
      Read(std::string("[AcceptedAgreement]\nEulaId=") + kEulaUpper + "\nHvnaId=" + kHvnaUpper + "\n");
  mine.Merge(Read(std::string("[AcceptedAgreement]\nHvnaId=") + kHvnaUpper + "\n"));
  EXPECT_FALSE(mine.IsChanged());

  mine.Merge(Read(std::string("[AcceptedAgreement]\nPatchId=") + kEulaUpper + "\n"));
  EXPECT_TRUE(mine.IsChanged());
  EXPECT_EQ(mine.Patch().size(), 1u);
  EXPECT_EQ(mine.Eula().size(), 1u);
}

}  // namespace
}  // namespace vesk::supervisor
