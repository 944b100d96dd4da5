// The built-in catalogue: English texts by identifier, gaps, and how the table is built.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localization/localization.h"
#include "localization/markers.h"
#include "localization/message_catalogue.h"

namespace {

using vesk::localization::BuildCatalogue;
using vesk::localization::BuiltinMessage;
using vesk::localization::BuiltinMessages;
using vesk::localization::FindMessage;
using vesk::TranslationInnards::Tr;

// Expects the built-in texts to be in force, so no resource may have been loaded over the active
// catalogue earlier in the same process.
TEST(MessageCatalogueTest, GivesTheEnglishTextsAcrossAllRanges) {
  const struct {
    vesk::Msg id;
    const char* name;
    const char* text;
  } cases[] = {
      {1, "AppInfoSslModuleUpdatedNeedRestart",
       "The vantor module has been updated. Restart the application."},
      {2, "RequestTimeout", "response time-out"},
      {7, "DeviceName", "Name:         "},
      {29, "InvalidTaskIdentifier", "Invalid task ID: "},
      {55, "AppInfoBackupFillPercentage1", "%1$s%% of Storage is filled"},
      {90, "AppInfoUpdateIsReadyToInstall2", "Application update is ready to install: %1$s.\nRun '%2$s'."},
      {120, "DoYouWantToParticipateInHVN",
       "I confirm that I have fully read, understand, and accept the terms and conditions of the HVN "
       "Statement "
       "(HVN Statement is available here: '%1$s')"},
      {147, "UnknownError1", "Unknown Error(%1$s)"},
      {161, "OperationTimedOut", "response time-out"},
      {249, "EmptyHelp", ""},
      {258, "CannotCreateTask", "Could not create task"},
      {384, "AppInfoPolicyORVAK", "Orvak"},
      {468, "HvnNotAccepted1",
       "To change HVN settings, read the HVN Statement in '%1$s' and confirm that you have fully read, "
       "understood and accept its terms and conditions. To confirm it and change the HVN settings, run the "
       "following command: <PRODUCT>-control --set-app-settings UseHVN=Basic --accept-hvn or "
       "<PRODUCT>-control --set-app-settings UseHVN=Extended --accept-hvn. "},
      {511, "TaskStatePausing", "Pausing"},
      {526, "AppInfoHVNState", "HVN state"},
      {580, "FirewallDelZoneHelp",
       "[-F] --del-zone <zone>                delete address from zone\n"
       "                                      --address <address> address or prefix\n"
       "                                      --index <index>     address table index\n"},
      {629, "DeviceIsSystemDrive", "System drive: "},
      {721, "N_A", "N/A"},
      {767, "AppRunConfigureScript", "Please run '%1$s' script manually to configure application."},
      {768, "SettingsFileTooLarge2", "Settings file '%1$s' is too large. Maximum allowed size: %2$s bytes"},
  };
  // Texts are compared unformatted: Tr returns "%1$s%% of Storage is filled" with its doubled
  // percent sign, which only formatting reduces to one.
  for (const auto& c : cases) {
    const auto* entry = FindMessage(c.id);
    // ASSERT leaves the test here, before a null entry is dereferenced below; the remaining cases
    // then do not run.
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->name, c.name) << c.id;
    EXPECT_EQ(Tr(c.id, 0), c.text) << c.id;
    // Tr limits the form to the last one the entry has: min(7, 1 - 1) = 0, so the single text
    // comes back.
    EXPECT_EQ(Tr(c.id, 7), c.text) << "a built-in entry has one form; " << c.id;
  }
}

TEST(MessageCatalogueTest, IdentifiersWithoutAnEntryGiveTheMarker) {
  // 0 and 769 lie just outside the list, 3, 5 and 257 are gaps within it, and 0xffffffff is the
  // largest 32-bit identifier.
  for (vesk::Msg id : {0u, 3u, 5u, 257u, 769u, 0xffffffffu}) {
    EXPECT_EQ(FindMessage(id), nullptr) << id;
    EXPECT_EQ(Tr(id, 0), vesk::localization::kUnknownMessageMarker) << id;
  }
}

TEST(MessageCatalogueTest, HoldsEveryEntryOnceUnderUsableNames) {
  const auto list = BuiltinMessages();
  // 610 messages are spread over the identifiers 1 to 768, which leaves 158 numbers without one.
  // Adding a message means raising this count, and also the last identifier below when it goes at
  // the end.
  EXPECT_EQ(list.size(), 610u);
  EXPECT_EQ(list.back().id, 768u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The first element has no predecessor, and `i - 1` would wrap around. Strictly ascending
    // identifiers also rule out repeats, so BuildCatalogue drops none of the built-in messages.
    if (i > 0) {
      EXPECT_LT(list[i - 1].id, list[i].id);
    }
    const std::string name = list[i].name;
    // Resource files are searched by name, so two messages sharing one would both take the same
    // translation.
    EXPECT_TRUE(names.insert(name).second) << name;
    // A full stop would make the name a nested path in a resource file.
    EXPECT_EQ(name.find('.'), std::string::npos) << name;
  }
}

// Works on a list of its own and leaves the active catalogue alone. The second entry with
// identifier 5 is dropped whole, name and text, so three lines give two entries.
TEST(MessageCatalogueTest, RepeatedIdentifierKeepsTheFirstEntry) {
  const BuiltinMessage list[] = {{5, "First", "one"}, {6, "Other", "two"}, {5, "Second", "three"}};
  const auto catalogue = BuildCatalogue(list);
  ASSERT_EQ(catalogue.size(), 2u);
  EXPECT_EQ(catalogue.at(5).name, "First");
  EXPECT_EQ(catalogue.at(5).forms, std::vector<std::string>{"one"});
}

}  // namespace
