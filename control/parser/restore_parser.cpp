// Parser of --restore: the object ID, optionally "--file" and the path to restore the object to.
#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/query_words.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/paths/paths.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/restore.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

namespace {

// Builds the restore action from an object ID and an optional target path. The ID is converted
// first, so a bad one is reported before any fault in the later words. The path then passes
// through conversion, normalisation and the directory test in RestorePath; without "--file" the
// action receives an empty path. Parse reads argv[0] without looking at argc, so at least one word
// must be present when it is called.
std::uint64_t ParseObjectId(const std::string& word) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::optional<std::uint64_t> id = ParseUnsignedDecimal(word, kMax);
  if (!id) ThrowInvalidNumber("--restore", word, kMax);
  return *id;
}

std::string InvalidPathText(const char* word) { return FormatMessage(msg::InvalidPath1, 0, word); }

[[noreturn]] void ThrowInvalidPath(const char* word) {
  throw remote_actions::InvalidPathException(InvalidPathText(word));
}

quon::types::string16_t ConvertPathWord(const char* word) {
  try {
    return quon::ConvertUtf8ToUtf16(word);
  } catch (const std::bad_cast&) {
    // A word that cannot be converted gives a syntax exception, whereas the other bad paths give
    // InvalidPathException with the same text.
    throw remote_actions::InvalidSyntaxException(InvalidPathText(word));
  }
}

bool IsExistingDirectory(const quon::types::string16_t& path) {
  struct stat status = {};
  const std::string text = quon::ConvertUtf16ToUtf8(path);
  // A failed status query counts as "not a directory", so a target that does not exist yet is
  // accepted.
  return QUON_SUCCEEDED(quon::LStatLongPath(text.c_str(), status)) && S_ISDIR(status.st_mode);
}

// The absolute, normal form of the path word; nothing here opens the file.
quon::types::string16_t RestorePath(const char* word) {
  quon::types::string16_t path = ConvertPathWord(word);
  // Also catches "--file" without a path, for which Parse passes "".
  if (path.empty()) ThrowInvalidPath(word);
  if (QUON_FAILED(quon::MakeAbsolutePath(path))) ThrowInvalidPath(word);
  if (IsExistingDirectory(path)) ThrowInvalidPath(word);
  return path;
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::Restore>::Parse() const {
  const std::uint64_t objectId = ParseObjectId(argv[0]);
  quon::types::string16_t path;
  if (argc >= 2) {
    // Compared in full: a shortened "--f" is an unknown argument here.
    if (std::string(argv[1]) != "--file") ThrowUnknownArgument(argv[1]);
    path = RestorePath(argc == 3 ? argv[2] : "");
  }
  return remote_actions::MakeRestoreAction(GetServiceLocator(), objectId, std::move(path));
}

}  // namespace vesk::control
