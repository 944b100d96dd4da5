// Reading the stand-in service's scenario file.
#include "platform/service/scenario.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <typeinfo>

#include "quon/encoding/conversions.h"

#include "platform/service/operation_table.h"

namespace service {
namespace {

// Being noreturn, it lets ParseNamed and Text16 end in a call to it without returning a value.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScenarioError("scenario line " + std::to_string(line) + ": " + what);
}

// Takes decimal digits up to and including `limit`; an empty word, trailing characters or a value
// too large throws with the line number.
std::uint64_t ParseUnsigned(int line, const std::string& text, std::uint64_t limit) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  // The minus sign is looked for by hand because strtoull accepts it and wraps: "-1" would become
  // 18446744073709551615 and pass where the limit is UINT64_MAX.
  if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || value > limit)
    Fail(line, "bad number '" + text + "'");
  return value;
}

// Hexadecimal with 0x, or decimal.
std::uint64_t ParseNumber(int line, const std::string& text, std::uint64_t limit) {
  // A bare "0x" is too short to count as hexadecimal and goes to the decimal parser, which refuses
  // it at the 'x'.
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
    return ParseUnsigned(line, text, limit);
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str() + 2, &end, 16);
  if (*end != '\0' || errno == ERANGE || value > limit) Fail(line, "bad number '" + text + "'");
  return value;
}

// Two digits make one byte, first digit high: "0aFF" gives 10 and 255. Empty text is accepted and
// gives no bytes.
std::vector<std::uint8_t> ParseHex(int line, const std::string& text) {
  if (text.size() % 2 != 0) Fail(line, "odd number of hex digits in '" + text + "'");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::string pair = text.substr(i, 2);
    // Both characters are checked first because stoul is lenient: it would read "5g" as 5 and
    // accept a sign or a space in front. The cast to unsigned char keeps isxdigit defined for
    // bytes above 127.
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1])))
      Fail(line, "bad hex digits '" + pair + "'");
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  }
  return bytes;
}

// A value of a name table, by name or by number.
template <std::size_t N>
std::uint32_t ParseNamed(int line, const char* what, const std::string& text,
                         const vesk::types::EnumNameRow (&names)[N]) {
  // Names are compared exactly, case included, and tried before digits. A number need not be in
  // the table, so a scenario can also use values that have no name there.
  for (const auto& row : names)
    if (text == row.name) return static_cast<std::uint32_t>(row.value);
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return static_cast<std::uint32_t>(ParseUnsigned(line, text, UINT32_MAX));
  Fail(line, std::string("unknown ") + what + " '" + text + "'");
}

// The largest value, 4294967295 ms, is a little under 50 days.
std::uint32_t ParseMilliseconds(int line, const std::string& text) {
  return static_cast<std::uint32_t>(ParseUnsigned(line, text, UINT32_MAX));
}

// Hexadecimal codes are bit patterns ("0x80000046"); decimal ones are signed values.
result_t ParseCode(int line, const std::string& text) {
  char* end = nullptr;
  errno = 0;
  // The prefix decides the range. "0x80000046" is taken as 32 bits, while the same value in
  // decimal, 2147483718, is refused for being above INT32_MAX; a decimal code with the top bit set
  // has to be written as a negative number.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) {
    const unsigned long long value = std::strtoull(text.c_str() + 2, &end, 16);
    if (*end != '\0' || errno == ERANGE || value > UINT32_MAX) Fail(line, "bad result code '" + text + "'");
    // Going through uint32_t first keeps exactly the 32 bits that were written.
    return static_cast<result_t>(static_cast<std::uint32_t>(value));
  }
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
    Fail(line, "bad result code '" + text + "'");
  return static_cast<result_t>(value);
}

// Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". An empty value is
// allowed and left to the caller to judge; an empty key is not. On false the outputs are
// untouched.
bool SplitPair(const std::string& word, std::string& key, std::string& value) {
  const auto equals = word.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  key = word.substr(0, equals);
  value = word.substr(equals + 1);
  return true;
}

