// Reading a package manifest into a PatchManifest, and the package's product version.
#include "supervisor/patch_manifest.h"

#include <time.h>

#include <array>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "quon/datetime/time_error.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "vesk_common/settings/supported_languages.h"

namespace vesk::supervisor {

namespace {

using boost::property_tree::ptree;
using boost::property_tree::ptree_bad_data;

// The languages the product supports, in ascending order.

[[noreturn]] void ThrowBadData(const std::string& value) {
  throw ptree_bad_data("conversion of data failed", value);
}

// `count` white-space-separated words; fewer, or anything but white space after them, is a conversion
// error as the tree's own value translation reports it.
std::vector<std::string> Words(const std::string& value, std::size_t count) {
  std::istringstream stream(value);
  std::vector<std::string> words(count);
  for (std::string& word : words)
    if (!(stream >> word)) ThrowBadData(value);
  stream >> std::ws;
  if (!stream.eof()) ThrowBadData(value);
  return words;
}

datetime_t ParseReleaseTime(const std::string& value) {
  const std::vector<std::string> words = Words(value, 2);
  const std::string text = words[0] + ' ' + words[1];
  struct tm parsed {};
  const char* end = strptime(text.c_str(), "%Y/%b/%d %H:%M:%S", &parsed);
  if (end == nullptr || *end != '\0') ThrowBadData(value);
  parsed.tm_isdst = -1;
  struct tm normalised = parsed;
  const std::time_t seconds = mktime(&normalised);
  if (seconds == -1)
    quon::datetime::ThrowTimeError(
        __LINE__, quon::errInvalidArgument,
        quon::datetime::CalendarText(u"Cannot convert time to calendar representation ", parsed));
  return datetime_t{std::int64_t{seconds} * quon::datetime::kTicksPerSecond +
                    quon::datetime::kPosixEpochTicks};
}

vesk::types::PatchImportance::Type ParseImportance(const std::string& value) {
  const std::string word = Words(value, 1).front();
  if (word == "Normal") return vesk::types::PatchImportance::Normal;
  if (word == "Critical") return vesk::types::PatchImportance::Critical;
  ThrowBadData(value);
}

// Only the exact names count; anything else leaves the flag as it was.
void ReadFlag(const ptree& tree, const char* key, std::int32_t& flag) {
  const std::string value = tree.get<std::string>(key, std::string());
  if (value == "Yes") flag = 1;
  if (value == "No") flag = 0;
}

void SplitProductVersion(PatchManifest& manifest) {
  const std::string& version = manifest.ProductVersion;
  const std::size_t dot = version.rfind('.');
  manifest.ProductVersionPrefix = version.substr(0, dot);
  manifest.ProductVersionSuffix = dot == std::string::npos ? std::string() : version.substr(dot + 1);
}

void ReadLocale(const ptree& section, PatchLocaleEntry& entry) {
  entry.LocaleId = section.get<std::uint32_t>("LocaleId");
  entry.ProductName = section.get<std::string>("ProductName");
  entry.PatchName = section.get<std::string>("PatchName");
  entry.InfoText = UnescapeNewlines(section.get<std::string>("InfoText"));
  entry.InfoURL = section.get<std::string>("InfoURL");
  if (auto url = section.get_optional<std::string>("PluginDownloadURL")) entry.PluginDownloadURL = *url;
}

void ReadDescription(std::istream& input, PatchManifest& manifest) {
  ptree tree;
  boost::property_tree::read_ini(input, tree);
  manifest.PatchId = quon::guid_t(Words(tree.get<std::string>("PatchId"), 1).front());
  manifest.ReleaseTime = ParseReleaseTime(tree.get<std::string>("ReleaseTime"));
  manifest.Importance = ParseImportance(tree.get<std::string>("Importance"));
  manifest.ProductVersion = tree.get<std::string>("ProductVersion");
  if (auto policy = tree.get_optional<std::string>("PolicyVersion")) manifest.PolicyVersion = *policy;
  manifest.PluginVersion = tree.get<std::string>("PluginVersion");
  ReadFlag(tree, "ApprovalRequired", manifest.ApprovalRequired);
  ReadFlag(tree, "EulaIncludesPrivacyPolicy", manifest.EulaIncludesPrivacyPolicy);
  manifest.PackageName = tree.get<std::string>("PackageName", "velt");
  manifest.GuiPackageName = tree.get<std::string>("GuiPackageName", "velt-gui");
  SplitProductVersion(manifest);
  for (const std::string& language : settings::SupportedLanguageCodes()) {
    if (auto section = tree.get_child_optional(language)) ReadLocale(*section, manifest.Locales[language]);
  }
}

}  // namespace

result_t ReadPatchDescription(std::istream& input, PatchManifest& manifest) {
  try {
    ReadDescription(input, manifest);
    return quon::sOk;
  } catch (const boost::property_tree::ptree_error&) {
    return quon::errMetaInformationNotFound;
  } catch (...) {
    return quon::errUnspecified;
  }
}

Version ParseVersionNumbers(std::string_view text) {
  std::array<std::int32_t, 4> numbers{};
  std::size_t index = 0;
  while (index < numbers.size()) {
    const std::size_t dot = text.find('.');
    numbers[index++] = std::stoi(std::string(text.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return Version{numbers[0], numbers[1], numbers[2], numbers[3]};
}

void Launcher::ReadPatchManifest(const PatchPaths& paths, PatchManifest& manifest) const {
  const Path file = paths.ManifestFile();
  std::ifstream stream(file.string());
  if (!stream) VELT_LAUNCHER_THROW(std::logic_error(Format("Manifest %1% not found", file)));
  const result_t result = ReadPatchDescription(stream, manifest);
  if (quon::Failed(result)) {
    quon::CheckResultFailedException error(__FILE__, __LINE__, result);
    const std::string text = "Can't read manifest " + file.string();
    quon::detail::AppendExceptionText(error, text.data(), text.size());
    throw error;
  }
}

// A language without a section throws std::out_of_range.
std::string Launcher::GetPatchProductName(const PatchPaths& paths, const std::string& language) const {
  PatchManifest manifest;
  ReadPatchManifest(paths, manifest);
  return manifest.Locales.at(language).ProductName;
}

Version Launcher::GetPatchVersion(const PatchPaths& paths) const {
  static const std::regex kVersionPattern(R"((\d+)\.(\d+)\.(\d+)\.(\d+))", std::regex::ECMAScript);
  boost::property_tree::ptree tree;
  ReadIni(paths.ManifestFile(), tree);
  const std::string value = tree.get<std::string>("ProductVersion");
  if (std::regex_match(value, kVersionPattern)) {
    // Digits only by now; a part too large for a number is as wrong a format as a letter.
    try {
      return ParseVersionNumbers(value);
    } catch (const std::out_of_range&) {
    }
  }
  VELT_LAUNCHER_THROW(std::runtime_error(Format("Wrong version format '%1%'", value)));
}

}  // namespace vesk::supervisor
