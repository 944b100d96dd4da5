// The five firewall editing actions against a task manager that holds the firewall task's settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/firewall_add_rule.h"
#include "remote_actions/firewall_add_zone.h"
#include "remote_actions/firewall_del_rule.h"
#include "remote_actions/firewall_del_zone.h"
#include "remote_actions/firewall_move_rule.h"
#include "remote_actions/firewall_settings.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"

namespace vesk::remote_actions {
namespace {

// Runs the add, delete and move actions through Exec against a fake service that holds one
// settings structure, then checks the stored structure, the service calls and the exception that
// came out. A Fixture builds the starting settings and registers the fake; an action reads them
// with GetTaskInfo, edits them and sends the whole structure back with ApplyTaskSettings, which
// replaces the stored one on success. Later runs on the same Fixture therefore see earlier edits.
// Read and write results are set separately, so a test can stop the cycle at either step.
constexpr auto kAtEnd = kRulePositionAtEnd;

// Keeps the firewall settings like the service: GetTaskInfo hands out a copy, ApplyTaskSettings takes
// the structure sent back.
class FirewallTaskManager : public testing::FakeTaskManager {
 public:
  result_t GetTaskInfo(const quon::types::string16_t& task, TaskInfo& record,
                       OptionalTaskDetail& detail) override {
    const result_t answer = FakeTaskManager::GetTaskInfo(task, record, detail);
    // Set after the base call, which assigns the whole record from info and would overwrite the
    // settings.
    record.settings = stored;
    return answer;
  }
  result_t ApplyTaskSettings(const quon::types::string16_t& task, const quon::any_struct_t& settings,
                             ValidationOutcome&, OptionalTaskDetail&) override {
    // The leading blank makes the log read "GetTaskInfo ApplyTaskSettings"; the base class adds
    // its separators in Answer, which is private and cannot be called here.
    calls += " ApplyTaskSettings";
    applyTask = quon::ConvertUtf16ToUtf8(task);
    if (applyResult == quon::sOk) stored = settings;
    return applyResult;
  }

  quon::any_struct_t stored;
  result_t applyResult = quon::sOk;
  std::string applyTask;
};

struct Fixture {
  explicit Fixture(std::initializer_list<const char16_t*> rules,
                   std::initializer_list<const char16_t*> local = {}) {
    FirewallSettings held;
    for (const char16_t* name : rules) {
      FirewallPacketRule rule;
      rule.Name = name;
      held.PacketRules.push_back(rule);
    }
    for (const char16_t* entry : local) held.LocalZone.push_back(entry);
    // No rule or zone edit touches this member, so finding it still true shows that the write
    // carried the whole structure.
    held.OpenTorbinPorts = true;
    quon::any_struct_t::create(manager.stored, &held, FirewallSettings::typeInfo,
                               quon::abi_v1_allocator(&env.allocator));
    remote.Register(&manager);
  }

  const FirewallSettings& Stored() const { return *quon::AnyPtrCast<FirewallSettings>(manager.stored); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& rule : Stored().PacketRules) names.push_back(quon::ConvertUtf16ToUtf8(rule.Name));
    return names;
  }
  std::vector<std::string> Local() const {
    std::vector<std::string> entries;
    for (const auto& entry : Stored().LocalZone) entries.push_back(quon::ConvertUtf16ToUtf8(entry));
    return entries;
  }
  CommandResult Run(const quon::objptr_t<IAction>& action) { return action->Exec(&remote); }