// Attributes may come in any order, and a repeated one replaces the earlier value. An unknown key
// is an error, so a misspelt attribute cannot pass unnoticed.
ScenarioTask ParseTask(int line, const std::string& name, const std::vector<std::string>& attributes) {
  if (name.empty()) Fail(line, "task without a name");
  ScenarioTask task;
  task.name = name;
  for (const std::string& word : attributes) {
    std::string key, value;
    if (!SplitPair(word, key, value)) Fail(line, "expected key=value, got '" + word + "'");
    if (key == "type") {
      task.type = value;
    } else if (key == "id") {
      task.id = ParseUnsigned(line, value, UINT64_MAX);
    } else if (key == "state") {
      // An unknown name comes back as nullopt, which would look the same as a task given no state,
      // so it is refused at once.
      task.state = TaskStateFromName(value);
      if (!task.state) Fail(line, "unknown task state '" + value + "'");
    } else if (key == "run-time") {
      task.runTimeMs = ParseMilliseconds(line, value);
    } else if (key == "settings-type") {
      // Unlike the id, the settings type may also be written in hexadecimal.
      task.settingsTypeId = static_cast<std::uint32_t>(ParseNumber(line, value, UINT32_MAX));
    } else if (key == "settings") {
      task.settings = ParseHex(line, value);
    } else if (key == "schedule") {
      task.schedule = ParseHex(line, value);
    } else {
      Fail(line, "unknown task attribute '" + key + "'");
    }
  }
  // Checked after the loop because the type may be the last attribute; "type=" with nothing after
  // it fails here too.
  if (task.type.empty()) Fail(line, "task " + name + " without a type");
  return task;
}

// Turns the converter's bad_cast into a ScenarioError, so that bad text is reported with its line
// like other mistakes in the scenario.
quon::types::string16_t Text16(int line, const std::string& text) {
  try {
    return quon::ConvertUtf8ToUtf16(text);
  } catch (const std::bad_cast&) {
    Fail(line, "'" + text + "' is not text of the locale");
  }
}

// Picks the variant's type from the look of the text: "4294967295" becomes a UInt32, "4294967296"
// a UInt64 and "12a" or an empty value a String16. A field that must be text therefore cannot be
// given as digits alone.
quon::Variant FieldValue(int line, const std::string& text) {
  namespace kind = quon::variant_kind;
  // Nineteen digits are at most 9999999999999999999, which fits 64 bits, so stoull below cannot
  // overflow. A longer run of digits is kept as text.
  const bool decimal = !text.empty() && text.size() <= 19 &&
                       std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!decimal) return quon::Variant::Make<kind::String16>(Text16(line, text));
  const std::uint64_t number = std::stoull(text);
  if (number <= UINT32_MAX) return quon::Variant::Make<kind::UInt32>(static_cast<std::uint32_t>(number));
  return quon::Variant::Make<kind::UInt64>(number);
}

// The fixed keys are tried first; another key has to be an additional field's name or number.
// Repeating a fixed key overwrites it, while repeating a field adds a second entry, in the order
// written.
void ParseEventAttribute(int line, const std::string& key, const std::string& value, ScenarioEvent& stored) {
  vesk::Event& event = stored.event;
  namespace types = vesk::types;
  if (key == "id") {
    event.EventId = static_cast<std::int64_t>(ParseUnsigned(line, value, INT64_MAX));
    // The flag records that the scenario gave the id, which the value alone cannot show, since 0
    // is accepted as well.
    stored.hasId = true;
  } else if (key == "date") {
    event.Date = static_cast<std::int64_t>(ParseUnsigned(line, value, INT64_MAX));
    stored.hasDate = true;
  } else if (key == "danger") {
    event.DangerLevel = static_cast<types::DangerLevel::Type>(
        ParseNamed(line, "danger level", value, types::DangerLevel::Names));
  } else if (key == "initiator") {
    event.Initiator =
        static_cast<types::Initiator::Type>(ParseNamed(line, "initiator", value, types::Initiator::Names));
  } else if (key == "user") {
    // The user is created by whichever of the two user keys comes first. Without the test, the
    // second key would replace the user and lose what the first one set.
    if (!event.User) event.User.emplace();
    event.User->UserId = static_cast<std::uint32_t>(ParseUnsigned(line, value, UINT32_MAX));
  } else if (key == "user-name") {
    if (!event.User) event.User.emplace();
    event.User->UserName = Text16(line, value);
  } else {
    const auto name = static_cast<types::AdditionalName::Type>(
        ParseNamed(line, "event field", key, types::AdditionalName::Names));
    event.AdditionalData.push_back(vesk::EventDataEntry{name, FieldValue(line, value)});
  }
}

ScenarioEvent ParseEvent(int line, const std::string& type, const std::vector<std::string>& attributes) {
  ScenarioEvent stored;
  stored.event.EventType = static_cast<vesk::types::EventName::Type>(
      ParseNamed(line, "event type", type, vesk::types::EventName::Names));
  // Defaults go in before the attributes are read, so that "danger" and "initiator" can override
  // them.
  stored.event.DangerLevel = vesk::types::DangerLevel::Informational;
  stored.event.Initiator = vesk::types::Initiator::Product;
  for (const std::string& word : attributes) {
    std::string key, value;
    if (!SplitPair(word, key, value)) Fail(line, "expected key=value, got '" + word + "'");
    ParseEventAttribute(line, key, value, stored);
  }
  return stored;
}

