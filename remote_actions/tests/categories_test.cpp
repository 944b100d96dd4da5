// The get-categories action: the text of condition trees, both output forms and the service failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <json/reader.h>
#include <json/value.h>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/get_categories.h"
#include "remote_actions/tests/action_environment.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/interfaces/categories_manager.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk::remote_actions {
namespace {

// Builds condition nodes in one counting allocator.
class Trees {
 public:
  template <class Node>
  quon::any_struct_t Hold(const Node& node) {
    quon::any_struct_t held;
    quon::any_struct_t::create(held, &node, Node::typeInfo, quon::abi_v1_allocator(&allocator_));
    return held;
  }

  quon::any_struct_t Property(std::uint32_t property, std::uint32_t operation, const char16_t* value) {
    return Hold(PropertyTestNode{property, operation, value});
  }
  quon::any_struct_t Removable(std::uint32_t flag) { return Hold(RemovableDriveNode{flag}); }
  quon::any_struct_t Category(const quon::guid_t& id) { return Hold(CategoryReferenceNode{id}); }
  quon::any_struct_t And(quon::any_struct_t left, quon::any_struct_t right) {
    ConjunctionNode node;
    node.left = std::move(left);
    node.right = std::move(right);
    return Hold(node);
  }
  quon::any_struct_t Version(std::uint32_t property, std::uint32_t operation, CategoryVersion version) {
    return Hold(VersionTestNode{property, operation, std::move(version)});
  }

  test_support::CountingAllocator& Allocator() { return allocator_; }

 private:
  test_support::CountingAllocator allocator_;
};

quon::guid_t Ascending() {
  quon::guid_t id;
  for (std::uint8_t i = 0; i < 16; ++i) id.bytes[i] = i;
  return id;
}

std::string TreeText(const quon::any_struct_t& tree) {
  std::ostringstream out;
  WriteConditionTree(out, tree);
  return out.str();
}

TEST(ConditionTreeText, EachNodeKindAndTheFallbacks) {
  Trees trees;
  const struct {
    quon::any_struct_t tree;
    const char* text;
  } cases[] = {
      {trees.And(trees.Property(3, 2, u"*.exe"), trees.And(trees.Removable(1), trees.Category(Ascending()))),
       "((FileName like *.exe) and ((RemovableDrive) and (Category 000102030405060708090a0b0c0d0e0f)))"},
      {trees.And(trees.And(trees.Removable(1), trees.Removable(1)), trees.Removable(1)),
       "(((RemovableDrive) and (RemovableDrive)) and (RemovableDrive))"},
      {trees.Removable(0), "()"},
      {trees.Removable(2), "()"},
      {trees.Property(13, 5, u"ab"), "(FileSha256Hash endswith ab)"},
      {trees.Property(14, 0, u"x"), "(Unknown == x)"},
      // The orderings belong to version tests only.
      {trees.Property(0, 6, u"x"), "(VendorName ? x)"},
      {trees.Version(0, 0, {0, 0, 0, 0, u"5.1", u"x"}), "(ProductVersion == 5.1 raw x)"},
      {trees.Version(1, 7, {1, 2, 0, 0, u"", u""}), "(FileVersion >= 1.2.0.0)"},
      {trees.Version(2, 9, {0, 0, 0, 4000000000u, u"-beta", u""}), "(OsVersion <= 0.0.0.4000000000-beta)"},
      {trees.Version(3, 10, {0, 0, 0, 0, u"", u""}), "(Unknown ? )"},
      {trees.Hold(AppSettings{}), "()"},
      {quon::any_struct_t(), "()"},
  };
  for (const auto& c : cases) EXPECT_EQ(TreeText(c.tree), c.text);
}

TEST(ConditionTreeText, GuidDigitsIgnoreAndKeepTheStreamsSettings) {
  Trees trees;
  quon::guid_t id;
  id.bytes.fill(0x0a);
  std::ostringstream out;
  out << std::uppercase << std::showbase << std::left << std::setfill('*') << std::oct;
  const std::ios_base::fmtflags flags = out.flags();
  WriteConditionTree(out, trees.Category(id));
  EXPECT_EQ(out.str(), "(Category 0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a)");
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.fill(), '*');
}

ApplicationCategoryList SampleCategories(Trees& trees) {
  ApplicationCategoryList categories;
  categories.resize(2);
  categories[0].id = Ascending();
  categories[0].name = u"Browsers";
  categories[0].description = u"Web browsers";
  categories[0].include.push_back({u"vendor is Mozilla", trees.Property(0, 0, u"Mozilla")});
  categories[0].include.push_back({u"on removable drives", trees.Removable(1)});
  categories[0].exclude.push_back({u"not old ones", trees.Version(0, 8, {2, 0, 0, 0, u"", u""})});
  categories[1].id.bytes.fill(0xff);
  categories[1].name = u"Empty";
  return categories;
}

