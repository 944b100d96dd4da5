// One parse as a line of text: the configured action as the test describes it, or the error's kind and
// message; and a table runner that also checks that nothing of a parse outlives it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "control/parser/parsers.h"
#include "control/parser/tests/parser_environment.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control::testing {

inline std::string Utf8(const quon::types::string16_t& text) { return quon::ConvertUtf16ToUtf8(text); }

template <std::uint32_t CLSID, class Describe>
std::string ParseOutcome(ActionEnvironment& env, Words words, Describe&& describe) {
  try {
    // Made as the lookup makes it, so the row's word count is checked as well.
    const quon::intrusive_ptr<remote_actions::IParser> parser =
        CreateCommandParser(helper::Create<ParserT<CLSID>>(), WordBoundsOf(CLSID), &env.locator,
                            words.Count(), words.ConstVector());
    const quon::objptr_t<remote_actions::IAction> action = parser->Parse();
    return describe(action.Get());
  } catch (const remote_actions::InvalidSyntaxException& e) {
    return std::string("syntax: ") + e.what();
  } catch (const remote_actions::InvalidTaskIdentifierException& e) {
    return std::string("task id: ") + e.what();
  } catch (const remote_actions::MissingRequiredParameter& e) {
    return std::string("missing: ") + e.what();
  } catch (const remote_actions::InvalidPathException& e) {
    return std::string("path: ") + e.what();
  } catch (const tools::InvalidKeyValueException& e) {
    return std::string("key-value: ") + e.what();
  }
}

struct OutcomeCase {
  Words words;
  std::string outcome;
};

template <std::uint32_t CLSID, class Describe>
void ExpectOutcomes(Describe describe, std::initializer_list<OutcomeCase> cases) {
  for (const OutcomeCase& c : cases) {
    ActionEnvironment env;
    EXPECT_EQ(ParseOutcome<CLSID>(env, c.words, describe), c.outcome);
    EXPECT_EQ(env.allocator.LiveBlocks(), 0) << c.outcome << ": no action outlives the parse";
  }
}

// The record that the parsers which trace their signature write first.
inline std::string ParseSignature(std::uint32_t clsid) {
  return "quon::objptr_t<vesk::remote_actions::IAction> vesk::control::ParserT<CLSID>::Parse() const "
         "[with unsigned int CLSID = " +
         std::to_string(clsid) +
         "; quon::objptr_t<vesk::remote_actions::IAction> = "
         "quon::intrusive_ptr<vesk::remote_actions::IAction>]";
}

constexpr const char* kWrongCount = "syntax: Incorrect number of arguments";

}  // namespace vesk::control::testing
