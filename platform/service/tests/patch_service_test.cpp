// The scenario's patch statements and the service's update installation: what it refuses, what it
// keeps and the events it publishes.
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/service/event_hub.h"
#include "platform/service/patch_service.h"
#include "platform/service/scenario.h"
#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/event_store.h"
#include "quon/result/codes.h"

namespace {

namespace EventName = vesk::types::EventName;
using service::PatchOutcome;
using service::Scenario;

// Reads scenario text into patches, then drives an update installation from such a scenario. The
// fixture opens a database in a temporary directory and joins the patch service to an event hub,
// whose sink writes each group to the event store and keeps a copy in published. An installation
// goes from the offered patch through the approval of its agreement to Install, which stores the
// request and publishes its events. The hub must be drained before published is read.
Scenario Parse(const std::string& text) {
  std::istringstream input(text);
  return service::ParseScenario(input);
}

const char* const kEula = "6f1c2a3b-4d5e-4f60-8172-839405a6b7c8";
// The two ids are of different kinds of agreement, so a test can hand each to the wrong approval
// call.
const char* const kStatement = "0a1b2c3d-4e5f-4061-8273-94a5b6c7d8e9";

// Each patch- line applies to the patch named last, so the texts, agreements and command all go to
// "new", while "old" has only its offer state. The doubled backslash puts a backslash and an n
// into the text, not a line break. The update state of 2 is what the service reports until an
// installation succeeds.
const std::string kScenario = std::string(
                                  "update-state=2\n"
                                  "patch=old offer=1\n"
                                  "patch=new version=11.4 outcome=restart\n"
                                  "patch-first-text=Ready   to\\ngo.\n"
                                  "patch-second-text=Last words.\n"
                                  "patch-eula=") +
                              kEula +
                              " file=/doc/eula.txt\n"
                              "patch-eula-text=Terms\\n\\nMore terms.\n"
                              "patch-statement=" +
                              kStatement +
                              " location=https://example.test/hvn\n"
                              "patch-restart-command=systemctl restart velt\n";

TEST(PatchScenario, ReadsPatchesWithTheirTextsAndAgreements) {
  const Scenario scenario = Parse(kScenario);
  ASSERT_EQ(scenario.patches.size(), 2u);
  EXPECT_EQ(scenario.patches[0].name, "old");
  EXPECT_EQ(scenario.patches[0].offerState, 1);
  // The line for "old" names no outcome, so this is the default.
  EXPECT_EQ(scenario.patches[0].outcome, PatchOutcome::Reboot);
  const service::ScenarioPatch& patch = scenario.patches[1];
  EXPECT_EQ(patch.version, "11.4");
  EXPECT_EQ(patch.outcome, PatchOutcome::Restart);
  // The run of three spaces shrinks to one, and the backslash and n become a line break.
  EXPECT_EQ(patch.firstText, "Ready to\ngo.");
  EXPECT_EQ(patch.secondText, "Last words.");
  ASSERT_TRUE(patch.eula);
  EXPECT_EQ(patch.eula->id, quon::guid_t(kEula));
  EXPECT_EQ(patch.eula->text, "Terms\n\nMore terms.");
  // The agreement's file= and the statement's location= both end up in place.
  EXPECT_EQ(patch.eula->place, "/doc/eula.txt");
  ASSERT_TRUE(patch.statement);
  EXPECT_EQ(patch.statement->place, "https://example.test/hvn");
  EXPECT_EQ(patch.restartCommand, "systemctl restart velt");
}

TEST(PatchScenario, RefusesWhatItCannotRead) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"patch-first-text=Hello\n", "scenario line 1: patch-first-text before the first patch"},
      {"patch=\n", "scenario line 1: patch without a name"},
      {"patch=p offer=soon\n", "scenario line 1: bad offer state 'soon'"},
      {"patch=p outcome=explode\n", "scenario line 1: outcome takes reboot, restart or error"},
      {"patch=p colour=red\n", "scenario line 1: unknown patch attribute 'colour'"},
      {"patch=p\npatch-eula=not-a-guid file=/x\n", "scenario line 2: bad agreement id 'not-a-guid'"},
      {"patch=p\npatch-eula=6f1c2a3b-4d5e-4f60-8172-839405a6b7c8\n", "scenario line 2: expected file=..."},
      {"patch=p\npatch-eula-text=Terms\n", "scenario line 2: patch-eula-text before patch-eula"},
      {"patch=p\npatch-colour=red\n", "scenario line 2: unknown statement 'patch-colour'"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      // Reached only when Parse accepts the text; without it a missing refusal would pass
      // unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const service::ScenarioError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

class PatchServiceTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration: the directory before the database in it,
  // the database before its two stores, and the hub before the patch service that refers to it.
  // Moving a declaration could hand a constructor something not yet built.
  PatchServiceTest()
      : scenario_(Parse(kScenario)),
        directory_(MakeDirectory()),
        database_(service::store::Database::OpenOrCreate(directory_ + "/velt-starter.db")),
        documents_(database_),
        events_(database_),
        hub_(new service::EventHub(scenario_)),
        patches_(new service::PatchService(scenario_, *hub_, documents_, [this] { return ++lastEventId_; })) {
    hub_->SetStoreSink([this](std::span<const vesk::Event> group, const std::function<void()>& alongside) {
      // alongside goes to the event store with the group, so that the change's own write is made
      // together with its events.
      events_.AddAll(group, alongside);
      published.insert(published.end(), group.begin(), group.end());
      return true;
    });
  }
  ~PatchServiceTest() override {
    // The sink writes to the database and to published, so the hub stops before the directory and
    // the members go away.
    hub_->Shutdown();
    std::filesystem::remove_all(directory_);
  }

  static std::string MakeDirectory() {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/patch_service_XXXXXX";
    return ::mkdtemp(pattern);
  }

  vesk::PatchInfo Offered() {
    vesk::PatchList list;
    EXPECT_EQ(patches_->GetPatches(list, "en"), quon::sOk);
    EXPECT_EQ(list.size(), 2u);
    // The list follows the scenario's order and includes "old", so the last entry is "new".
    return list.back();
  }

  std::int32_t State() {
    vesk::ProductUpdateState state;
    EXPECT_EQ(patches_->GetUpdateState(state), quon::sOk);
    return state.state;
  }

  std::string Stored(const std::string& key) {
    const auto value = documents_.Get("patches", key);
    // A missing key becomes a visible marker, so that a test can compare absence like any other
    // value.
    return value ? std::string(value->begin(), value->end()) : std::string("<none>");
  }

  Scenario scenario_;
  std::string directory_;
  service::store::Database database_;
  service::store::DocumentStore documents_;
  service::store::EventStore events_;
  // The generator increments before it returns, so the first id handed out is 41.
  std::int64_t lastEventId_ = 40;
  quon::objptr_t<service::EventHub> hub_;
  quon::objptr_t<service::PatchService> patches_;
  std::vector<vesk::Event> published;
};