// A container without "detected=" finds nothing, as its count starts at 0.
ScenarioContainer ParseContainer(int line, const std::string& name, const std::vector<std::string>& rest) {
  ScenarioContainer container{name, 0};
  for (const std::string& word : rest) {
    if (word.rfind("detected=", 0) != 0) Fail(line, "unexpected '" + word + "'");
    // Nine is the length of "detected=". The count may be hexadecimal: "detected=0x10" is 16.
    container.detected = static_cast<std::uint32_t>(ParseNumber(line, word.substr(9), UINT32_MAX));
  }
  return container;
}

ScenarioDocument ParseDocument(int line, const std::string& name,
                               const std::vector<std::string>& attributes) {
  ScenarioDocument document;
  // The first slash divides the name, so "a/b/c" is the key "b/c" in section "a". Both parts must
  // be non-empty.
  const auto slash = name.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
    Fail(line, "a document is named SECTION/KEY, got '" + name + "'");
  document.section = name.substr(0, slash);
  document.key = name.substr(slash + 1);
  std::string key, value;
  // The size is tested first because attributes[0] exists only if there is one. "hex=" is accepted
  // and stores an empty document.
  if (attributes.size() != 1 || !SplitPair(attributes[0], key, value) || key != "hex")
    Fail(line, "a document takes one hex=BYTES");
  document.value = ParseHex(line, value);
  return document;
}

bool ParseYesNo(int line, const std::string& key, const std::string& value) {
  if (value != "yes" && value != "no") Fail(line, key + " takes yes or no");
  return value == "yes";
}

// The id is the statement's own value, in decimal; the rest are attributes in any order, of which
// only the file name is required. Those left out keep the defaults of ScenarioBackup.
ScenarioBackup ParseBackup(int line, const std::string& id, const std::vector<std::string>& attributes) {
  namespace types = vesk::types;
  ScenarioBackup backup;
  backup.objectId = ParseUnsigned(line, id, UINT64_MAX);
  for (const std::string& word : attributes) {
    std::string key, value;
    if (!SplitPair(word, key, value)) Fail(line, "expected key=value, got '" + word + "'");
    if (key == "file")
      backup.fileName = value;
    else if (key == "danger")
      backup.dangerLevel =
          static_cast<std::int32_t>(ParseNamed(line, "danger level", value, types::DangerLevel::Names));
    else if (key == "detect-type")
      backup.detectType =
          static_cast<std::int32_t>(ParseNamed(line, "detect type", value, types::DetectType::Names));
    else if (key == "detect-name")
      backup.detectName = value;
    else if (key == "compound")
      backup.compoundObject = ParseYesNo(line, key, value);
    else if (key == "added")
      backup.addedSeconds = static_cast<std::int64_t>(ParseUnsigned(line, value, INT32_MAX));
    else if (key == "content")
      backup.content = ParseHex(line, value);
    else
      Fail(line, "unknown backup attribute '" + key + "'");
  }
  if (backup.fileName.empty()) Fail(line, "backup " + id + " without a file");
  return backup;
}

// The key is OPERATION or OPERATION@TASK. Without '@' the substr takes the whole key and the task
// stays empty, which Scenario::Injected reads as applying whatever the task.
InjectedResult ParseInjection(int line, const std::string& key, const std::string& value) {
  InjectedResult injected;
  const auto at = key.find('@');
  injected.operation = key.substr(0, at);
  if (at != std::string::npos) {
    injected.task = key.substr(at + 1);
    // Refused because an empty task would silently widen the injection to the operation as a
    // whole.
    if (injected.task.empty()) Fail(line, "empty task after '@'");
  }
  // Checking the name while loading turns a misspelt operation into an error instead of an
  // injection that never takes effect.
  if (!IsServiceOperation(injected.operation)) Fail(line, "unknown operation '" + injected.operation + "'");
  injected.code = ParseCode(line, value);
  return injected;
}

