// The update-application action against a fake update service whose installation makes a fake
// subscription deliver the patch events: the yes/no question, the dialogue's course, the service's
// codes and the patch events.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "remote_actions/install_update.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_subscription.h"
#include "remote_actions/yes_no_question.h"
#include "vesk_common/interfaces/patch_approver.h"
#include "vesk_common/interfaces/patch_info_provider.h"
#include "vesk_common/interfaces/product_update_state_provider.h"

namespace vesk::remote_actions {
namespace {

namespace EventName = types::EventName;
using testing::ActionEnvironment;
using testing::FakeSubscription;
using testing::TypedEvent;

// An answer counts when it is a non-empty prefix of "yes" or "no" with letter case ignored. "ye"
// is therefore Yes, while "yess" and "nope" run past the word and stay Unclear. Nothing is
// trimmed: a blank on either side, or the carriage return of a Windows line end, makes the answer
// Unclear as well.
TEST(YesNoAnswer, PrefixesOfYesAndNoInAnyCaseAndNothingElse) {
  const struct {
    const char* answer;
    YesNoAnswer expected;
  } cases[] = {
      {"y", YesNoAnswer::Yes},        {"Y", YesNoAnswer::Yes},        {"ye", YesNoAnswer::Yes},
      {"YES", YesNoAnswer::Yes},      {"yEs", YesNoAnswer::Yes},      {"n", YesNoAnswer::No},
      {"No", YesNoAnswer::No},        {"NO", YesNoAnswer::No},        {"", YesNoAnswer::Unclear},
      {" y", YesNoAnswer::Unclear},   {"yes ", YesNoAnswer::Unclear}, {"yess", YesNoAnswer::Unclear},
      {"nope", YesNoAnswer::Unclear}, {"x", YesNoAnswer::Unclear},    {"yes\r", YesNoAnswer::Unclear},
  };
  for (const auto& row : cases)
    EXPECT_EQ(ParseYesNoAnswer(row.answer), row.expected) << '"' << row.answer << '"';
}

TEST(YesNoQuestion, RepeatsOnUnclearAnswersAndTakesTheEndOfInputForNo) {
  // Three lines are read. "maybe" and the empty line are unclear and bring the reminder, and "Ye"
  // is accepted, so the question appears three times and the reminder twice.
  std::istringstream input("maybe\n\nYe\n");
  std::ostringstream output;
  EXPECT_TRUE(AskYesNo(input, output, "Go?"));
  EXPECT_EQ(output.str(),
            "Go? (y/n): Please answer either 'yes' or 'no'\n\n"
            "Go? (y/n): Please answer either 'yes' or 'no'\n\n"
            "Go? (y/n): ");

  // The end of the input, at once or after an unclear answer, is no and asks no more.
  for (const char* text : {"", "what\n"}) {
    std::istringstream ended(text);
    std::ostringstream shown;
    EXPECT_FALSE(AskYesNo(ended, shown, "Go?"));
    // The compared tail is 12 characters long: 3 for "Go?", 1 blank, 6 for "(y/n):", 1 blank and
    // the line end. Only the tail is checked because the "what" case has a first question and a
    // reminder before it. The line end shows that a question left without an answer has its line
    // closed.
    EXPECT_EQ(shown.str().substr(shown.str().size() - 12), "Go? (y/n): \n") << text;
  }
  // A last answer without its line end still counts.
  std::istringstream unterminated("n");
  std::ostringstream ignored;
  EXPECT_FALSE(AskYesNo(unterminated, ignored, "Go?"));
  // Here the text ends without a line end, unlike the cases above: an answer was read, so the
  // question's line is not closed by the function.
  EXPECT_EQ(ignored.str(), "Go? (y/n): ");
}

// Standard input and output of the action for one test.
class Console {
 public:
  // Members are initialised in the order of their declaration, so both string streams exist before
  // the last two initialisers swap their buffers into std::cin and std::cout. Moving the pointers
  // above the streams would hand out buffers of streams not yet built.
  explicit Console(const std::string& input)
      : input_(input),
        oldInput_(std::cin.rdbuf(input_.rdbuf())),
        oldOutput_(std::cout.rdbuf(output_.rdbuf())) {}
  // The standard streams outlive this object, so their old buffers go back before input_ and
  // output_ are destroyed. Otherwise the next use of std::cin or std::cout would touch freed
  // memory.
  ~Console() {
    std::cin.rdbuf(oldInput_);
    // An input read to its end leaves the end-of-file state on std::cin itself and not on the
    // buffer. The next console must start without it.
    std::cin.clear();
    std::cout.rdbuf(oldOutput_);
  }
  std::string Output() const { return output_.str(); }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  // Borrowed pointers to the buffers that were in place before; they are put back, not deleted.
  std::streambuf* oldInput_;
  std::streambuf* oldOutput_;
};

// One object plays the three services the action needs: the update state, the patch list and the
// installer. Tests set the results and patches beforehand, run the action, and then read what was
// recorded. The records are not reset between runs, so a test that runs the action twice finds
// both runs in them.
class FakeUpdateService : public IProductUpdateStateProvider,
                          public IPatchInfoProvider,
                          public IPatchApprover {
 public:
  explicit FakeUpdateService(FakeSubscription& subscription) : subscription_(subscription) {}

  // The count is kept but reaching zero deletes nothing, because the fixture owns the object as a
  // plain member.
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  // The state is filled in even when stateResult is a failure, so a test can pair a usable state
  // with a failing call and see which of the two decides.
  result_t GetUpdateState(ProductUpdateState& state) override {
    state.state = updateState;
    return stateResult;
  }
  result_t GetPatches(PatchList& list, const quon::types::string8_t& language) override {
    languages.push_back(language.c_str());
    list = patches;
    return listResult;
  }
  result_t Install(const PatchInfo& patch, const StatementAnswer& answer) override {
    // The call is recorded before its result is considered, so a refused installation shows up in
    // installed and answers as well.
    installed.push_back(patch.name.c_str());
    answers.push_back(answer);
    // Noted before the events go out, so it tells whether the action had its receiver in place
    // when it asked for the installation. A later subscription could miss events.
    subscribedBeforeInstall = subscription_.receiver != nullptr;
    // Events follow an accepted installation only. With a failing installResult none are sent, so
    // an action that waited for them regardless would get nothing.
    if (installResult == quon::sOk) subscription_.DeliverFromThread(events);
    return installResult;
  }
  result_t SaveEulaApproval(const quon::guid_t& id) override {
    eulaApprovals.push_back(id);
    return quon::sOk;
  }
  result_t SaveStatementApproval(const quon::guid_t& id) override {
    statementApprovals.push_back(id);
    return quon::sOk;
  }

  long references = 0;
  // State 2 is the one with which the action goes on to the patch list. The table of states
  // further down shows 1, 3 and 6 ending it with a message.
  std::int32_t updateState = 2;
  result_t stateResult = quon::sOk;
  result_t listResult = quon::sOk;
  result_t installResult = quon::sOk;
  PatchList patches;
  std::vector<Event> events;
  std::vector<std::string> languages;
  std::vector<std::string> installed;
  // An entry has three forms: no value when the patch has no statement, false when the statement
  // was declined and true when it was accepted.
  std::vector<StatementAnswer> answers;
  std::vector<quon::guid_t> eulaApprovals;
  std::vector<quon::guid_t> statementApprovals;
  bool subscribedBeforeInstall = false;

 private:
  FakeSubscription& subscription_;
};

// With offerState 0 the patch is offered to the administrator; the tests use 1 and 2 for patches
// that must be passed over. The two texts contain the name, so a search of the output for the name
// tells whether the patch was shown.
PatchInfo Patch(const char* name, std::int32_t offerState = 0) {
  PatchInfo patch;
  patch.name = name;
  patch.firstText = (std::string("First of ") + name).c_str();
  patch.secondText = (std::string("Second of ") + name).c_str();
  patch.offerState = offerState;
  return patch;
}

const quon::guid_t kStatementId("0f0e0d0c-0b0a-0908-0706-050403020100");

// The command is attached as a String8 variant under the RestartCommand name. A
// ProgramRestartRequired event without this entry ends the action with an error code, which
// another case checks.
Event RestartEvent(const char* command) {
  Event event = TypedEvent(EventName::ProgramRestartRequired, 3);
  event.AdditionalData.push_back(
      EventDataEntry{types::AdditionalName::RestartCommand,
                     quon::Variant::Make<quon::variant_kind::String8>(quon::types::string8_t(command))});
  return event;
}

class InstallUpdateTest : public ::testing::Test {
 protected:
  // The service is registered once for each of its interfaces, and the cast selects which one. The
  // defaults describe a plain success: one offered patch and the events started, installed, reboot
  // required.
  InstallUpdateTest() {
    remote.Register(static_cast<IProductUpdateStateProvider*>(&service));
    remote.Register(static_cast<IPatchInfoProvider*>(&service));
    remote.Register(static_cast<IPatchApprover*>(&service));
    remote.Register(static_cast<IRemoteEventsSubscription*>(&subscription));
    service.patches.push_back(Patch("first"));
    service.events = {TypedEvent(EventName::PatchInstallStarted, 1), TypedEvent(EventName::PatchInstalled, 2),
                      TypedEvent(EventName::OSRebootRequired, 3)};
  }

