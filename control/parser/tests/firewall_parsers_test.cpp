// The firewall command parsers: for each word list, the configured action's values or the command error.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/parser/parsers.h"
#include "control/parser/tests/parse_outcome.h"
#include "remote_actions/firewall_add_rule.h"
#include "remote_actions/firewall_add_zone.h"
#include "remote_actions/firewall_del_rule.h"
#include "remote_actions/firewall_del_zone.h"
#include "remote_actions/firewall_move_rule.h"
#include "remote_actions/firewall_query.h"

namespace vesk::control {
namespace {

using remote_actions::IAction;
using testing::ActionEnvironment;
using testing::ExpectOutcomes;
using testing::kWrongCount;

// The word "none" keeps an absent index apart from index 0, which is a real value in the rows
// below.
std::string Index(const std::optional<std::uint32_t>& index) {
  return index ? std::to_string(*index) : "none";
}

// Tries the casts in turn and writes the values of the first type that fits. Unset texts stay
// visible as "name=" with nothing after it, so a row also proves which fields a parse left alone.
std::string Describe(IAction* action) {
  using namespace remote_actions;
  if (auto* a = dynamic_cast<FirewallAddRule*>(action)) {
    const PacketRuleTexts& r = a->GetRule();
    return "add-rule name=" + r.name + " action=" + r.action + " protocol=" + r.protocol +
           " direction=" + r.direction + " remote=" + r.remote + " local=" + r.local +
           " at=" + std::to_string(a->GetPosition());
  }
  if (auto* a = dynamic_cast<FirewallDelRule*>(action)) {
    return "del-rule name=" + a->GetName() + " index=" + Index(a->GetIndex());
  }
  if (auto* a = dynamic_cast<FirewallMoveRule*>(action)) {
    return "move-rule name=" + a->GetName() + " index=" + Index(a->GetIndex()) +
           " at=" + std::to_string(a->GetPosition());
  }
  if (auto* a = dynamic_cast<FirewallAddZone*>(action)) {
    return "add-zone zone=" + a->GetZone() + " address=" + a->GetAddress();
  }
  if (auto* a = dynamic_cast<FirewallDelZone*>(action)) {
    return "del-zone zone=" + a->GetZone() + " address=" + a->GetAddress() + " index=" + Index(a->GetIndex());
  }
  if (dynamic_cast<FirewallQuery*>(action)) return "firewall-query";
  return "unknown action";
}

// The position without "--at" is 4294967295, the largest 32-bit unsigned number. Typing that
// number gives the same text, so the two cases cannot be told apart here.
constexpr const char* kEmptyRule = "add-rule name= action= protocol= direction= remote= local= at=4294967295";

// Option names must match in full and in case. A word beginning with "--" that is no known option
// is an incorrect option, while "name" and "-W" are unknown arguments. A value may begin with one
// dash but not with two: "-x" is taken as a name, whereas "--action" leaves "--name" without its
// value. An empty name does not count as set, so a later "--name" may still fill it.
TEST(FirewallAddRuleParserTest, TakesEveryFieldAsTypedAndNoneIsRequired) {
  ExpectOutcomes<clsid::FirewallAddRule>(
      Describe,
      {
          {{}, kEmptyRule},
          {{"--name", "r1", "--action", "Block", "--protocol", "sctp", "--direction", "in", "--remote",
            "10.0.0.0/8:80-90", "--local", "::1", "--at", "0"},
           "add-rule name=r1 action=Block protocol=sctp direction=in remote=10.0.0.0/8:80-90 local=::1 at=0"},
          {{"--at", "4294967295"}, kEmptyRule},
          {{"--name", "-x"}, "add-rule name=-x action= protocol= direction= remote= local= at=4294967295"},
          {{"--name", "", "--name", "b"},
           "add-rule name=b action= protocol= direction= remote= local= at=4294967295"},
          {{"--name", "a", "--name", "b"}, "syntax: Option '--name' is already set"},
          {{"--at", "1", "--at", "2"}, "syntax: Option '--at' is already set"},
          {{"--name"}, "syntax: Missing required value for argument --name"},
          {{"--name", "--action", "x"}, "syntax: Missing required value for argument --name"},
          {{"--Name", "x"}, "syntax: Incorrect option '--Name'"},
          {{"--nam", "x"}, "syntax: Incorrect option '--nam'"},
          {{"--index", "1"}, "syntax: Incorrect option '--index'"},
          {{"name", "x"}, "syntax: Unknown argument: 'name'"},
          {{"--name", "a", "-W"}, "syntax: Unknown argument: '-W'"},
      });
}

// Blanks around the number, a plus sign and leading zeros are accepted, so each form in the first
// list reads as 7. Refused are a minus sign even before 0, hexadecimal, separators, a lone sign,
// blank text and 4294967296, which is one past the largest 32-bit value.
TEST(FirewallParsersTest, IndexValuesAreUnsignedNumbersOrMessage569WithTheValueAsTyped) {
  for (const char* value : {" 7 ", "+7", "007", "\t7\n"}) {
    ExpectOutcomes<clsid::FirewallDelRule>(Describe, {{{"--index", value}, "del-rule name= index=7"}});
  }
  for (const char* value : {"-0", "-1", "", "   ", "0x1F", "1,000", "1 2", "4294967296", "+"}) {
    // The name "r" already meets the need for a name or an index, so the number is all that can be
    // refused. The message quotes the value with its blanks, not a trimmed form.
    ExpectOutcomes<clsid::FirewallMoveRule>(
        Describe, {
                      {{"--name", "r", "--at", value},
                       std::string("syntax: Invalid value '") + value + "' for numeric option --at"},
                  });
  }
}

// Index 0 counts as given, but an empty name does not. Words are judged from left to right: after
// "--index 1" a second "--index x" fails as a repeat before its value is read, while "--index x"
// in first place fails on the value.
TEST(FirewallRuleParsersTest, NeedANameOrAnIndex) {
  ExpectOutcomes<clsid::FirewallDelRule>(
      Describe,
      {
          {{"--index", "0"}, "del-rule name= index=0"},
          {{"--name", "r", "--index", "3"}, "del-rule name=r index=3"},
          {{"--name", "r"}, "del-rule name=r index=none"},
          {{}, "syntax: Missing --name or --index option"},
          {{"--name", ""}, "syntax: Missing --name or --index option"},
          {{"--index", "1", "--index", "x"}, "syntax: Option '--index' is already set"},
          {{"--index", "x", "--index", "1"}, "syntax: Invalid value 'x' for numeric option --index"},
          {{"--at", "1"}, "syntax: Incorrect option '--at'"},
      });
  // A position alone does not say which rule to move, so "--at 2" still lacks a name or an index.
  // The name or index without "--at" leaves the position at 4294967295.
  ExpectOutcomes<clsid::FirewallMoveRule>(
      Describe, {
                    {{"--name", "r"}, "move-rule name=r index=none at=4294967295"},
                    {{"--index", "1", "--at", "0"}, "move-rule name= index=1 at=0"},
                    {{"--at", "2"}, "syntax: Missing --name or --index option"},
                    {{"--index", "1", "--bogus"}, "syntax: Incorrect option '--bogus'"},
                });
}

TEST(FirewallZoneParsersTest, TakeTheZoneWordFirstAndThenTheirOptions) {
  ExpectOutcomes<clsid::FirewallAddZone>(
      Describe, {
                    {{"trusted", "--address", "10.0.0.0/8"}, "add-zone zone=trusted address=10.0.0.0/8"},
                    {{"", "--address", "a"}, "add-zone zone= address=a"},
                    {{}, kWrongCount},
                    {{"Trusted"}, "syntax: Missing --address option"},
                    {{"Trusted", "--address", ""}, "syntax: Missing --address option"},
                    {{"Trusted", "10.0.0.1"}, "syntax: Unknown argument: '10.0.0.1'"},
                    {{"--address", "10.0.0.1"}, "syntax: Unknown argument: '10.0.0.1'"},
                    {{"Trusted", "--index", "1"}, "syntax: Incorrect option '--index'"},
                });
  // Either an address or an index is enough here, and both may be given together. With no words at
  // all the count is refused before any option is looked for.
  ExpectOutcomes<clsid::FirewallDelZone>(
      Describe,
      {
          {{"Local", "--index", "3"}, "del-zone zone=Local address= index=3"},
          {{"Local", "--address", "a", "--index", "0"}, "del-zone zone=Local address=a index=0"},
          {{}, kWrongCount},
          {{"Local"}, "syntax: Missing --address or --index option"},
          {{"Local", "--address", "a", "--address", "b"}, "syntax: Option '--address' is already set"},
          {{"Local", "--index"}, "syntax: Missing required value for argument --index"},
      });
}

// Extra words are refused by the parser itself and not by the word count, so the error names a
// word, the first one, instead of reporting a wrong number of arguments.
TEST(FirewallQueryParserTest, TakesNoWord) {
  ExpectOutcomes<clsid::FirewallQuery>(Describe, {
                                                     {{}, "firewall-query"},
                                                     {{"x"}, "syntax: Unknown argument: 'x'"},
                                                     {{"--json", "y"}, "syntax: Unknown argument: '--json'"},
                                                 });
}

TEST(FirewallParsersTest, TraceTheirSignatureBeforeAnyCheckExceptTheQuery) {
  // One environment serves all three parses, so its joined records hold whatever any of them
  // traced.
  ActionEnvironment env;
  // The count fails for this parse, yet its signature is expected in the records below: the trace
  // must come before the count check.
  EXPECT_EQ(testing::ParseOutcome<clsid::FirewallAddZone>(env, {}, Describe), kWrongCount);
  EXPECT_EQ(testing::ParseOutcome<clsid::FirewallDelRule>(env, {"x"}, Describe),
            "syntax: Unknown argument: 'x'");
  EXPECT_EQ(testing::ParseOutcome<clsid::FirewallQuery>(env, {}, Describe), "firewall-query");
  const std::string records = env.tracer.Joined();
  EXPECT_NE(records.find(testing::ParseSignature(clsid::FirewallAddZone)), std::string::npos);
  EXPECT_NE(records.find(testing::ParseSignature(clsid::FirewallDelRule)), std::string::npos);
  // The query was parsed with the same tracer and succeeded, so the absence of its signature shows
  // that it traces none.
  EXPECT_EQ(records.find(testing::ParseSignature(clsid::FirewallQuery)), std::string::npos);
}

}  // namespace
}  // namespace vesk::control