TEST(PrintCategories, TextFormShowsEachCategoryAndItsConditionTrees) {
  Trees trees;
  std::ostringstream out;
  PrintCategories(out, SampleCategories(trees), false);
  EXPECT_EQ(out.str(),
            "GUID:        000102030405060708090a0b0c0d0e0f\n"
            "Name:        Browsers\n"
            "Description: Web browsers\n"
            "Include:     (VendorName == Mozilla)\n"
            "Include:     (RemovableDrive)\n"
            "Exclude:     (ProductVersion < 2.0.0.0)\n"
            "\n"
            "GUID:        ffffffffffffffffffffffffffffffff\n"
            "Name:        Empty\n"
            "\n");
}

TEST(PrintCategories, JsonFormUsesTheLabelsAndTheServicesTexts) {
  Trees trees;
  std::ostringstream out;
  PrintCategories(out, SampleCategories(trees), true);
  Json::Value parsed;
  ASSERT_TRUE(Json::Reader().parse(out.str(), parsed));
  ASSERT_EQ(parsed.size(), 2u);
  const Json::Value& first = parsed[0];
  EXPECT_EQ(first["GUID:        "].asString(), "00010203-0405-0607-0809-0a0b0c0d0e0f");
  EXPECT_EQ(first["Name:        "].asString(), "Browsers");
  EXPECT_EQ(first["Description: "].asString(), "Web browsers");
  EXPECT_EQ(first["Include:     "].size(), 2u);
  EXPECT_EQ(first["Include:     "][1].asString(), "on removable drives");
  EXPECT_EQ(first["Exclude:     "][0].asString(), "not old ones");
  const Json::Value& second = parsed[1];
  EXPECT_FALSE(second.isMember("Description: "));
  EXPECT_TRUE(second["Include:     "].isArray());
  EXPECT_EQ(second["Include:     "].size(), 0u);
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(out.str().back(), '\n');
  EXPECT_NE(out.str().substr(out.str().size() - 2), "\n\n") << "nothing is added to the writer's text";
}

TEST(PrintCategories, NoCategoriesIsNoTextOrTheEmptyArray) {
  std::ostringstream text, json;
  PrintCategories(text, {}, false);
  PrintCategories(json, {}, true);
  EXPECT_EQ(text.str(), "");
  EXPECT_EQ(json.str(), "[]\n");
}

TEST(PrintCategories, JsonTextThatCannotBeConvertedWritesNothing) {
  ApplicationCategoryList categories;
  categories.resize(1);
  categories[0].name = u"ok";
  categories[0].include.push_back({quon::types::string16_t(u"\xd800"), {}});
  std::ostringstream out;
  EXPECT_THROW(PrintCategories(out, categories, true), std::bad_cast);
  EXPECT_EQ(out.str(), "");
}

// Lives on the test's stack: references are not counted.
class FakeCategories final : public ICategoriesManager {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  result_t GetCategories(std::uint32_t* state, ApplicationCategoryList* categories) override {
    stateGiven = state != nullptr;
    listGivenEmpty = categories != nullptr && categories->empty();
    if (categories) categories->resize(1);
    return result;
  }

  result_t result = quon::sOk;
  bool stateGiven = false;
  bool listGivenEmpty = false;
};

TEST(GetCategoriesExec, FailuresOfTheServiceAreCheckedCallFailuresAndPrintNothing) {
  testing::ActionEnvironment env;
  const quon::objptr_t<IAction> action = MakeGetCategoriesAction(&env.locator, false);

  test_support::FakeServiceLocator missing;
  missing.FailLookup(ICategoriesManager::IID, quon::errNotFound);
  try {
    action->Exec(&missing);
    ADD_FAILURE() << "a missing interface is a failure";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Code(), quon::errNotFound);
    EXPECT_EQ(e.Message(), u"Cannot get ICategoriesManager interface");
  }

  FakeCategories manager;
  manager.result = quon::errAccessDenied;
  test_support::FakeServiceLocator remote;
  remote.Register<ICategoriesManager>(&manager);
  ::testing::internal::CaptureStdout();
  try {
    action->Exec(&remote);
    ADD_FAILURE() << "a failed call is a failure";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Code(), quon::errAccessDenied);
    EXPECT_EQ(e.Message(), u"Cannot get categories");
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(manager.stateGiven);
  EXPECT_TRUE(manager.listGivenEmpty);
  const std::string signature =
      "virtual vesk::CommandResult vesk::remote_actions::GetCategories::Exec(quon::IServiceLocator*)";
  EXPECT_EQ(env.tracer.Records(), (std::vector<std::string>{signature, signature}));
}

}  // namespace
}  // namespace vesk::remote_actions
