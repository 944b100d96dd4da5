// The firewall state, blocked hosts, device list and web exclusion actions against fake providers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/allow_hosts.h"
#include "remote_actions/firewall_query.h"
#include "remote_actions/get_blocked_hosts.h"
#include "remote_actions/get_device_list.h"
#include "remote_actions/network_clear_web_auto.h"
#include "remote_actions/network_query.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/interfaces/firewall_state.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/interfaces/web_av_info_provider.h"
#include "vesk_common/task_settings/task_settings.h"

namespace vesk::remote_actions {
namespace {

// Supplies the reference counting, the interface query and a call log for a fake of any interface,
// so a derived fake adds just the interface's own methods. The counts are constant because the
// tests own the fakes as local variables.
template <class I>
class Fake : public I {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  std::string calls;

 protected:
  // Joins the names with single blanks and no leading one: "list" followed by "allow" gives "list
  // allow". Tests compare this text to check both which calls came and in what order.
  void Called(const char* what) { calls += calls.empty() ? what : std::string(" ") + what; }
};

class FakeFirewallState : public Fake<IFirewallState> {
 public:
  result_t GetState(std::uint32_t family, const quon::types::string8_t& table,
                    FirewallStateChains& chains) override {
    // Any family other than 0 is taken for IPv6. The key, such as "ipv4/nat", serves the log, the
    // failing table and the lookup of the chains alike.
    const std::string key = (family ? "ipv6/" : "ipv4/") + std::string(table.view());
    Called(key.c_str());
    if (key == failing) return quon::errInvalidArgument;
    // A table the test has not filled is still a success with no chains, which the action prints
    // as "empty".
    if (const auto found = tables.find(key); found != tables.end())
      for (const auto& chain : found->second) chains.push_back(chain);
    return quon::sOk;
  }
  std::map<std::string, std::vector<FirewallStateChain>> tables;
  std::string failing;
};

// Mind the order of the last four values: tag, name, extra, zone. The printed rule puts extra
// between tag and name, as in "tag t e name n zone z".
FirewallStateRule Rule(const char* matches, const char* target, bool isGoto = false, bool raw = false,
                       const char* tag = "", const char* name = "", const char* extra = "",
                       const char* zone = "") {
  return {matches, target, isGoto, raw, tag, name, extra, zone};
}

// What a call needs besides the provider under test. The locator is given the address of tasks,
// which therefore has to live as long as the locator is used.
struct Remote {
  Remote() { locator.Register(&tasks); }
  testing::ActionEnvironment env;
  testing::FakeTaskManager tasks;
  test_support::FakeServiceLocator locator;
};

TEST(FirewallQuery, EveryTableOfBothFamiliesAndTheRuleTextForms) {
  Remote r;
  FakeFirewallState state;
  r.locator.Register(&state);
  EXPECT_EQ(MakeFirewallQueryAction(&r.env.locator)->Exec(&r.locator).text,
            "ipv4 filter empty\nipv4 mangle empty\nipv4 nat empty\nipv6 filter empty\nipv6 mangle "
            "empty\nipv6 nat empty");
  // IPv4 comes before IPv6, and within a family the tables are asked in the order filter, mangle,
  // nat.
  EXPECT_EQ(state.calls, "ipv4/filter ipv4/mangle ipv4/nat ipv6/filter ipv6/mangle ipv6/nat");

  FirewallStateChain input{"INPUT", {}};
  // One rule for each text form. A target follows -j, or -g for a goto, and an empty target drops
  // the option. A raw rule prints its target alone, without its matches, tag and other values.
  // With neither matches nor target the line keeps the blank after the chain's name.
  for (const FirewallStateRule& rule :
       {Rule("", "ACCEPT"), Rule("-p tcp", "ACCEPT"), Rule("-p tcp", "chain", true), Rule("-m x", ""),
        Rule("-m x", "whole rule", false, true, "t", "n", "e", "z"), Rule("", ""),
        Rule("", "DROP", false, false, "t", "n", "e", "z")})
    input.rules.push_back(rule);
  // The second chain has no name and no rules, which gives the two blanks in "ipv4 filter  empty".
  state.tables["ipv4/filter"] = {input, FirewallStateChain{"", {}}};
  const std::string text = MakeFirewallQueryAction(&r.env.locator)->Exec(&r.locator).text;
  EXPECT_EQ(text.substr(0, text.find("ipv4 mangle")),
            "ipv4 filter INPUT -j ACCEPT\n"
            "ipv4 filter INPUT -p tcp -j ACCEPT\n"
            "ipv4 filter INPUT -p tcp -g chain\n"
            "ipv4 filter INPUT -m x\n"
            "ipv4 filter INPUT whole rule\n"
            "ipv4 filter INPUT \n"
            "ipv4 filter INPUT -j DROP tag t e name n zone z\n"
            "ipv4 filter  empty\n");

  // The third of the six tables fails. The whole query must then throw, not return the text
  // gathered from the first two.
  state.failing = "ipv4/nat";
  EXPECT_THROW(MakeFirewallQueryAction(&r.env.locator)->Exec(&r.locator), quon::CheckResultFailedException);
}

class FakeHostBlocker : public Fake<host_blocker::IHostBlockerState> {
 public:
  result_t GetBlockedHosts(BlockedHostList& list) override {
    Called("list");
    for (const auto& host : hosts) list.push_back(host);
    return listResult;
  }
  result_t AllowHosts(const host_blocker::HostsToAllow& list,
                      const host_blocker::AllowOptions& options) override {
    Called("allow");
    allowed.assign(list.begin(), list.end());
    optionValue = options.value;
    return allowResult;
  }
  std::vector<BlockedHost> hosts;
  std::vector<host_blocker::HostToAllow> allowed;
  // The two default results are non-zero, differ from each other and are not failures, so a test
  // can see that the service's code is passed on unchanged and not replaced by 0.
  result_t listResult = 2;
  result_t allowResult = 3;
  std::int32_t optionValue = 0;
};

TEST(BlockedHosts, ListCountsTheHostsAndKeepsTheListCode) {
  Remote r;
  FakeHostBlocker blocker;
  r.locator.Register(&blocker);
  CommandResult result = MakeGetBlockedHostsAction(&r.env.locator)->Exec(&r.locator);
  EXPECT_EQ(result.text, "Hosts blocked: 0\n");
  EXPECT_EQ(result.code, 2);
  BlockedHost host;
  host.address = {0x0a000001, 0, 4};
  // The same host twice: entries are counted as they come, so the text must say 2.
  blocker.hosts = {host, host};
  result = MakeGetBlockedHostsAction(&r.env.locator)->Exec(&r.locator);
  // Searching backwards from position 0 can match at the start only, so this checks that the text
  // begins with the count and the first host's heading.
  EXPECT_EQ(result.text.rfind("Hosts blocked: 2\n\rHost", 0), 0u) << result.text;
  EXPECT_TRUE(result.text.ends_with("\n\n"));

  blocker.listResult = quon::errInvalidArgument;
  EXPECT_THROW(MakeGetBlockedHostsAction(&r.env.locator)->Exec(&r.locator), ActionInvalidResultException);
  // The blocker still answers with its failure from above, but the exception is now another type,
  // so the task manager's refusal decides. The log is cleared first because the earlier runs have
  // filled it.
  r.tasks.result = quon::errNotSupported;
  blocker.calls.clear();
  EXPECT_THROW(MakeGetBlockedHostsAction(&r.env.locator)->Exec(&r.locator),
               UnsupportedProductFunctionException);
  EXPECT_EQ(blocker.calls, "") << "the task check comes before the host blocker";
}

TEST(AllowHosts, HostsTravelAsAddressAndMaskAndNotFoundIsQuiet) {
  Remote r;
  FakeHostBlocker blocker;
  r.locator.Register(&blocker);
  // A prefix of 8 gives the mask 0xff000000. The second text has no prefix and stands for one
  // host, so its mask has all bits set, the upper 64 included.
  CommandResult result = MakeAllowHostsAction(&r.env.locator, {"10.0.0.0/8", "fe80::1"})->Exec(&r.locator);
  EXPECT_EQ(result.code, 3);
  ASSERT_EQ(blocker.allowed.size(), 2u);
  EXPECT_EQ(blocker.allowed[0].address.low, 0x0a000000u);
  EXPECT_EQ(blocker.allowed[0].mask.low, 0xff000000u);
  EXPECT_EQ(blocker.allowed[1].mask.high, ~std::uint64_t(0));
  EXPECT_EQ(blocker.optionValue, 1);

  // An unknown host is a quiet outcome, an empty text with a code, while errInvalidArgument below
  // becomes an exception.
  blocker.allowResult = quon::errNotFound;
  result = MakeAllowHostsAction(&r.env.locator, {"10.0.0.1"})->Exec(&r.locator);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(result.code, quon::MakeResult(0x2d280042));
  blocker.allowResult = quon::errInvalidArgument;
  EXPECT_THROW(MakeAllowHostsAction(&r.env.locator, {"10.0.0.1"})->Exec(&r.locator),
               ActionInvalidResultException);

  blocker.calls.clear();
  r.tasks.calls.clear();
  try {
    MakeAllowHostsAction(&r.env.locator, {"10.0.0.1", "10.0.0.1/24", "x"})->Exec(&r.locator);
    ADD_FAILURE();
  } catch (const InvalidSyntaxException& error) {
    EXPECT_STREQ(error.what(), "Invalid value '10.0.0.1/24' for option --allow-hosts");
  }
  EXPECT_EQ(blocker.calls + r.tasks.calls, "") << "nothing is asked before every text is read";
}

class FakeDevices : public Fake<IDeviceListProvider> {
 public:
  result_t GetDeviceIds(DeviceIdList& list) override {
    for (std::uint64_t id : ids) list.push_back(id);
    // A non-zero result that is not a failure, so the test can find it again as the action's code.
    return 5;
  }
  result_t GetDeviceInfo(const std::uint64_t& id, DeviceInfo& info) override {
    // A test picks one id whose details cannot be had. The list itself still succeeds, so the
    // action meets the failure in the middle of its output.
    if (id == failing) return quon::errNotFound;
    info.deviceClass = 1;
    // Device 3 differs from the others in two ways: its bus number 99 has no name and prints as
    // nothing, and it is the system drive.
    info.bus = id == 3 ? 99 : 1;
    info.id = u"dev";
    info.name = u"Disk";
    info.path = "/dev/sda";
    info.driver = "ahci";
    info.systemDrive = id == 3;
    return quon::sOk;
  }
  std::vector<std::uint64_t> ids;
  std::uint64_t failing = 0;
};

TEST(DeviceList, AFailedDeviceGetsItsMessageAndTheNextOneFollows) {
  Remote r;
  FakeDevices devices;
  r.locator.Register(&devices);
  EXPECT_EQ(MakeGetDeviceListAction(&r.env.locator, false)->Exec(&r.locator).text, "Number of devices: 0\n");
  // With no devices the JSON form is the word null and not an empty object, while the text form
  // still gives its count.
  EXPECT_EQ(MakeGetDeviceListAction(&r.env.locator, true)->Exec(&r.locator).text, "null\n");

  devices.ids = {1, 2, 3};
  devices.failing = 2;
  const CommandResult text = MakeGetDeviceListAction(&r.env.locator, false)->Exec(&r.locator);
  // The code is that of the id list; the failure of device 2 shows in the text alone.
  EXPECT_EQ(text.code, 5);
  const std::string device =
      "Class:        HardDrive\nID:           dev\nName:         Disk\nPath:         /dev/sda\n";
  // The count includes the failed device, and its message stands in its place between devices 1
  // and 3.
  EXPECT_EQ(text.text, "Number of devices: 3\n" + device +
                           "System drive: No\nBus:          USB\nDriver:       ahci\n\n" +
                           "Could not get device information\n\n" + device +
                           "System drive: Yes\nBus:          \nDriver:       ahci\n\n");
  const std::string json = MakeGetDeviceListAction(&r.env.locator, true)->Exec(&r.locator).text;
  EXPECT_NE(json.find("\"2\" : \"Could not get device information\""), std::string::npos) << json;
  // In the text form Class comes first. The JSON members are sorted by name, so Bus precedes it,
  // and the names keep the colon and the padding of the text form.
  EXPECT_LT(json.find("\"Bus:          \""), json.find("\"Class:        \"")) << "members sorted by name";
}

// Serves the three exclusion lists from one map. The key of a list is also the word written to the
// log; the built-in list goes by "qm".
class FakeWebAv : public Fake<IWebAvInfoProvider> {
 public:
  result_t GetAutoExclusions(ExclusionList& list) override { return Fill("auto", list); }
  result_t GetBuiltinExclusions(ExclusionList& list) override { return Fill("qm", list); }
  result_t GetUserExclusions(ExclusionList& list) override { return Fill("user", list); }
  result_t ClearAutoExclusions() override {
    Called("clear");
    return clearResult;
  }
  std::map<std::string, std::vector<std::u16string>> lists;
  result_t clearResult = quon::sOk;

