// The service's product settings: validated changes, their refusals, the import's all-or-nothing
// application, and the settings kept over a restart.
#include "platform/service/product_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/app_core/root_services.h"
#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

// Changes, imports and exports product settings through an object that keeps them in a document
// store over a database file. Open builds that object on the fixture's one directory, so a second
// call shows what outlived the first. Changes arrive as lists of text pairs, and the outcome is
// checked by the returned code, the messages and the settings read back. The settings types are
// registered once, before the first test opens anything.
class ProductSettingsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterProductSettingsTypes(); }

  ProductSettingsTest() : tools_(app_core::platform::RootServices::Create({})) {
    // mkdtemp fills in the X characters in place, so this has to be an array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/product_settings_XXXXXX";
    directory_ = ::mkdtemp(pattern);
  }
  ~ProductSettingsTest() override { std::filesystem::remove_all(directory_); }

  // Each opening reads the database file anew, as a restarted service does; the settings of an
  // earlier opening must be gone by then.
  std::unique_ptr<ProductSettings> Open(bool underPolicy = false) {
    // The document store is built on the database, so it is dropped first and rebuilt last.
    documents_.reset();
    database_.reset();
    database_.emplace(store::Database::OpenOrCreate(directory_ + "/velt-starter.db"));
    documents_.emplace(*database_);
    return std::make_unique<ProductSettings>(tools_->Locator(), *documents_, underPolicy);
  }

  template <class T>
  static T Held(const quon::any_struct_t& holder) {
    // T must be the type the holder carries, because the result of the cast is dereferenced at
    // once. The value is returned as a copy and so outlives the holder.
    return *quon::AnyPtrCast<T>(holder);
  }

  vesk::AppSettings App(ProductSettings& settings) {
    quon::any_struct_t holder;
    EXPECT_EQ(settings.Get(SettingsGroup::App, holder), quon::sOk);
    return Held<vesk::AppSettings>(holder);
  }

  static SettingsChangeList Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    SettingsChangeList list;
    // Keys and values stay text here; reading them as typed settings is left to Change and Import.
    for (const auto& [key, value] : pairs) list.Append(key, value);
    return list;
  }

  std::shared_ptr<app_core::platform::RootServices> tools_;
  std::string directory_;
  std::optional<store::Database> database_;
  std::optional<store::DocumentStore> documents_;
};

TEST_F(ProductSettingsTest, ChangeIsKeptOverARestart) {
  {
    // The inner scope ends the first object before the second Open replaces the store beneath it.
    auto settings = Open();
    vesk::ValidationMessages messages;
    EXPECT_EQ(settings->Change(SettingsGroup::App, Pairs({{"TraceLevel", "Detailed"}, {"UseSyslog", "Yes"}}),
                               messages, false),
              quon::sOk);
    EXPECT_TRUE(messages.empty());
  }
  auto restarted = Open();
  const vesk::AppSettings app = App(*restarted);
  EXPECT_EQ(app.TraceLevel, vesk::types::TraceLevel::Detailed);
  EXPECT_TRUE(app.UseSyslog);
}

TEST_F(ProductSettingsTest, UnreadableStoredSettingsGiveTheDefaultsAndAreKeptAside) {
  {
    auto settings = Open();
    vesk::ValidationMessages messages;
    // A valid change comes first, so that the value Yes was once in force and the later false can
    // only come from the defaults.
    ASSERT_EQ(settings->Change(SettingsGroup::App, Pairs({{"UseSyslog", "Yes"}}), messages, false),
              quon::sOk);
  }
  const std::string text = "[AppSettings]\nUseSyslog=Perhaps\n";
  // This overwrites the stored settings behind the service's back, once the object that wrote them
  // is gone. "Perhaps" is no value for a yes-or-no setting, so the text cannot be read.
  documents_->Put("settings", "product", store::Bytes(text.begin(), text.end()));
  ::testing::internal::CaptureStderr();
  // The stored text is read while the object is being built, so the capture of the error output
  // has to surround this call.
  auto restarted = Open();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("starting from the default settings"),
            std::string::npos);
  EXPECT_FALSE(App(*restarted).UseSyslog);
  // The unreadable text moves to a key of its own byte for byte, and the main key is left empty.
  EXPECT_FALSE(documents_->Get("settings", "product"));
  EXPECT_EQ(documents_->Get("settings", "product.damaged"), store::Bytes(text.begin(), text.end()));
}