  // Runs a new action on the given input and keeps what it printed in output. The console is in
  // place before Exec and the text is taken after Join, so the delivering thread has finished with
  // std::cout before its text is read and the old buffers return. The fixture's member is needed
  // because the console is gone when this returns.
  CommandResult Run(const std::string& input) {
    quon::objptr_t<InstallUpdate> action;
    CreateActionObject(action, &env.locator);
    Console console(input);
    const CommandResult result = action->Exec(&remote);
    subscription.Join();
    output = console.Output();
    return result;
  }

  ActionEnvironment env;
  FakeSubscription subscription;
  // The service keeps a reference to subscription, so subscription has to be declared before it.
  FakeUpdateService service{subscription};
  test_support::FakeServiceLocator remote;
  std::string output;
};

TEST_F(InstallUpdateTest, InstallsThePatchAfterTheFinalQuestionAndFollowsItsEvents) {
  const CommandResult result = Run("y\n");
  EXPECT_EQ(result.code, 0);
  // The outcome has already been printed to standard output, so the result's own text stays empty.
  EXPECT_EQ(result.text, "");
  // Three events are delivered but two lines follow the question. PatchInstalled prints nothing on
  // its own; the completion line comes with OSRebootRequired, which also says what has to be
  // restarted.
  EXPECT_EQ(output,
            "\nFirst of first\n\n\nSecond of first\n\n"
            "Install the application update now? (y/n): "
            "Application update installation has been started...\n"
            "Application update installation completed. Restart the operating system.\n");
  EXPECT_EQ(service.installed, std::vector<std::string>{"first"});
  ASSERT_EQ(service.answers.size(), 1u);
  EXPECT_FALSE(service.answers[0].has_value()) << "no statement, no answer";
  EXPECT_TRUE(service.subscribedBeforeInstall);
  EXPECT_EQ(service.languages, std::vector<std::string>{"en"});
  const std::vector<EventName::Type> wanted{EventName::PatchInstallStarted, EventName::PatchInstalled,
                                            EventName::PatchInstallError, EventName::OSRebootRequired,
                                            EventName::ProgramRestartRequired};
  // Compared as a sequence, so the order of the event types in the filter counts as well as their
  // presence.
  EXPECT_EQ(std::vector<EventName::Type>(subscription.filter.IncludedEventTypes.begin(),
                                         subscription.filter.IncludedEventTypes.end()),
            wanted);
  EXPECT_EQ(subscription.unsubscribes, 1);
}

TEST_F(InstallUpdateTest, OnlyTheFirstOfferedPatchIsShownAndInstalled) {
  // The first patch has offerState 1 and is passed over although it leads the list. "second" is
  // the first with 0 and is taken; "third" is offered too but ignored.
  service.patches = {Patch("withdrawn", 1), Patch("second"), Patch("third")};
  Run("yes\n");
  EXPECT_EQ(service.installed, std::vector<std::string>{"second"});
  EXPECT_EQ(output.find("third"), std::string::npos);
  EXPECT_EQ(output.find("withdrawn"), std::string::npos);
}

TEST_F(InstallUpdateTest, TheStatementAnswerTravelsWithTheInstallationAndOnlyYesIsSaved) {
  service.patches[0].statement = PatchStatement{kStatementId, "unused", "https://example.test/statement"};
  // A statement puts its own question before the final one, so two answers are needed: "No"
  // declines the statement and "y" starts the installation.
  Run("No\ny\n");
  EXPECT_TRUE(service.statementApprovals.empty());
  ASSERT_EQ(service.answers.size(), 1u);
  ASSERT_TRUE(service.answers[0].has_value());
  EXPECT_FALSE(*service.answers[0]) << "a declined statement does not stop the installation";
  EXPECT_NE(output.find("\nConfiguring HVN\n\n"), std::string::npos);
  EXPECT_NE(output.find("(HVN Statement is available here: 'https://example.test/statement') (y/n): "),
            std::string::npos);

  // The second run adds to the same records, so its answer is the second entry, while
  // statementApprovals, still empty after the first run, now holds one id.
  Run("y\ny\n");
  EXPECT_EQ(service.statementApprovals, std::vector<quon::guid_t>{kStatementId});
  ASSERT_EQ(service.answers.size(), 2u);
  // A missing answer and a declined one both come out as false here, so the check passes for an
  // explicit yes only.
  EXPECT_TRUE(service.answers[1].value_or(false));
}

TEST_F(InstallUpdateTest, ANoOrTheEndOfInputInstallsNothingAndEndsWithOne) {
  // "later" is an unclear answer followed by the end of the input, which is taken for no; it must
  // end like the plain "n" and the empty input.
  for (const char* input : {"n\n", "", "later\n"}) {
    const CommandResult result = Run(input);
    EXPECT_EQ(result.code, 1) << input;
    EXPECT_EQ(result.text, "");
  }
  EXPECT_TRUE(service.installed.empty());
  EXPECT_EQ(subscription.subscribes, 0) << "nothing is subscribed before the administrator agrees";
}

// A row fails at one point: the state itself, the state call, the list call, the offer or the
// installation. In "state failing" the state is the good value 2, so errLocked can come only from
// the call's result. Apart from the installation's failure, the rows must end before anything is
// subscribed.
TEST_F(InstallUpdateTest, StatesAndFailuresBecomeTheirTexts) {
  const struct {
    const char* what;
    std::int32_t state;
    result_t stateResult, listResult, installResult;
    bool offered;
    result_t code;
    const char* text;
  } cases[] = {
      {"no updates", 1, quon::sOk, quon::sOk, quon::sOk, true, quon::errNotFound,
       "No application updates available"},
      {"corrupted", 6, quon::sOk, quon::sOk, quon::sOk, true, quon::errBasesCorrupted,
       "Failed to install application update: application update files are corrupted"},
      {"installed already", 3, quon::sOk, quon::sOk, quon::sOk, true, quon::errNotReady,
       "Failed to install application update: another application update procedure is not completed yet"},
      {"state failing", 2, quon::errLocked, quon::sOk, quon::sOk, true, quon::errLocked,
       "Failed to install application update: package management system is busy now. Try to install "
       "application update later."},
      {"list failing", 2, quon::sOk, quon::errInvalidState, quon::sOk, true, quon::errInvalidState,
       "Failed to install application update: another application update action is not completed yet"},
      {"none offered", 2, quon::sOk, quon::sOk, quon::sOk, false, quon::errNotFound,
       "No application updates available"},
      {"install failing", 2, quon::sOk, quon::sOk, quon::errMetaInformationNotFound, true,
       quon::errMetaInformationNotFound,
       "Failed to install application update: improper formed manifest file"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // The row's values replace the previous ones completely, so a failure set for one row does not
    // carry over to the next.
    service.updateState = row.state;
    service.stateResult = row.stateResult;
    service.listResult = row.listResult;
    service.installResult = row.installResult;
    service.patches = {Patch("first", row.offered ? 0 : 2)};
    const CommandResult result = Run("y\n");
    EXPECT_EQ(result.code, row.code);
    EXPECT_EQ(result.text, row.text);
  }
  // Counted over the whole table: just the last row gets as far as subscribing, so one
  // subscription and one matching unsubscription are expected.
  EXPECT_EQ(subscription.subscribes, 1);
  EXPECT_EQ(subscription.unsubscribes, 1) << "a refused installation is not waited for";
}

TEST_F(InstallUpdateTest, AnUnknownFailureIsAnInvalidResult) {
  service.installResult = quon::errOutOfMemory;
  try {
    Run("y\n");
    FAIL() << "no exception";
  } catch (const ActionInvalidResultException& error) {
    // A code without a text of its own is shown as a signed 32-bit decimal: -2147483583 is
    // -2147483648 + 65, or 0x80000041.
    EXPECT_STREQ(error.what(), "Unknown Error(-2147483583)");
    EXPECT_EQ(error.Code(), quon::errOutOfMemory);
  }
}

// Covers the endings other than a reboot request. In "restart" PatchInstalled comes first and does
// not end the wait; the restart event does, and its command is quoted in the last line. In
// "restart without command" the final text is still the question, so nothing was printed after the
// answer.
TEST_F(InstallUpdateTest, EachEndingEventEndsTheWaitWithItsCode) {
  const struct {
    const char* what;
    std::vector<Event> events;
    result_t code;
    const char* lastLine;
  } cases[] = {
      {"restart",
       {TypedEvent(EventName::PatchInstalled, 2), RestartEvent("systemctl restart velt")},
       0,
       "Application update installation completed. Restart the application with the command 'systemctl "
       "restart velt'.\n"},
      {"error",
       {TypedEvent(EventName::PatchInstallStarted, 1), TypedEvent(EventName::PatchInstallError, 2)},
       1,
       "Application update installation has been started...\nFailed to install application update\n"},
      {"restart without command",
       {TypedEvent(EventName::ProgramRestartRequired, 2)},
       quon::MakeResult(0x8000004b),
       "Install the application update now? (y/n): "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    service.events = row.events;
    const CommandResult result = Run("y\n");
    EXPECT_EQ(result.code, row.code);
    const std::string tail(row.lastLine);
    // Stops the test before the subtraction below: with an output shorter than the tail, the
    // unsigned difference would wrap and substr would throw.
    ASSERT_GE(output.size(), tail.size());
    EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
  }
}

TEST_F(InstallUpdateTest, AnswersTheEventReceiverSoThatEventsReachIt) {
  quon::objptr_t<InstallUpdate> action;
  CreateActionObject(action, &env.locator);
  void* receiver = nullptr;
  ASSERT_EQ(action->QueryInterface(IRemoteEventsReceiver::IID, &receiver), quon::sOk);
  // The action has several bases, so a base's address may differ from the object's. The void
  // pointer must be the receiver's own address, because the caller casts it straight back to that
  // interface.
  EXPECT_EQ(receiver, static_cast<IRemoteEventsReceiver*>(action.Get()));
  // Gives back the reference that the successful QueryInterface handed out.
  static_cast<IRemoteEventsReceiver*>(receiver)->Release();
}

}  // namespace
}  // namespace vesk::remote_actions