 private:
  result_t Fill(const char* which, ExclusionList& list) {
    Called(which);
    // A list the test has not filled is created empty by the map's index operator, so the call
    // succeeds with no entries and the section prints "<empty>".
    for (const auto& entry : lists[which]) list.push_back(quon::types::string16_t(entry.c_str()));
    return quon::sOk;
  }
};

// Hands out the web threat protection settings for slot 5.
class WtpTaskManager : public testing::FakeTaskManager {
 public:
  // The base is called first, so the call is logged, the task's name is kept and its preset result
  // is returned. The settings are handed out whatever that result is.
  result_t GetSettings(const quon::types::string16_t& task, quon::any_struct_t& settings) override {
    const result_t answer = FakeTaskManager::GetSettings(task, settings);
    settings = held;
    return answer;
  }
  quon::any_struct_t held;
};

TEST(NetworkQuery, SectionsByWordAndTheTrustedAddressHeader) {
  // Declared before tasks, so destroyed after it: tasks.held is built with this environment's
  // allocator, which must still exist when held goes.
  testing::ActionEnvironment env;
  WtpTaskManager tasks;
  FakeWebAv web;
  test_support::FakeServiceLocator remote;
  remote.Register(&tasks);
  remote.Register(&web);
  ::vesk::settings::WtpTaskSettings wtp;
  wtp.TrustedAddresses.push_back(u"a.example");
  wtp.TrustedAddresses.push_back(u"b.example");
  // Wraps the settings in the typed container that GetSettings hands out. The type information
  // given here must belong to the struct that is passed.
  quon::any_struct_t::create(tasks.held, &wtp, ::vesk::settings::WtpTaskSettings::typeInfo,
                             quon::abi_v1_allocator(&env.allocator));
  web.lists["qm"] = {u"q.example"};

  // An empty command asks for all four sections, in this order. The trusted addresses are listed
  // even though their header says disabled.
  EXPECT_EQ(
      MakeNetworkQueryAction(&env.locator, "")->Exec(&remote).text,
      "[user exclusions]\n    <empty>\n\n[trusted addresses] (disabled)\n    a.example\n    b.example\n\n"
      "[built-in HTTPS exclusions]\n    q.example\n\n[websites with scan errors]\n    <empty>\n");
  EXPECT_EQ(tasks.lastTask, u"Web_Threat_Protection");

  web.calls.clear();
  tasks.calls.clear();
  EXPECT_EQ(MakeNetworkQueryAction(&env.locator, "auto")->Exec(&remote).text,
            "[websites with scan errors]\n    <empty>\n");
  // The bar separates the two logs: one web call and none to the task manager. The section of
  // sites with scan errors needs no task settings.
  EXPECT_EQ(web.calls + "|" + tasks.calls, "auto|");

  // The words are matched with their case, so "User" is refused although "user" is accepted below,
  // and "all" is not a word for every section. The refusal comes before the provider is asked.
  for (const char* word : {"QM", "User", "all"}) {
    web.calls.clear();
    EXPECT_THROW(MakeNetworkQueryAction(&env.locator, word)->Exec(&remote), InvalidSyntaxException) << word;
    EXPECT_EQ(web.calls, "");
  }
  // Unlike "auto", the word "user" also depends on the task settings, so a failing task manager
  // makes it throw.
  tasks.result = quon::errInvalidArgument;
  EXPECT_THROW(MakeNetworkQueryAction(&env.locator, "user")->Exec(&remote), quon::CheckResultFailedException);
}

TEST(NetworkClearWebAuto, EmptiesTheAutomaticListOrReportsTheFailure) {
  testing::ActionEnvironment env;
  FakeWebAv web;
  test_support::FakeServiceLocator remote;
  remote.Register(&web);
  quon::objptr_t<NetworkClearWebAuto> action;
  CreateActionObject(action, &env.locator);
  const CommandResult result = action->Exec(&remote);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(web.calls, "clear");
  // The same action object is run a second time, now against a failing provider, so nothing kept
  // from the first success may hide the failure.
  web.clearResult = quon::errInvalidArgument;
  EXPECT_THROW(action->Exec(&remote), quon::CheckResultFailedException);
}

}  // namespace
}  // namespace vesk::remote_actions