TEST_F(ProductSettingsTest, RefusedChangesLeaveTheSettingsAsTheyWere) {
  // Each case builds its list through a plain function, so the cases share no list. Where two
  // pairs are given, the acceptable one comes first: a change applied pair by pair would leave
  // UseSyslog on. A trace level is taken by its name, so "7" is refused just like "Loud".
  const struct {
    SettingsChangeList (*changes)();
    bool underPolicy;
    bool acceptHvn;
    result_t code;
    vesk::Msg message;  // the first message, 0 for none
  } cases[] = {
      {[] {
         return Pairs({{"TraceLevel", "Loud"}});
       },
       false, false, vesk::kSettingsInvalid, 232},
      {[] {
         return Pairs({{"TraceLevel", "7"}});
       },
       false, false, vesk::kSettingsInvalid, 232},
      {[] {
         return Pairs({{"UseSyslog", "Yes"}, {"Colour", "Red"}});
       },
       false, false, vesk::kSettingsInvalid, 21},
      {[] {
         return Pairs({{"UseSyslog", "Yes"}});
       },
       true, false, vesk::kSettingsBlockedByPolicy, vesk::msg::OperationBlockedByPolicy},
      {[] {
         return Pairs({{"UseSyslog", "Yes"}, {"UseHVN", "Basic"}});
       },
       false, false, vesk::kHvnStatementNotAccepted, 0},
  };
  for (const auto& c : cases) {
    // The cases share one database file, so a refused change that was stored all the same would
    // also show in the cases after it.
    auto settings = Open(c.underPolicy);
    vesk::ValidationMessages messages;
    EXPECT_EQ(settings->Change(SettingsGroup::App, c.changes(), messages, c.acceptHvn), c.code);
    // The missing acceptance is reported by its code alone, so that case expects no message and
    // compares with 0.
    EXPECT_EQ(messages.empty() ? 0u : messages[0].id, c.message);
    // The whole group is compared with a fresh one, which also catches a change to a setting the
    // case did not name.
    EXPECT_EQ(App(*settings), vesk::AppSettings{});
  }
}

TEST_F(ProductSettingsTest, CloudNetworkChangeNeedsTheStatementAcceptedOnlyToTurnItOn) {
  auto settings = Open();
  vesk::ValidationMessages messages;
  EXPECT_EQ(settings->Change(SettingsGroup::App, Pairs({{"UseHVN", "Extended"}}), messages, true), quon::sOk);
  // The acceptance flag is false here, yet the change goes through because it turns the network
  // off.
  EXPECT_EQ(settings->Change(SettingsGroup::App, Pairs({{"UseHVN", "No"}}), messages, false), quon::sOk);
  EXPECT_EQ(App(*settings).UseHVN, vesk::types::HvnUsage::No);
}

TEST_F(ProductSettingsTest, ChangeOfAnotherGroupsTypeIsRefused) {
  auto settings = Open();
  SettingsChangeList changes = Pairs({{"UseDocker", "No"}});
  // The pair itself is valid for the container group; only the type id is wrong. The same list
  // passes once the id is the group's own. The other tests leave the id unset, and their changes
  // are accepted too.
  changes.TypeId = vesk::NetSettings::SERID;
  vesk::ValidationMessages messages;
  EXPECT_EQ(settings->Change(SettingsGroup::Container, changes, messages, false), vesk::kSettingsInvalid);
  changes.TypeId = vesk::ContainerSettings::SERID;
  EXPECT_EQ(settings->Change(SettingsGroup::Container, changes, messages, false), quon::sOk);
}

TEST_F(ProductSettingsTest, ImportAppliesAllOrNothing) {
  auto settings = Open();
  vesk::ValidationMessages messages;
  // Import keys carry the group's name in front. The first pair is valid and the second names no
  // known setting, so UseMDR must stay off although it came first.
  EXPECT_EQ(settings->Import(Pairs({{"AppSettings.UseMDR", "Yes"}, {"NetSettings.Bogus", "1"}}), messages),
            vesk::kImportUnparsable);
  EXPECT_FALSE(App(*settings).UseMDR);
  // Version 2 is newer than the service knows, so the import is refused as a whole even though its
  // one setting is valid.
  EXPECT_EQ(settings->Import(Pairs({{"SettingsVersion", "2"}, {"AppSettings.UseMDR", "Yes"}}), messages),
            vesk::kImportNewerVersion);
  EXPECT_FALSE(App(*settings).UseMDR);
  EXPECT_EQ(settings->Import(Pairs({{"SettingsVersion", "1"},
                                    {"AppSettings.UseMDR", "Yes"},
                                    {"ContainerSettings.UseRunc", "No"}}),
                             messages),
            vesk::kImportAccepted);
  quon::any_struct_t exported;
  // Reading back through Export shows both groups at once, so an import that applied only one of
  // them would fail here.
  ASSERT_EQ(settings->Export(exported), quon::sOk);
  const auto bundle = Held<vesk::ExportedSettings>(exported);
  EXPECT_TRUE(bundle.AppSettings.UseMDR);
  EXPECT_FALSE(bundle.ContainerSettings.UseRunc);
  EXPECT_EQ(bundle.SettingsVersion, kCurrentSettingsVersion);
}

TEST_F(ProductSettingsTest, ImportUnderPolicyIsRefusedWithThePolicyMessage) {
  auto settings = Open(true);
  vesk::ValidationMessages messages;
  // A policy blocks an import with a different code from the one Change returns, but the message
  // id is the same in both cases.
  EXPECT_EQ(settings->Import(Pairs({{"AppSettings.UseMDR", "Yes"}}), messages),
            vesk::kOperationBlockedByPolicy);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, vesk::msg::OperationBlockedByPolicy);
  EXPECT_FALSE(App(*settings).UseMDR);
}

}  // namespace
}  // namespace service