// The first word decides the statement and the others are its attributes. `words` must not be
// empty, which ParseScenario ensures by skipping blank lines.
void ParseStatement(int line, const std::vector<std::string>& words, Scenario& scenario) {
  std::string key, value;
  if (!SplitPair(words[0], key, value)) Fail(line, "expected key=value, got '" + words[0] + "'");
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  // These three parsers get the statement first and return true when they have taken it, so a key
  // they claim never reaches the branches below.
  if (ParseInfoStatement(line, key, value, rest, scenario.info)) return;
  if (ParsePatchStatement(line, key, value, rest, scenario.patches)) return;
  if (ParseCategoryStatement(line, key, value, rest, scenario.categories)) return;
  if (key == "task") {
    scenario.tasks.push_back(ParseTask(line, value, rest));
    return;
  }
  if (key == "event") {
    scenario.events.push_back(ParseEvent(line, value, rest));
    return;
  }
  if (key == "document") {
    scenario.documents.push_back(ParseDocument(line, value, rest));
    return;
  }
  if (key == "container") {
    scenario.containers.push_back(ParseContainer(line, value, rest));
    return;
  }
  if (key == "backup") {
    scenario.backups.push_back(ParseBackup(line, value, rest));
    return;
  }
  // From here on a statement is a single word. Statements that take attributes must be handled
  // above this line, or their attributes would be refused.
  if (!rest.empty()) Fail(line, "unexpected '" + rest[0] + "'");
  if (key == "predefined-tasks") {
    if (value != "yes" && value != "no") Fail(line, "predefined-tasks takes yes or no");
    scenario.predefinedTasks = value == "yes";
  } else if (key == "policy") {
    if (value != "yes" && value != "no") Fail(line, "policy takes yes or no");
    scenario.underPolicy = value == "yes";
  } else if (key == "run-time") {
    scenario.runTimeMs = ParseMilliseconds(line, value);
  } else if (key == "progress-step") {
    scenario.progressStepMs = ParseMilliseconds(line, value);
    if (scenario.progressStepMs == 0) Fail(line, "progress-step must be positive");
  } else if (key == "flood-events") {
    scenario.floodEvents = static_cast<std::uint32_t>(ParseUnsigned(line, value, UINT32_MAX));
  } else if (key == "protection") {
    if (value != "on" && value != "off") Fail(line, "protection takes on or off");
    // The stored flag is the reverse of the statement: "protection=off" sets it to true.
    scenario.protectionDisabled = value == "off";
  } else if (key == "file-scan-limit") {
    scenario.fileScanLimit = static_cast<std::uint32_t>(ParseNumber(line, value, UINT32_MAX));
  } else if (key == "scan-time") {
    // The dot marks an injected result. This test comes last of the known keys, so a new statement
    // with a dot in its name needs its branch above it.
    scenario.scanTimeMs = ParseMilliseconds(line, value);
  } else if (key.find('.') != std::string::npos) {
    scenario.results.push_back(ParseInjection(line, key, value));
  } else {
    Fail(line, "unknown statement '" + key + "'");
  }
}

}  // namespace

// The first match in scenario order wins. If a line for an operation without a task comes before
// one for the same operation with a task, the later one is never reached, so specific lines belong
// first. `taskNames` holds the names a task may be matched by; with none, only injections without
// a task apply. Nullopt means that nothing is injected.
std::optional<result_t> Scenario::Injected(const std::string& operation,
                                           const std::vector<std::string>& taskNames) const {
  for (const InjectedResult& injected : results) {
    if (injected.operation != operation) continue;
    if (injected.task.empty() ||
        std::find(taskNames.begin(), taskNames.end(), injected.task) != taskNames.end())
      return injected.code;
  }
  return std::nullopt;
}

// The first bad line throws, so a caller gets a complete scenario or none. Skipped lines are
// counted as well, which keeps the numbers in messages equal to those in the file.
Scenario ParseScenario(std::istream& input) {
  Scenario scenario;
  std::string text;
  for (int line = 1; std::getline(input, text); ++line) {
    std::istringstream words(text);
    // Words are split at white space and there is no quoting, so a value cannot contain a space.
    const std::vector<std::string> split{std::istream_iterator<std::string>(words),
                                         std::istream_iterator<std::string>()};
    // Only a '#' that starts the first word makes a comment; later in a line it is part of a word.
    // The emptiness test must come first, as it guards split[0].
    if (split.empty() || split[0][0] == '#') continue;
    ParseStatement(line, split, scenario);
  }
  return scenario;
}

// A file that cannot be opened throws the same ScenarioError as a bad line, so one handler covers
// both.
Scenario LoadScenario(const std::string& path) {
  std::ifstream input(path);
  if (!input) throw ScenarioError("cannot open scenario " + path);
  return ParseScenario(input);
}

// Matches the exact name only; unlike ParseNamed it does not accept a number.
std::optional<vesk::types::TaskState::Type> TaskStateFromName(const std::string& name) {
  for (const auto& row : vesk::types::TaskState::Names)
    if (name == row.name) return static_cast<vesk::types::TaskState::Type>(row.value);
  return std::nullopt;
}

// The result is never null, so it can go straight into a message; a value outside the table reads
// "Unknown". The caller does not own the text.
const char* TaskStateName(vesk::types::TaskState::Type state) {
  for (const auto& row : vesk::types::TaskState::Names)
    if (static_cast<std::int32_t>(state) == row.value) return row.name;
  return "Unknown";
}

}  // namespace service
