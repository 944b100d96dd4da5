// Escaping control characters for a terminal.
#include "vesk_common/tools/terminal_text.h"

#include <unistd.h>

namespace vesk::tools {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xf];
}

bool IsC0OrDelete(unsigned char byte) {
  return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f;
}

// The program opens its blocks with a carriage return, to start over its progress line. Outside text
// never opens a line of output, and right after a line feed a return cannot move the cursor anyway.
bool OpensLine(std::string_view text, std::size_t at) {
  return text[at] == '\r' && (at == 0 || text[at - 1] == '\n');
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (OpensLine(text, i)) {
      out += text[i];
    } else if (IsC0OrDelete(byte)) {
      AppendEscaped(out, byte);
    } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      AppendEscaped(out, byte);
      AppendEscaped(out, static_cast<unsigned char>(text[++i]));
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string ForTerminal(std::string_view text, int fd) {
  if (isatty(fd) != 1) return std::string(text);
  return EscapeControlCharacters(text);
}

}  // namespace vesk::tools
