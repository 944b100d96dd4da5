// The shared message identifiers against the built-in catalogue: a constant whose name or number
// drifts from its catalogue line shows the wrong text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "localization/message_catalogue.h"
#include "vesk_common/messages/message_ids.h"

namespace {

TEST(MessageIdsTest, EachConstantCarriesItsCatalogueNameAndNumber) {
  std::map<vesk::Msg, std::string> catalogue;
  for (const auto& line : vesk::localization::BuiltinMessages()) catalogue.emplace(line.id, line.name);

  vesk::Msg previous = 0;
  for (const vesk::msg::MessageId& id : vesk::msg::kMessageIds) {
    const auto found = catalogue.find(id.number);
    ASSERT_NE(found, catalogue.end()) << id.name << " = " << id.number << " has no catalogue line";
    EXPECT_EQ(found->second, id.name) << "number " << id.number;
    EXPECT_GT(id.number, previous) << id.name << ": the list is sorted and names each number once";
    previous = id.number;
  }
}

}  // namespace