  // Comes before manager so that it is destroyed after it: the structure in manager.stored was
  // created with env's allocator.
  testing::ActionEnvironment env;
  FirewallTaskManager manager;
  test_support::FakeServiceLocator remote;
};

using Names = std::vector<std::string>;

// An empty name is replaced by one built from the final index, not from the number passed: kAtEnd
// on four rules gives "Packet rule #4", the same as position 4.
TEST(FirewallRuleActions, AddInsertsAtThePositionOrAppends) {
  struct Case {
    std::uint32_t at;
    Names expected;
  };
  const Case cases[] = {
      {0, {"Packet rule #0", "A", "B", "C", "D"}},
      {2, {"A", "B", "Packet rule #2", "C", "D"}},
      {4, {"A", "B", "C", "D", "Packet rule #4"}},
      {kAtEnd, {"A", "B", "C", "D", "Packet rule #4"}},
  };
  for (const Case& c : cases) {
    Fixture f({u"A", u"B", u"C", u"D"});
    const CommandResult result =
        f.Run(MakeFirewallAddRuleAction(&f.env.locator, "", "", "", "", "", "", c.at));
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(f.Names(), c.expected) << c.at;
    EXPECT_EQ(f.manager.calls, "GetTaskInfo ApplyTaskSettings");
    EXPECT_EQ(f.manager.applyTask, "Firewall_Management");
    EXPECT_TRUE(f.Stored().OpenTorbinPorts) << "the other members go back as they came";
  }
  // Position 7 is past the end of an empty list, and the rule is appended rather than refused.
  Fixture empty({});
  empty.Run(MakeFirewallAddRuleAction(&empty.env.locator, "x", "block", "tcp", "in", "10.0.0.1:22", "", 7));
  ASSERT_EQ(empty.Names(), Names{"x"});
  EXPECT_EQ(empty.Stored().PacketRules[0].Action, 1);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(empty.Stored().PacketRules[0].RemotePorts), "22");
}

