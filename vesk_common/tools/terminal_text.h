// Text that came from outside (event values, file, task and user names, words of the command line) on
// its way to a terminal: a control character in it could move the cursor, recolour or retitle the
// terminal, or fake lines of output, so on a terminal it is shown escaped. A pipe or a file gets the
// bytes as they are, so scripts see what they always saw.
#pragma once

#include <string>
#include <string_view>

namespace vesk::tools {

// Every control character as "\xHH": C0 other than line feed and tab, DEL, and the C1 controls
// (U+0080..U+009F, two bytes in UTF-8, each byte escaped). A carriage return that opens a line (first in
// the text or right after a line feed) is the program's own layout and kept, as is everything else.
std::string EscapeControlCharacters(std::string_view text);

// `text` for descriptor `fd`: escaped when it is a terminal, unchanged otherwise.
std::string ForTerminal(std::string_view text, int fd);

}  // namespace vesk::tools
