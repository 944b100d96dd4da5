// Password masking of settings lines, in two passes over the text.
//
// The first pass works word by word (words are separated by white space): in a word with an '@', the
// text between the first ':' of the user part and the word's last '@' is the password. The user part
// starts after "://" or, in key=value words, after the '='. Taking the last '@' keeps a password that
// itself holds '@' out of the host part, and no port is needed for the password to be found.
//
// The second pass is the historical rule user:password@host:port, whose first part is the colon-free
// run at the start of the match; it hides the text after the first colon of a "key=scheme://user"
// word up to the '@' as well, which the log readers are used to.
#include "vesk_common/settings/mask_credentials.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vesk::tools {

namespace {

constexpr std::string_view kMask = "***";

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word with its password replaced, or the word itself when it carries none.
std::string MaskWord(std::string_view word) {
  const auto at = word.rfind('@');
  if (at == std::string_view::npos) return std::string(word);
  std::size_t userStart = 0;
  if (const auto scheme = word.find("://"); scheme != std::string_view::npos && scheme < at)
    userStart = scheme + 3;
  else if (const auto equals = word.find('='); equals != std::string_view::npos && equals < at)
    userStart = equals + 1;
  // The user name is the first non-empty colon-free run; leading colons belong to no part.
  userStart = std::min(word.find_first_not_of(':', userStart), at);
  const auto colon = word.find(':', userStart);
  if (colon == std::string_view::npos || colon >= at || colon + 1 == at) return std::string(word);
  std::string masked(word.substr(0, colon + 1));
  masked += kMask;
  masked += word.substr(at);
  return masked;
}

std::string MaskWords(std::string_view line) {
  std::string result;
  result.reserve(line.size());
  std::size_t position = 0;
  while (position < line.size()) {
    std::size_t end = position;
    const bool space = IsSpace(line[position]);
    while (end < line.size() && IsSpace(line[end]) == space) ++end;
    const std::string_view run = line.substr(position, end - position);
    if (space)
      result += run;
    else
      result += MaskWord(run);
    position = end;
  }
  return result;
}

// One match of ([^:]+):([^@]+)@([^:]+):(\d+) starting at `start`. Each group can only end at the first
// ':' or '@' after it, so the match is found without backtracking.
struct Match {
  std::size_t passwordBegin;  // after the first ':'
  std::size_t passwordEnd;    // at the '@'
  std::size_t end;            // after the port digits
};

enum class Search { Found, NotHere, NoneLater };

Search MatchAt(std::string_view text, std::size_t start, Match& match) {
  const auto colon = text.find(':', start);
  if (colon == std::string_view::npos) return Search::NoneLater;
  if (colon == start) return Search::NotHere;
  // Later starts reach the same or a later '@' and port colon, so a missing one ends the search.
  const auto at = text.find('@', colon + 1);
  if (at == std::string_view::npos) return Search::NoneLater;
  if (at == colon + 1) return Search::NotHere;
  const auto portColon = text.find(':', at + 1);
  if (portColon == std::string_view::npos) return Search::NoneLater;
  if (portColon == at + 1) return Search::NotHere;
  std::size_t end = portColon + 1;
  while (end < text.size() && IsDigit(text[end])) ++end;
  if (end == portColon + 1) return Search::NotHere;
  match = {colon + 1, at, end};
  return Search::Found;
}

std::string MaskHostPortRule(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    Match match{};
    const Search search = MatchAt(text, start, match);
    if (search == Search::NoneLater) break;
    if (search == Search::NotHere) {
      // Every start before the next ':' leads to that same colon, so the next try begins there.
      const auto colon = text.find(':', start);
      start = colon == start ? start + 1 : colon;
      continue;
    }
    result += text.substr(copied, match.passwordBegin - copied);
    result += kMask;
    copied = match.passwordEnd;
    result += text.substr(copied, match.end - copied);
    copied = start = match.end;
  }
  result += text.substr(copied);
  return result;
}

}  // namespace

std::string MaskCredentials(const std::string& line) { return MaskHostPortRule(MaskWords(line)); }

}  // namespace vesk::tools
