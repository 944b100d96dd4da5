// The scenario's categories, and the categories manager handing them out through the real transport.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/service/scenario.h"
#include "platform/service/service.h"
#include "platform/service/tests/service_client.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/categories_manager.h"
#include "vesk_common/tools/local_users.h"

namespace {

using service::ScenarioConditionNode;
using Kind = ScenarioConditionNode::Kind;

// Checks the categories of a scenario in two stages: as the parser builds them, and as a client
// receives them from a running service. Conditions are written in prefix order, where "and" takes
// the two conditions that follow it, so trees nest without brackets. The parser tests end at
// ParseScenario, while the fixture hands the parsed scenario to a service listening on a socket in
// a temporary directory and fetches the manager through a connected client.
constexpr const char* kBrowsers = "00010203-0405-0607-0809-0a0b0c0d0e0f";
constexpr const char* kOther = "ffffffff-ffff-ffff-ffff-ffffffffffff";

// Errors leave as ScenarioError with the line number in the text, which the table of refused
// statements compares.
service::Scenario Parse(const std::string& text) {
  std::istringstream input(text);
  return service::ParseScenario(input);
}

TEST(ScenarioCategories, ReadsCategoriesWithNestedConditionTrees) {
  // The include line reads as a conjunction of the property test and a second conjunction, which
  // joins the drive test and the category reference. The "text=" word ends the tree and takes the
  // rest of the line. Both categories are named before the lines that add conditions to them.
  const service::Scenario scenario =
      Parse(std::string("category=") + kBrowsers + " name=Browsers description=Web  browsers\n" +
            "category=" + kOther + " name=Other\n" + "category-include=" + kBrowsers +
            " and property 0 0x3 Mozilla and removable 1 category " + kOther + " text=vendor is  Mozilla\n" +
            "category-exclude=" + kBrowsers + " version 1 8 1.2.0.40 - x\n");
  // The size is asserted, not just expected, because the entries are indexed right after; the same
  // holds for the lists and sides below.
  ASSERT_EQ(scenario.categories.size(), 2u);
  const service::ScenarioCategory& browsers = scenario.categories[0];
  EXPECT_EQ(browsers.id.ToString(), kBrowsers);
  EXPECT_EQ(browsers.name, "Browsers");
  EXPECT_EQ(browsers.description, "Web browsers") << "the words of the rest of the line, one blank apart";
  EXPECT_EQ(scenario.categories[1].description, "");
  ASSERT_EQ(browsers.include.size(), 1u);
  EXPECT_EQ(browsers.include[0].text, "vendor is Mozilla");
  const ScenarioConditionNode& top = browsers.include[0].tree;
  ASSERT_EQ(top.kind, Kind::Conjunction);
  EXPECT_EQ(top.sides[0].kind, Kind::Property);
  // The scenario writes this as 0x3: numbers may be hexadecimal as well as decimal.
  EXPECT_EQ(top.sides[0].operation, 3u);
  EXPECT_EQ(top.sides[0].text, "Mozilla");
  ASSERT_EQ(top.sides[1].kind, Kind::Conjunction);
  EXPECT_EQ(top.sides[1].sides[0].kind, Kind::RemovableDrive);
  EXPECT_EQ(top.sides[1].sides[1].category.ToString(), kOther);
  ASSERT_EQ(browsers.exclude.size(), 1u);
  const ScenarioConditionNode& version = browsers.exclude[0].tree;
  EXPECT_EQ(version.kind, Kind::Version);
  EXPECT_EQ(version.version, (std::array<std::uint32_t, 4>{1, 2, 0, 40}));
  // A single "-" in the scenario stands for an empty text, while the raw text after it is kept as
  // "x".
  EXPECT_EQ(version.text, "");
  EXPECT_EQ(version.raw, "x");
  // Without a "text=" part the condition's text is empty.
  EXPECT_EQ(browsers.exclude[0].text, "");
}

TEST(ScenarioCategories, RefusesMalformedStatementsNamingTheLine) {
  const std::string category = std::string("category=") + kBrowsers + " name=B\n";
  const std::string include = std::string("category-include=") + kBrowsers + " ";
  std::string deep;
  // Each round nests the rest of the tree one level further: with 32 of them the final condition
  // stands at level 33, one past the limit.
  for (int i = 0; i < 32; ++i) deep += "and removable 1 ";
  // The rows probe the edges of the grammar: 0x100000000 is one more than 32 bits can hold, a
  // version needs exactly four parts, so three and five are both refused, and an "and" with one
  // condition lacks its second. Words left after a complete condition are an error too, not
  // ignored.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"category=0001 name=B\n", "scenario line 1: bad GUID '0001'"},
      {std::string("category=") + kBrowsers + "\n", "scenario line 1: category without a name"},
      {std::string("category=") + kBrowsers + " name=B colour=red\n",
       "scenario line 1: unknown category attribute 'colour=red'"},
      {category + category, std::string("scenario line 2: category ") + kBrowsers + " named twice"},
      {include + "removable 1\n", std::string("scenario line 1: category-include of category ") + kBrowsers +
                                      ", which no earlier line names"},
      {category + include + "\n", "scenario line 2: missing condition"},
      {category + include + "or removable 1 removable 1\n", "scenario line 2: unknown condition 'or'"},
      {category + include + "and removable 1\n", "scenario line 2: missing condition"},
      {category + include + "removable -1\n", "scenario line 2: bad number '-1'"},
      {category + include + "property 0 0x100000000 v\n", "scenario line 2: bad number '0x100000000'"},
      {category + include + "property 0 0\n", "scenario line 2: missing property value"},
      {category + include + "version 0 0 1.2.3 - -\n",
       "scenario line 2: a version is MAJOR.MINOR.BUILD.REVISION, got '1.2.3'"},
      {category + include + "version 0 0 1.2.3.4.5 - -\n",
       "scenario line 2: a version is MAJOR.MINOR.BUILD.REVISION, got '1.2.3.4.5'"},
      {category + include + "version 0 0 1.2.3.4 -\n", "scenario line 2: missing raw version text"},
      {category + include + "removable 1 removable 1\n",
       "scenario line 2: unexpected 'removable' after the condition"},
      {category + include + deep + "removable 1\n",
       "scenario line 2: condition nested deeper than 32 levels"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      // Reports a wrongly accepted statement and goes on, so one run shows all such rows.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const service::ScenarioError& error) {
      // The whole message is compared, so a change in its wording has to be made here as well.
      EXPECT_EQ(error.what(), c.error) << c.text;
    }
  }
  // One level less than the refused one is taken.
  EXPECT_NO_THROW(
      Parse(category + include + deep.substr(std::string("and removable 1 ").size()) + "removable 1\n"));
}

