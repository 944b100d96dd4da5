// The interactive yes/no question of the commands that ask before they act.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace vesk::remote_actions {

enum class YesNoAnswer { Yes, No, Unclear };

// No for a non-empty prefix of "no", yes for one of "yes", letter case aside; nothing is trimmed, so
// a blank before or after makes the answer unclear, as does a longer word.
YesNoAnswer ParseYesNoAnswer(std::string_view answer);

// Writes `question` and " (y/n): ", reads one line, and asks again after a reminder while the answer is
// unclear. The end of the input (or a failed read) counts as no, so that a closed input never installs
// or changes anything and never asks forever.
bool AskYesNo(std::istream& input, std::ostream& output, const std::string& question);

}  // namespace vesk::remote_actions