TEST_F(PatchServiceTest, InstallsOnlyAnOfferedPatchWhoseAgreementWasAccepted) {
  const vesk::PatchInfo patch = Offered();
  EXPECT_EQ(patch.firstText, quon::types::string8_t("Ready to\ngo."));
  ASSERT_TRUE(patch.eula.has_value());
  EXPECT_EQ(patch.eula->filePath, quon::types::string8_t("/doc/eula.txt"));

  // Agreeing to the statement does not stand in for the licence agreement, which is still
  // unaccepted.
  EXPECT_EQ(patches_->Install(patch, vesk::StatementAnswer(true)), quon::errAccessDenied);
  vesk::PatchInfo withdrawn = patch;
  // Only the name differs from the offered patch, yet the request is turned down as not found:
  // "old" is listed with offer state 1 and cannot be installed.
  withdrawn.name = "old";
  EXPECT_EQ(patches_->Install(withdrawn, {}), quon::errNotFound);
  EXPECT_EQ(patches_->SaveEulaApproval(quon::guid_t(kStatement)), quon::errNotFound)
      << "an id of another kind of agreement";
  EXPECT_EQ(patches_->SaveStatementApproval(quon::guid_t(kEula)), quon::errNotFound);
  hub_->Drain();
  // None of the refused calls may leave a trace, neither an event nor a stored request.
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(Stored("install-request"), "<none>");

  EXPECT_EQ(patches_->SaveEulaApproval(quon::guid_t(kEula)), quon::sOk);
  EXPECT_EQ(Stored(std::string("eula-approval/") + kEula), "accepted");
  // Accepting the agreement alone does not move the update state.
  EXPECT_EQ(State(), 2);
  // Declining the statement does not block the installation; the answer is only recorded with the
  // request.
  EXPECT_EQ(patches_->Install(patch, vesk::StatementAnswer(false)), quon::sOk);
  EXPECT_EQ(Stored("install-request"), "new statement=no");
  EXPECT_EQ(State(), 1) << "installed: no update is left to install";
  EXPECT_EQ(patches_->Install(patch, {}), quon::errInvalidState);
  ASSERT_TRUE(patches_->Installed().has_value());
  // The scenario gives "new" the outcome restart, so a command is kept and no reboot is asked for.
  EXPECT_FALSE(patches_->Installed()->rebootRequired);
  EXPECT_FALSE(patches_->Installed()->restartCommand.empty());

  hub_->Drain();
  ASSERT_EQ(published.size(), 3u);
  EXPECT_EQ(published[0].EventType, EventName::PatchInstallStarted);
  EXPECT_EQ(published[1].EventType, EventName::PatchInstalled);
  EXPECT_EQ(published[2].EventType, EventName::ProgramRestartRequired);
  quon::Variant command;
  ASSERT_EQ(published[2].GetAdditionalData(vesk::types::AdditionalName::RestartCommand, command), quon::sOk);
  // With three events the first id plus 2 gives the last, for example 41 and 43, so no id was
  // skipped between them.
  EXPECT_EQ(published[0].EventId + 2, published[2].EventId) << "ids follow one another";
}

}  // namespace
