// The manifest of a product package: identity, release time, importance, versions, package names and
// the texts per language.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>

#include "quon/base/result.h"
#include "quon/containers/guid.h"
#include "quon/datetime/datetime.h"
#include "supervisor/commands.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::supervisor {

struct PatchLocaleEntry {
  std::uint32_t LocaleId = 0;
  std::string ProductName;
  std::string PatchName;
  std::string InfoText;
  std::string InfoURL;
  std::string PluginDownloadURL;
};

struct PatchManifest {
  quon::guid_t PatchId;
  datetime_t ReleaseTime;
  vesk::types::PatchImportance::Type Importance = vesk::types::PatchImportance::Normal;
  std::string ProductVersion;
  std::string PolicyVersion = "10.1.0.0";
  std::string PluginVersion;
  std::string ProductVersionPrefix;
  std::string ProductVersionSuffix;
  std::int32_t ApprovalRequired = 0;
  std::int32_t EulaIncludesPrivacyPolicy = 1;
  std::map<std::string, PatchLocaleEntry> Locales;
  std::string PackageName = "velt";
  std::string GuiPackageName = "velt-gui";
};

// Fills `manifest` from the INI document of `input`; keys the document leaves out keep their values.
// Returns 0, 0x80000076 for a malformed document, a missing key or an unconvertible value, and
// 0x8000004b for any other failure (fields read before it stay set).
result_t ReadPatchDescription(std::istream& input, PatchManifest& manifest);

// a.b.c.d with std::stoi for each part; missing parts are 0, parts after the fourth are ignored.
// Throws std::invalid_argument or std::out_of_range for a part that is not a number.
Version ParseVersionNumbers(std::string_view text);

}  // namespace vesk::supervisor