// The rule is taken out first and the position counts what is left: moving B (index 1) to 3 turns
// A B C D into A C D, then A C D B. A position counted before the removal would give A C B D
// instead.
TEST(FirewallRuleActions, MoveCountsTheTargetWithoutTheMovedRule) {
  struct Case {
    std::optional<std::uint32_t> index;
    std::string name;
    std::uint32_t at;
    Names expected;
  };
  const Case cases[] = {
      {1u, "", 3, {"A", "C", "D", "B"}},
      {1u, "B", 2, {"A", "C", "B", "D"}},
      {std::nullopt, "B", 0, {"B", "A", "C", "D"}},
      {3u, "", 0, {"D", "A", "B", "C"}},
      {3u, "", kAtEnd, {"A", "B", "C", "D"}},
      {1u, "", 1, {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    Fixture f({u"A", u"B", u"C", u"D"});
    f.Run(MakeFirewallMoveRuleAction(&f.env.locator, c.name, c.index, c.at));
    EXPECT_EQ(f.Names(), c.expected) << c.name << " at " << c.at;
    EXPECT_EQ(f.manager.calls, "GetTaskInfo ApplyTaskSettings") << "written back even when unchanged";
  }
}

TEST(FirewallRuleActions, DeleteByNameOrIndexAndRefusalsSendNothing) {
  Fixture f({u"A", u"B", u"C", u"D"});
  f.Run(MakeFirewallDelRuleAction(&f.env.locator, "C", std::nullopt));
  f.Run(MakeFirewallDelRuleAction(&f.env.locator, "", 0u));
  EXPECT_EQ(f.Names(), (Names{"B", "D"}));

  Fixture refused({u"A", u"B"});
  // Refused in turn: an index equal to the rule count, a name and index that point to different
  // rules, an unknown name, an unknown action word. Building the actions throws nothing; the error
  // comes from Run.
  const quon::objptr_t<IAction> failing[] = {
      MakeFirewallDelRuleAction(&refused.env.locator, "", 2u),
      MakeFirewallDelRuleAction(&refused.env.locator, "A", 1u),
      MakeFirewallMoveRuleAction(&refused.env.locator, "Z", std::nullopt, 0),
      MakeFirewallAddRuleAction(&refused.env.locator, "", "deny", "", "", "", "", 0),
  };
  for (const auto& action : failing) {
    // The actions share one Fixture, so the log is cleared for each. A lone GetTaskInfo means the
    // refusal came after the read and before a write, even for the bad action word.
    refused.manager.calls.clear();
    EXPECT_THROW(refused.Run(action), CommandException);
    EXPECT_EQ(refused.manager.calls, "GetTaskInfo");
  }
  EXPECT_EQ(refused.Names(), (Names{"A", "B"}));
}

TEST(FirewallZoneActions, AddAndDeleteInTheNamedZone) {
  Fixture f({}, {u"10.0.0.1", u"192.168.0.0/16"});
  f.Run(MakeFirewallAddZoneAction(&f.env.locator, "Local", "10.0.0.0/16"));
  f.Run(MakeFirewallDelZoneAction(&f.env.locator, "Local", "10.0.0.1/32", std::nullopt));
  EXPECT_EQ(f.Local(), (Names{"192.168.0.0/16", "10.0.0.0/16"}));
  f.Run(MakeFirewallAddZoneAction(&f.env.locator, "Public", "fe80::1"));
  ASSERT_EQ(f.Stored().PublicZone.size(), 1u);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(f.Stored().PublicZone[0]), "fe80::1");

  try {
    f.Run(MakeFirewallAddZoneAction(&f.env.locator, "trusted", "10.0.0.1"));
    ADD_FAILURE();
  } catch (const InvalidSyntaxException& error) {
    EXPECT_STREQ(error.what(), "Invalid zone name 'trusted', must be Trusted, Local, or Public");
  }
  try {
    f.Run(MakeFirewallDelZoneAction(&f.env.locator, "trusted", "10.0.0.1", std::nullopt));
    ADD_FAILURE();
  } catch (const InvalidSyntaxException& error) {
    EXPECT_STREQ(error.what(), "Invalid value 'trusted' for option --zone");
  }
}

TEST(FirewallEditCycle, ServiceRefusalsBecomeTheirCommandErrors) {
  struct Case {
    result_t read, write;
    const char* message;
  };
  // A nonzero read stops the cycle at GetTaskInfo; a read of 0 lets it go on to the write, whose
  // result then decides the message.
  const Case cases[] = {
      {quon::errNotFound, 0,
       "Firewall Management function is disabled in the certified version of the application"},
      {quon::errNotSupported, 0, "Operation is not available in container environment"},
      {0, task_result::BlockedByPolicy,
       "Specifying 'Firewall_Management' task settings is blocked by policy"},
      {0, quon::errAccessDenied, "Could not set settings"},
  };
  for (const Case& c : cases) {
    Fixture f({u"A"});
    f.manager.result = c.read;
    f.manager.applyResult = c.write;
    try {
      f.Run(MakeFirewallDelRuleAction(&f.env.locator, "A", std::nullopt));
      ADD_FAILURE() << c.message;
    } catch (const CommandException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(f.Names(), Names{"A"});
  }
  // Access denied on the read surfaces as CheckResultFailedException, while the same code on the
  // write becomes the command error "Could not set settings".
  Fixture f({u"A"});
  f.manager.result = quon::errAccessDenied;
  EXPECT_THROW(f.Run(MakeFirewallDelRuleAction(&f.env.locator, "A", std::nullopt)),
               quon::CheckResultFailedException);
  // The table catches by CommandException; this pins the narrower type for the same policy
  // refusal.
  Fixture blocked({u"A"});
  blocked.manager.applyResult = task_result::BlockedByPolicy;
  EXPECT_THROW(blocked.Run(MakeFirewallDelRuleAction(&blocked.env.locator, "A", std::nullopt)),
               TaskBlockedByPolicyException);
}

TEST(FirewallEditCycle, SettingsOfAnotherTypeAreRefusedBeforeAnyEdit) {
  Fixture f({u"A"});
  // An empty any_struct_t holds no FirewallSettings, so the action fails on the type before there
  // is anything to write back.
  f.manager.stored = quon::any_struct_t();
  EXPECT_THROW(f.Run(MakeFirewallDelRuleAction(&f.env.locator, "A", std::nullopt)),
               quon::InvalidArgumentException);
  EXPECT_EQ(f.manager.calls, "GetTaskInfo");
}

}  // namespace
}  // namespace vesk::remote_actions
