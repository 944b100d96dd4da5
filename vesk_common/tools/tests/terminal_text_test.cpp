// Control characters of outside text on a terminal, and untouched bytes elsewhere.
#include "vesk_common/tools/terminal_text.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using vesk::tools::EscapeControlCharacters;
using vesk::tools::ForTerminal;

// Pins which bytes EscapeControlCharacters turns into visible \xNN text and which it leaves alone,
// then that ForTerminal applies the same escaping only when the descriptor it is given is a
// terminal.
TEST(TerminalText, EscapesControlCharactersAndKeepsTheRest) {
  // A carriage return stays only as the first character of a line: "\n\r\r" becomes "\n\r\\x0d",
  // keeping one and escaping the next.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain name", "plain name"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"bell\a and cr\r", "bell\\x07 and cr\\x0d"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"line\nand\ttab", "line\nand\ttab"},
      {"\rScanned : 1\n\rHost : x\n", "\rScanned : 1\n\rHost : x\n"},  // blocks open over a progress line
      {"name\r\rfake\n\r\r", "name\\x0d\\x0dfake\n\r\\x0d"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xc2\\x9b31m"},                                                // CSI in its UTF-8 form
      {"umlaut \xc3\xa4 nbsp \xc2\xa0", "umlaut \xc3\xa4 nbsp \xc2\xa0"},  // ordinary letters stay
      {"cut \xc2", "cut \xc2"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.shown) << c.shown;
}

TEST(TerminalText, OnlyATerminalGetsTheEscapedForm) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // A pipe is not a terminal, so the escape byte must arrive unchanged.
  EXPECT_EQ(ForTerminal("x\x1by", pipeEnds[1]), "x\x1by");
  close(pipeEnds[0]);
  close(pipeEnds[1]);

  int master = -1;
  int slave = -1;
  // Hosts without pseudo-terminals skip the terminal half; the pipe check above has already run.
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
  EXPECT_EQ(ForTerminal("x\x1by", slave), "x\\x1by");
  close(master);
  close(slave);
}

}  // namespace
