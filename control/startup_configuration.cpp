// Reading the product ini files into the start-up records, and the per-user trace directory rule.
#include "control/startup_configuration.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include <boost/property_tree/ini_parser.hpp>

#include "localization/localization.h"
#include "quon/encoding/conversions.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"

namespace vesk::control {

namespace {

using boost::property_tree::ptree;

// Fills the start-up records from ini files and settles the directory for traces. The Read helpers
// look a key up with Value, parse its text and assign the field only when parsing succeeds, so a
// missing or malformed entry leaves the default in place. LoadProductConfiguration parses the
// files, passes the product tree to ReadProductIni and swallows whatever is thrown on the way.
// ApplyUserLogDirectory then runs in every case, since it depends on the user and not on the
// files.
std::optional<std::string> Value(const ptree& tree, const std::string& key) {
  const auto value = tree.get_optional<std::string>(key);
  if (!value) return std::nullopt;
  return *value;
}

// Stream extraction with white space around the number; anything else, or overflow, gives nothing.
template <class Number>
std::optional<Number> ParseDecimal(const std::string& text) {
  // A minus sign would wrap into a huge unsigned value, which is outside the type's range.
  if constexpr (std::is_unsigned_v<Number>) {
    // Skips the same leading white space as the stream would, so " -5" is caught as well as "-5".
    const auto first = text.find_first_not_of(" \t\n\v\f\r");
    if (first != std::string::npos && text[first] == '-') return std::nullopt;
  }
  std::istringstream stream(text);
  Number number{};
  stream >> number;
  // Covers text without a number and overflow: "4294967296" does not fit 32 unsigned bits.
  if (stream.fail()) return std::nullopt;
  stream >> std::ws;
  // Only eof is tested, because ws may set the fail bit when the number already ended the text.
  // "12 " passes, while "12abc" stops at the "a" and is refused.
  if (!stream.eof()) return std::nullopt;
  return number;
}

// strtol in base 16: trailing characters are ignored, a value outside 32 signed bits is not taken.
std::optional<std::int32_t> ParseHex(const std::string& text) {
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good value.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 16);
  // An end pointer that has not moved means no digit was found.
  if (end == text.c_str() || errno == ERANGE) return std::nullopt;
  // Needed where long has 64 bits: "0x100" gives 256, but "80000000" is 2147483648, one above the
  // maximum.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string WithoutQuotes(const std::string& text) {
  // A single quote character is both front and back, so the size check leaves it as it is; two
  // quotes become an empty text.
  if (text.size() > 1 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::optional<quon::guid_t> ParseGuid(const std::string& text) {
  // A GUID has 32 digits and 4 hyphens, 36 characters in all, or 38 with braces. The braces are
  // cut off before parsing.
  const bool braced = text.size() == 38 && text.front() == '{' && text.back() == '}';
  if (text.size() != 36 && !braced) return std::nullopt;
  try {
    return quon::guid_t(braced ? std::string_view(text).substr(1, 36) : std::string_view(text));
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// The word must be given in lower case, because only the text is lowered.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
  std::size_t index = 0;
  for (; word[index] != '\0'; ++index) {
    if (index >= text.size()) return false;
    // tolower is undefined for negative values, which a plain char above 127 may have.
    if (std::tolower(static_cast<unsigned char>(text[index])) != word[index]) return false;
  }
  // The word is used up here, so "yess" fails with index 3 against size 4; "ye" already failed in
  // the loop.
  return index == text.size();
}

// Number sets the accepted range, separately from the type of the field that receives the value.
template <class Number, class Field>
void ReadDecimal(const ptree& tree, const char* key, Field& field) {
  if (const auto text = Value(tree, key))
    if (const auto number = ParseDecimal<Number>(*text)) field = *number;
}

void ReadHex(const ptree& tree, const char* key, std::int32_t& field) {
  if (const auto text = Value(tree, key))
    if (const auto number = ParseHex(*text)) field = *number;
}

void ReadText(const ptree& tree, const char* key, quon::types::string8_t& field) {
  if (const auto text = Value(tree, key)) field = quon::types::string8_t(WithoutQuotes(*text));
}

void ReadBool(const ptree& tree, const char* key, bool& field) {
  if (const auto flag = IniValueToBool(tree, key)) field = *flag;
}

void ReadGuid(const ptree& tree, const char* key, quon::guid_t& field) {
  if (const auto text = Value(tree, key))
    if (const auto guid = ParseGuid(*text)) field = *guid;
}

void DeriveLanguage(ProductEnvironment& environment) {
  std::string language;
  std::string languageAndTerritory;
  // An unparsable locale leaves the language empty, which is not supported and becomes "en".
  (void)vesk::tools::ParseLocale(environment.Locale.c_str(), language, languageAndTerritory);
  environment.Language = quon::types::string8_t(vesk::tools::ConvertToSupportedLang(language));
}

// The multibyte form of a UTF-16 path in the current C locale; unrepresentable text is a bad cast.
std::string ToLocalePath(const quon::types::string16_t& path) {
  std::string converted;
  const result_t result = quon::ConvertUtf16RangeToUtf8(path.data(), path.data() + path.size(), converted, 0);
  // Lack of memory is kept apart from bad_cast, which ApplyUserLogDirectory catches as a sign of
  // an unusable path.
  if (result == quon::errOutOfMemory) throw std::bad_alloc();
  if (QUON_FAILED(result)) throw std::bad_cast();
  return converted;
}

}  // namespace

// Gives nothing for a missing, empty or unknown value such as "on" or "2", so the caller can tell
// that from a plain "no". Case is ignored and surrounding blanks are not removed.
std::optional<bool> IniValueToBool(const ptree& tree, const std::string& key) {
  const auto text = Value(tree, key);
  if (!text || text->empty()) return std::nullopt;
  if (EqualsIgnoringCase(*text, "yes") || EqualsIgnoringCase(*text, "true") || *text == "1") return true;
  if (EqualsIgnoringCase(*text, "no") || EqualsIgnoringCase(*text, "false") || *text == "0") return false;
  return std::nullopt;
}

// A file that cannot be examined leaves the tree as it was. Errors from the path conversion or the
// ini parser go on to the caller.
void ReadIniIfExists(const std::string& path, ptree& tree) {
  struct stat status {};
  if (QUON_FAILED(quon::LStatLongPath(path.c_str(), status))) return;
  const std::string localPath = ToLocalePath(quon::ConvertUtf8ToUtf16(path));
  boost::property_tree::ini_parser::read_ini(localPath, tree);
}

// The part of a key before the dot is the ini section, the rest the name within it.
void ReadProductIni(const ptree& tree, ProductEnvironment& environment) {
  ReadDecimal<std::uint32_t>(tree, "General.ExecArgMax", environment.ExecArgMax);
  ReadDecimal<std::uint32_t>(tree, "General.ExecEnvMax", environment.ExecEnvMax);
  ReadText(tree, "General.PackageType", environment.PackageType);
  ReadBool(tree, "General.UseFanotify", environment.UseFanotify);
  ReadText(tree, "General.Locale", environment.Locale);
  // Must follow the reading of Locale. It runs even when that key is absent, so the language then
  // matches the default locale.
  DeriveLanguage(environment);
  ReadDecimal<std::int32_t>(tree, "Watchdog.PingInterval", environment.PingInterval);
  ReadGuid(tree, "General.PCID", environment.PCID);
  ReadGuid(tree, "General.MachineId", environment.MachineId);
  ReadDecimal<std::uint64_t>(tree, "General.ScanMemoryLimit", environment.ScanMemoryLimit);
  ReadBool(tree, "General.CoreDumps", environment.CoreDumps);
  ReadBool(tree, "General.StartupTraces", environment.StartupTraces);
  ReadHex(tree, "Network.WtpFwMark", environment.WtpFwMark);
  ReadHex(tree, "Network.NtpFwMark", environment.NtpFwMark);
  ReadHex(tree, "Network.BypassFwMark", environment.BypassFwMark);
  ReadHex(tree, "Network.BypassNflogMark", environment.BypassNflogMark);
  ReadDecimal<std::uint32_t>(tree, "Network.ProxyRouteTable", environment.ProxyRouteTable);
}

void ApplyUserLogDirectory(ServiceSettings& settings, uid_t userId) {
  // Root keeps the configured directory if it is writable. Everyone else, and root without write
  // access, gets the base path with the user id appended, such as 1000.
  if (userId == 0) {
    try {
      if (access(ToLocalePath(settings.LogDirectory).c_str(), W_OK) == 0) return;
    } catch (const std::bad_cast&) {
      // A directory the locale cannot name is not usable either.
    }
  }
  quon::types::string16_t directory(kUserLogDirectoryBase);
  directory += quon::ConvertUtf8ToUtf16(std::to_string(userId));
  settings.LogDirectory = std::move(directory);
}

void LoadProductConfiguration(ServiceSettings& settings, ProductEnvironment* environment,
                              const ConfigurationSources& sources) {
  try {
    ptree productIni;
    ptree agreements;
    ReadIniIfExists(sources.productIni, productIni);
    ReadIniIfExists(sources.agreementsIni, agreements);
    // Both files are parsed before this point, so a syntax error in either leaves the environment
    // untouched. The environment may be null when only the settings are wanted.
    if (!productIni.empty() && environment) ReadProductIni(productIni, *environment);
  } catch (...) {
    // Configuration files are optional: whatever they hold that cannot be used, the defaults stay.
  }
  // Outside the try block, so the directory is settled even when the files could not be used.
  ApplyUserLogDirectory(settings, sources.userId);
}

void LoadProductConfiguration(ServiceSettings& settings, ProductEnvironment* environment) {
  ConfigurationSources sources;
  // The real user id, the same identity that access() checks against.
  sources.userId = getuid();
  LoadProductConfiguration(settings, environment, sources);
}

}  // namespace vesk::control