// Runs the service and its client in one process. Each test calls Start once with its scenario
// text and then talks to the returned manager.
class CategoriesService : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velt-categories-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    ASSERT_EQ(::mkdir((directory_ + "/private").c_str(), 0700), 0);
  }
  void TearDown() override {
    // The client hangs up before the service is destroyed, and the directory goes last because it
    // holds the service's socket and state.
    client_.Disconnect();
    service_.reset();
    std::filesystem::remove_all(directory_);
  }

  // The reference returned points into manager_, so it is good only as long as the fixture keeps
  // that pointer.
  vesk::ICategoriesManager& Start(const std::string& scenario) {
    service::ServiceOptions options;
    options.socketPath = directory_ + "/control";
    options.stateDirectory = directory_ + "/private";
    options.scenario = Parse(scenario);
    // Every caller counts as administrator, so no call is refused for lack of a role and the tests
    // see only the scenario's effect.
    options.roles = [](const remoting::PeerCredentials&) { return vesk::tools::kRoleAdministrator; };
    service_ = std::make_unique<service::Service>(std::move(options));
    // Listening comes before connecting, since the client needs the socket to exist.
    EXPECT_EQ(service_->Listen(), quon::sOk);
    EXPECT_EQ(client_.Connect(directory_ + "/control", ::getuid()), quon::sOk);
    EXPECT_EQ(quon::GetInterface(client_.Remote(), manager_.Ref()), quon::sOk);
    return *manager_;
  }

  std::string directory_;
  std::unique_ptr<service::Service> service_;
  service_test::ServiceClient client_;
  // Declared after client_ and so destroyed before it: the interface is released while the client
  // it came from still exists.
  quon::objptr_t<vesk::ICategoriesManager> manager_;
};

