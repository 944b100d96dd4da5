// Catalogue numbers of the messages that only the query, restore and firewall parsers show.
#pragma once

#include "quon/messages/tr_message.h"

namespace vesk::msg {

inline constexpr Msg MissingAddress = 146;
inline constexpr Msg InvalidValue2ForNumericOption13 = 164;
inline constexpr Msg MissingAddressOrAddressIndex = 361;
inline constexpr Msg InvalidValueForNumericOption2 = 569;
inline constexpr Msg MissingRuleNameOrRuleIndex = 621;
inline constexpr Msg OneArgumentAllowed1 = 676;
inline constexpr Msg InvalidLogicExpression2 = 683;

}  // namespace vesk::msg
