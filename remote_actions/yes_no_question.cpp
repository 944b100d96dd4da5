// The yes/no question: line by line until the answer is clear or the input ends.
#include "remote_actions/yes_no_question.h"

#include <boost/algorithm/string/predicate.hpp>

#include "localization/localization.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

YesNoAnswer ParseYesNoAnswer(std::string_view answer) {
  if (answer.empty()) return YesNoAnswer::Unclear;
  if (boost::algorithm::istarts_with(std::string_view("no"), answer)) return YesNoAnswer::No;
  if (boost::algorithm::istarts_with(std::string_view("yes"), answer)) return YesNoAnswer::Yes;
  return YesNoAnswer::Unclear;
}

bool AskYesNo(std::istream& input, std::ostream& output, const std::string& question) {
  for (;;) {
    output << question << " (y/n): " << std::flush;
    std::string line;
    if (!std::getline(input, line)) {
      // The answer's line was never ended: close the question's line for what follows.
      output << '\n' << std::flush;
      return false;
    }
    const YesNoAnswer answer = ParseYesNoAnswer(line);
    if (answer != YesNoAnswer::Unclear) return answer == YesNoAnswer::Yes;
    output << TranslationInnards::Tr(msg::PleaseAnswerYesOrNo, 0) << "\n\n";
  }
}

}  // namespace vesk::remote_actions