TEST_F(CategoriesService, NestedTreesTravelWithEveryMember) {
  // The numbers and texts within a node differ from one another, such as 4 and 5 for the property
  // test or "beta" and "x" for the version, so two members swapped on the way would be noticed.
  vesk::ICategoriesManager& manager =
      Start(std::string("category=") + kBrowsers + " name=Browsers description=Web\n" +
            "category-include=" + kBrowsers + " and property 4 5 /usr/bin category " + kOther +
            " text=in /usr/bin\n" + "category-exclude=" + kBrowsers + " version 2 9 1.2.3.4 beta x\n" +
            "category=" + kOther + " name=Other\n");
  std::uint32_t state = 0;
  vesk::ApplicationCategoryList categories;
  ASSERT_EQ(manager.GetCategories(&state, &categories), quon::sOk);
  ASSERT_EQ(categories.size(), 2u);
  const vesk::ApplicationCategory& browsers = categories[0];
  EXPECT_EQ(browsers.id.ToString(), kBrowsers);
  EXPECT_TRUE(browsers.name == u"Browsers");
  EXPECT_TRUE(browsers.description == u"Web");
  ASSERT_EQ(browsers.include.size(), 1u);
  EXPECT_TRUE(browsers.include[0].text == u"in /usr/bin");
  // The nodes arrive behind type-erased pointers and have to be cast to the expected node type.
  // The parser's list of sides has become a left and a right member here.
  const auto& conjunction = *quon::AnyPtrCast<vesk::ConjunctionNode>(browsers.include[0].tree);
  const auto& property = *quon::AnyPtrCast<vesk::PropertyTestNode>(conjunction.left);
  EXPECT_EQ(property.property, 4u);
  EXPECT_EQ(property.operation, 5u);
  // Scenario text is narrow, while the interface delivers 16-bit strings.
  EXPECT_TRUE(property.value == u"/usr/bin");
  EXPECT_EQ(quon::AnyPtrCast<vesk::CategoryReferenceNode>(conjunction.right)->category.ToString(), kOther);
  ASSERT_EQ(browsers.exclude.size(), 1u);
  const auto& version = *quon::AnyPtrCast<vesk::VersionTestNode>(browsers.exclude[0].tree);
  EXPECT_EQ(version.property, 2u);
  EXPECT_EQ(version.operation, 9u);
  EXPECT_EQ(version.version.major, 1u);
  EXPECT_EQ(version.version.revision, 4u);
  EXPECT_TRUE(version.version.text == u"beta");
  EXPECT_TRUE(version.version.raw == u"x");
  // The second category has only a name, so its lists and description must arrive empty and not
  // carry over anything from the first.
  EXPECT_TRUE(categories[1].include.empty());
  EXPECT_TRUE(categories[1].description.empty());
}

TEST_F(CategoriesService, AnInjectedFailureReachesTheCaller) {
  // The scenario holds only the injected line. Its number has to come back through the transport
  // as the matching result code, errOutOfMemory, and not as a failure of the connection.
  vesk::ICategoriesManager& manager = Start("CategoriesManager.GetCategories=0x80000041\n");
  std::uint32_t state = 0;
  vesk::ApplicationCategoryList categories;
  EXPECT_EQ(manager.GetCategories(&state, &categories), quon::errOutOfMemory);
  EXPECT_TRUE(categories.empty());
}

}  // namespace
