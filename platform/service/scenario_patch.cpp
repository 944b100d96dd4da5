// Parsing of the scenario's patch statements.
#include "platform/service/scenario_patch.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/service/scenario.h"

namespace service {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScenarioError("scenario line " + std::to_string(line) + ": " + what);
}

// The words joined by one blank, with each "\n" made a line break.
std::string Text(const std::string& first, const std::vector<std::string>& rest) {
  std::string joined = first;
  for (const std::string& word : rest) joined += " " + word;
  std::string text;
  for (std::size_t at = 0; at < joined.size(); ++at) {
    // The scenario holds two characters here, a backslash and an 'n'; the extra step below skips
    // the second. At the end of the text compare sees just what is left, so a lone final backslash
    // is copied unchanged. The blank from joining stays: "one\n two" puts a blank at the start of
    // the second line.
    if (joined.compare(at, 2, "\\n") == 0) {
      text += '\n';
      ++at;
    } else {
      text += joined[at];
    }
  }
  return text;
}

quon::guid_t Guid(int line, const std::string& text) {
  try {
    return quon::guid_t(text);
  } catch (const std::runtime_error&) {
    Fail(line, "bad agreement id '" + text + "'");
  }
}

// The value of the one attribute `name` that `rest` must consist of.
std::string Attribute(int line, const std::vector<std::string>& rest, const std::string& name) {
  // The count is tested first, so rest[0] exists when it is compared. Including the '=' in the
  // comparison keeps "filename=x" from passing as "file". An empty value is accepted.
  if (rest.size() != 1 || rest[0].compare(0, name.size() + 1, name + "=") != 0)
    Fail(line, "expected " + name + "=...");
  return rest[0].substr(name.size() + 1);
}

PatchOutcome Outcome(int line, const std::string& text) {
  if (text == "reboot") return PatchOutcome::Reboot;
  if (text == "restart") return PatchOutcome::Restart;
  if (text == "error") return PatchOutcome::Error;
  Fail(line, "outcome takes reboot, restart or error");
}

ScenarioPatch ParsePatch(int line, const std::string& name, const std::vector<std::string>& rest) {
  if (name.empty()) Fail(line, "patch without a name");
  ScenarioPatch patch;
  patch.name = name;
  // Attributes may come in any order; those not given keep the defaults of ScenarioPatch, and a
  // repeated one overwrites.
  for (const std::string& word : rest) {
    const auto equals = word.find('=');
    if (equals == std::string::npos) Fail(line, "expected key=value, got '" + word + "'");
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "offer") {
      char* end = nullptr;
      errno = 0;
      const long offer = std::strtol(value.c_str(), &end, 0);
      // Negative states are allowed. Where long has 64 bits the INT32 limits do the work, and
      // where it has 32 bits errno reports the overflow, so the cast below never truncates.
      if (value.empty() || *end != '\0' || errno != 0 || offer < INT32_MIN || offer > INT32_MAX)
        Fail(line, "bad offer state '" + value + "'");
      patch.offerState = static_cast<std::int32_t>(offer);
    } else if (key == "version") {
      patch.version = value;
    } else if (key == "outcome") {
      patch.outcome = Outcome(line, value);
    } else {
      Fail(line, "unknown patch attribute '" + key + "'");
    }
  }
  return patch;
}

}  // namespace

// Depends on file order: a patch line opens a new entry, and each patch-* line after it changes
// the last entry until the next patch line.
bool ParsePatchStatement(int line, const std::string& key, const std::string& value,
                         const std::vector<std::string>& rest, std::vector<ScenarioPatch>& patches) {
  if (key == "patch") {
    patches.push_back(ParsePatch(line, value, rest));
    return true;
  }
  // From here on the whole "patch-" prefix belongs to this parser: a misspelt patch-foo throws
  // instead of returning false to the caller.
  if (key.compare(0, 6, "patch-") != 0) return false;
  // back() on an empty vector is undefined, so this check must stay ahead of it.
  if (patches.empty()) Fail(line, key + " before the first patch");
  ScenarioPatch& patch = patches.back();
  if (key == "patch-first-text") {
    patch.firstText = Text(value, rest);
  } else if (key == "patch-second-text") {
    patch.secondText = Text(value, rest);
  } else if (key == "patch-eula") {
    const std::string path = Attribute(line, rest, "file");
    // A repeated patch-eula replaces the id and path but carries over a text already given.
    patch.eula = ScenarioAgreement{Guid(line, value), patch.eula ? patch.eula->text : std::string(), path};
  } else if (key == "patch-eula-text") {
    // The text lives inside the optional agreement, so there is nowhere to put it until patch-eula
    // has created one.
    if (!patch.eula) Fail(line, "patch-eula-text before patch-eula");
    patch.eula->text = Text(value, rest);
  } else if (key == "patch-statement") {
    patch.statement = ScenarioAgreement{Guid(line, value), std::string(), Attribute(line, rest, "location")};
  } else if (key == "patch-restart-command") {
    patch.restartCommand = Text(value, rest);
  } else {
    Fail(line, "unknown statement '" + key + "'");
  }
  return true;
}

}  // namespace service
