// The option tests, checks, path helpers and errors shared by the command parsers.
#include "control/parser/parser_helpers.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "remote_actions/action.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

namespace {

constexpr std::size_t kMaxTaskIdDigits = 19;
constexpr std::size_t kDirectoryBufferSize = 4096;

[[noreturn]] void ThrowInvalidTaskIdentifier(Msg id) {
  throw remote_actions::InvalidTaskIdentifierException(TranslationInnards::Tr(id, 0));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

// Components of `path` without empty and "." ones, each ".." taking away the one before it.
std::vector<std::string> NormalComponents(const std::string& path) {
  std::vector<std::string> kept;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(start, end - start);
    if (component == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (!component.empty() && component != ".") {
      kept.push_back(component);
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

bool IsOptionWord(const char* word) { return word && word[0] == '-' && word[1] == '-'; }

bool IsBeginningOf(const std::string& word, const char* option) {
  return std::string_view(option).starts_with(word);
}

void CheckTaskIdentifier(const char* text) {
  if (!IsDigit(text[0])) return;
  std::size_t position = 1;
  for (; position <= kMaxTaskIdDigits && text[position] != '\0'; ++position) {
    if (!IsDigit(text[position])) ThrowInvalidTaskIdentifier(msg::WrongTaskIdOrName);
  }
  if (position > kMaxTaskIdDigits) ThrowInvalidTaskIdentifier(msg::TaskIdTooLong);
  if (text[0] == '0') ThrowInvalidTaskIdentifier(msg::TaskIdCannotStartFromZero);
}

void CheckTaskName(const std::string& name) {
  bool valid = !name.empty() && !IsDigit(name.front());
  for (const char c : name) valid = valid && IsNameCharacter(c);
  if (!valid) ThrowSyntaxError(msg::InvalidTaskName);
}

result_t GetCurrentDirectory(std::string& directory) {
  char buffer[kDirectoryBufferSize];
  if (!::getcwd(buffer, sizeof(buffer))) return quon::ErrnoToResultCode(errno);
  directory = buffer;
  return quon::sOk;
}

result_t MakeAbsolutePath(std::string& path) {
  if (path.empty()) return quon::errInvalidPathName;
  std::string absolute = path;
  if (absolute.front() != '/') {
    std::string directory;
    const result_t result = GetCurrentDirectory(directory);
    if (QUON_FAILED(result)) return result;
    if (!directory.ends_with('/')) directory += '/';
    absolute = directory + absolute;
  }
  std::string normal;
  for (const std::string& component : NormalComponents(absolute)) normal += "/" + component;
  path = normal.empty() ? "/" : normal;
  return quon::sOk;
}

void CheckWordCount(const WordBounds& bounds, int count) {
  if (count < bounds.fewest || count > bounds.most) ThrowSyntaxError(msg::WrongArgumentsNumber);
}

void ThrowSyntaxError(Msg id) { throw remote_actions::InvalidSyntaxException(TranslationInnards::Tr(id, 0)); }

void ThrowUnknownArgument(const std::string& word) {
  throw remote_actions::InvalidSyntaxException(FormatMessage(msg::UnknownArgument1, 0, word));
}

void ThrowMissingValue(const char* option) {
  throw remote_actions::InvalidSyntaxException(
      FormatMessage(msg::MissingRequiredParameterForArgument1, 0, option));
}

void ThrowOptionIsAlreadySet(const char* option) {
  throw remote_actions::InvalidSyntaxException(FormatMessage(msg::OptionIsAlreadySet1, 0, option));
}

void TraceParseSignature(quon::ITracer* tracer, std::uint32_t clsid) noexcept {
  try {
    const std::string text =
        "quon::objptr_t<vesk::remote_actions::IAction> vesk::control::ParserT<CLSID>::Parse() const "
        "[with unsigned int CLSID = " +
        std::to_string(clsid) +
        "; quon::objptr_t<vesk::remote_actions::IAction> = "
        "quon::intrusive_ptr<vesk::remote_actions::IAction>]";
    remote_actions::TraceSignature(tracer, text);
  } catch (...) {
    // Tracing never changes the parse; without memory the record is simply not written.
  }
}

}  // namespace vesk::control
