// The status report against fake services: the scan-date queries it sends and the report of a product
// with nothing to tell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "remote_actions/oms_info.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "vesk_common/interfaces/app_info_provider.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/interfaces/threats_info_provider.h"

namespace vesk::remote_actions {
namespace {

// Shared base of the fakes. It counts references but never deletes, because the fixture owns the
// fakes as plain members and a release down to zero must not destroy them. QueryInterface refuses
// whatever is asked and clears the out pointer, so a caller never reads an uninitialized one.
template <class I>
class Counted : public I {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  long references = 0;
};

// Leaves the caller's initial record as it is: no databases, never updated.
class FakeAppInfo : public Counted<AppInfoProvider> {
 public:
  result_t GetApplicationInfo(ApplicationInfo*) override { return quon::sOk; }
};

// Keeps a copy of the filter from each GetOwnEventsList call, in call order, and leaves the event
// list untouched, so the report finds no scan. The other three calls are refused: a report that
// moved to one of them would leave `filters` empty and fail the size check.
class FakeEventStorer : public Counted<IEventStorer> {
 public:
  result_t GetEventsListFromFile(const QueryFilter&, const NativePath&, EventList&,
                                 OptionalEventStorerDetail&) override {
    return quon::errNotImplemented;
  }
  result_t GetOwnEventsList(const QueryFilter& filter, EventList&, OptionalEventStorerDetail&) override {
    filters.push_back(filter);
    return result;
  }
  result_t GetEventsCountFromFile(const QueryFilter&, const NativePath&, std::uint32_t&,
                                  OptionalEventStorerDetail&) override {
    return quon::errNotImplemented;
  }
  result_t GetOwnEventsCount(const QueryFilter&, std::uint32_t&, OptionalEventStorerDetail&) override {
    return quon::errNotImplemented;
  }

  std::vector<QueryFilter> filters;
  result_t result = quon::sOk;
};

class FakeThreats : public Counted<IVeskThreatsInfoProvider> {
 public:
  result_t GetThreats(ThreatList&) override { return quon::sOk; }
};

std::string Narrow(const quon::types::string16_t& text) { return quon::ConvertUtf16ToUtf8(text); }

// One condition as "field operation value group conjunction".
std::string Text(const QueryCondition& condition) {
  // GetIf gives null for a value of another kind. Such a condition prints "<not a text>" and fails
  // the comparison with a readable message instead of dereferencing null.
  const auto* value = condition.value.GetIf<quon::variant_kind::String16>();
  return Narrow(condition.fieldName) + " " + Narrow(condition.operation) + " " +
         (value ? Narrow(*value) : std::string("<not a text>")) + " " + std::to_string(condition.extraValue) +
         " " + Narrow(condition.extraText);
}

// A file that cannot be opened reads as an empty text, so a report that was never written shows up
// as a failed comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class OmsInfoTest : public ::testing::Test {
 protected:
  OmsInfoTest() {
    // mkdtemp writes the unique suffix over the six X in place, so the pattern must be a writable
    // array. Each test gets a directory of its own.
    char pattern[] = "/tmp/oms_info_test.XXXXXX";
    directory_ = mkdtemp(pattern);
    path_ = directory_ + "/report.json";
    remote_.Register<AppInfoProvider>(&appInfo_);
    remote_.Register<IVeskTaskManager>(&tasks_);
    remote_.Register<IEventStorer>(&events_);
    remote_.Register<IVeskThreatsInfoProvider>(&threats_);
    // The report test expects "Stopped" for the real time protection, so the state is set here and
    // not left to the fake's default.
    tasks_.info.state = types::TaskState::Stopped;
  }
  ~OmsInfoTest() override {
    // The file goes first because rmdir removes only an empty directory. If no report was written,
    // the removal fails without harm.
    std::remove(path_.c_str());
    rmdir(directory_.c_str());
  }

  // Builds a fresh action for each run. The report itself lands in path_, so tests read it from
  // there and use the returned result only for the code and the text.
  CommandResult Run() { return MakeOmsInfoAction(&env_.locator, path_)->Exec(&remote_); }

  testing::ActionEnvironment env_;
  test_support::FakeServiceLocator remote_;
  FakeAppInfo appInfo_;
  testing::FakeTaskManager tasks_;
  FakeEventStorer events_;
  FakeThreats threats_;
  std::string directory_;
  std::string path_;
};

TEST_F(OmsInfoTest, AsksForTheNewestCompletedScanThatTheProductStartedOfEachList) {
  Run();
  // Fatal on purpose: the loop below indexes both filters.
  ASSERT_EQ(events_.filters.size(), 2u);
  // In the form Text() prints, "EventType = 1 0 AND" is field EventType, operation "=", value "1",
  // group 0 and conjunction AND. The numbers must be sent as texts, or Text() would print "<not a
  // text>" in their place.
  const std::vector<std::string> common = {"EventType = 1 0 AND", "TaskState = 6 0 AND",
                                           "Initiator = 2 0 AND"};
  const std::vector<std::vector<std::string>> types = {{"ODS"}, {"ODS", "BootScan", "MemoryScan"}};
  for (std::size_t index = 0; index < 2; ++index) {
    const QueryFilter& filter = events_.filters[index];
    std::vector<std::string> expected = common;
    // The task types share group 1 and are joined by OR, apart from the AND conditions of group 0.
    // The first query therefore has 3 + 1 = 4 conditions and the second 3 + 3 = 6.
    for (const std::string& type : types[index]) expected.push_back("TaskType = " + type + " 1 OR");
    std::vector<std::string> conditions;
    for (const QueryCondition& condition : filter.conditions) conditions.push_back(Text(condition));
    EXPECT_EQ(conditions, expected) << "query " << index;
    // One event from offset 0, sorted by "Date Desc", is the newest match, so the report needs no
    // search of its own.
    EXPECT_EQ(filter.count, 1);
    EXPECT_EQ(filter.offset, 0);
    EXPECT_EQ(filter.limit, 0u);
    EXPECT_EQ(Narrow(filter.extraText), "Date Desc");
  }
}

// No databases, no update, no scan, no threat: the empty threat list is written as an empty text.
TEST_F(OmsInfoTest, ReportOfAProductWithNothingToTell) {
  const CommandResult result = Run();
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(result.code, 0);
  // The whole file is compared, which fixes the key order, the indent of four spaces and the final
  // newline. The slash in "AM/AV engine" is expected as "\/", an escape JSON permits; the
  // backslash is doubled here only for the C++ literal.
  EXPECT_EQ(ReadFile(path_),
            "{\n"
            "    \"Product\": {\n"
            "        \"Name\": \"\",\n"
            "        \"Version\": \"11.3.0.3\"\n"
            "    },\n"
            "    \"Signature\": {\n"
            "        \"Version\": \"\",\n"
            "        \"Latest update date\": \"Never\"\n"
            "    },\n"
            "    \"Status\": {\n"
            "        \"Real time protection\": \"Stopped\",\n"
            "        \"AM\\/AV engine\": \"Not ready\",\n"
            "        \"Last critical areas scan date\": \"Never\",\n"
            "        \"Last full scan date\": \"Never\"\n"
            "    },\n"
            "    \"Threats\": \"\"\n"
            "}\n");
}

}  // namespace
}  // namespace vesk::remote_actions
