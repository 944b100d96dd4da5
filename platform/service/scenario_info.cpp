// Parsing of the scenario's information statements.
#include "platform/service/scenario_info.h"

#include <cerrno>
#include <cstdlib>

#include "platform/service/scenario.h"

namespace service {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScenarioError("scenario line " + std::to_string(line) + ": " + what);
}

// Accepts `low` to `high`, both included, in the radix the prefix gives (0x1F is 31). The callers
// pass limits that fit their fields, which keeps their casts lossless.
std::int64_t Number(int line, const std::string& text, std::int64_t low, std::int64_t high) {
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(text.c_str(), &end, 0);
  // An empty text would otherwise read as 0. errno catches values beyond long long, for which
  // strtoll returns the nearest limit.
  if (text.empty() || *end != '\0' || errno != 0 || number < low || number > high)
    Fail(line, "bad number '" + text + "'");
  return number;
}

bool YesNo(int line, const std::string& key, const std::string& value) {
  if (value != "yes" && value != "no") Fail(line, key + " takes yes or no");
  return value == "yes";
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // `<=` lets a trailing comma yield a last empty part: "a," gives "a" and "", and "a,,b" gives
  // three parts. An empty text gives no parts at all rather than one empty one.
  while (start <= text.size() && !text.empty()) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Attributes may come in any order, and a repeated one replaces the earlier value. None is
// required: without hash= the hash stays empty.
ScenarioApplication ParseApplication(int line, const std::string& path,
                                     const std::vector<std::string>& rest) {
  if (path.empty()) Fail(line, "application without a path");
  ScenarioApplication application;
  application.path = path;
  for (const std::string& word : rest) {
    // Splits at the first '=', so a value may itself contain that sign.
    const auto equals = word.find('=');
    if (equals == std::string::npos) Fail(line, "expected key=value, got '" + word + "'");
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "hash")
      application.hash = value;
    else if (key == "format")
      application.format = static_cast<std::uint32_t>(Number(line, value, 0, UINT32_MAX));
    else if (key == "categories")
      application.categories = SplitCommas(value);
    else
      Fail(line, "unknown application attribute '" + key + "'");
  }
  return application;
}

}  // namespace

// Application lines add up in file order, while a repeated single-value statement overwrites the
// earlier one.
bool ParseInfoStatement(int line, const std::string& key, const std::string& value,
                        const std::vector<std::string>& rest, ScenarioInfo& info) {
  if (key == "application") {
    info.applications.push_back(ParseApplication(line, value, rest));
    return true;
  }
  // Decided before the rest of the line is looked at, so that a foreign key returns false instead
  // of failing on its extra words. A new single-value key must be added here as well as below, or
  // its assignment is never reached.
  const bool known = key == "inventory-time" || key == "bases-loaded" || key == "last-full-scan" ||
                     key == "update-state" || key == "update-version" || key == "reboot-required" ||
                     key == "unstable";
  if (!known) return false;
  // These statements take one word only, so an update-version containing a blank is refused.
  if (!rest.empty()) Fail(line, "unexpected '" + rest[0] + "'");
  // Assigning fills the optional, so an explicit 0 remains distinct from a time that was not
  // given. The largest value accepted is 2147483647.
  if (key == "inventory-time") info.inventoryTime = Number(line, value, 0, INT32_MAX);
  if (key == "bases-loaded") info.basesLoaded = YesNo(line, key, value);
  if (key == "last-full-scan") info.lastFullScan = Number(line, value, 0, INT32_MAX);
  if (key == "update-state") info.updateState = static_cast<std::uint32_t>(Number(line, value, 0, 6));
  if (key == "update-version") info.updateVersion = value;
  if (key == "reboot-required") info.rebootRequired = YesNo(line, key, value);
  if (key == "unstable") info.unstable = YesNo(line, key, value);
  return true;
}

}  // namespace service
