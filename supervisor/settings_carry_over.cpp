// Carrying configuration forward on installs and upgrades: the tree helpers and merge rules behind the
// config and settings steps of the install command, the path conversion of renaming upgrades and the
// logging of settings files.
#include <cerrno>
#include <fstream>
#include <ios>
#include <regex>
#include <system_error>
#include <utility>

#include <boost/filesystem/operations.hpp>

#include "supervisor/arguments.h"
#include "supervisor/commands.h"
#include "supervisor/install_command.h"
#include "supervisor/install_context.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "supervisor/replace_file.h"
#include "vesk_common/settings/mask_credentials.h"

namespace vesk::supervisor {

namespace {

using boost::property_tree::ptree;
using vesk::tools::MaskCredentials;

constexpr const char* kPackageTypeKey = "General.PackageType";

ptree::path_type KeyPath(const std::string& keyPath) { return ptree::path_type(keyPath, '.'); }

void LogAdded(const std::string& keyPath, const std::string& value) {
  Log("Property %1%=%2% added", keyPath, MaskCredentials(value));
}

void LogChanged(const std::string& keyPath, const std::string& value, const std::string& previous) {
  Log("Property %1%=%2% changed. Previous value: %3%", keyPath, MaskCredentials(value),
      MaskCredentials(previous));
}

}  // namespace

// A file that cannot be read is an error: rewriting it from what was read would empty it.
std::vector<std::string> ReadSettingsLines(const Path& path) {
  std::ifstream file(path.string());
  if (!file) {
    VELT_LAUNCHER_THROW(std::ios_base::failure(Format("Can't read %1%", path),
                                               std::error_code(errno, std::system_category())));
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) lines.push_back(line);
  if (file.bad()) {
    VELT_LAUNCHER_THROW(std::ios_base::failure(Format("Can't read %1%", path),
                                               std::error_code(errno, std::system_category())));
  }
  return lines;
}

namespace {

// Absent is the one answer that skips a carry-over; a file whose status cannot be read is an error,
// not a reason to go on with the package defaults.
bool SettingsFileExists(const Path& path) {
  boost::system::error_code error;
  const auto status = boost::filesystem::status(path, error);
  if (boost::filesystem::exists(status)) return true;
  if (status.type() == boost::filesystem::file_not_found) return false;
  throw boost::filesystem::filesystem_error("Can't read settings file", path, error);
}

void RewriteLines(const Path& path, const std::vector<std::string>& lines) {
  ReplaceFileContent(path, [&](std::ostream& file) {
    for (const auto& line : lines) file << line << '\n';
  });
}

}  // namespace

ptree& PutTreeValue(ptree& tree, const std::string& keyPath, const std::string& text) {
  if (auto found = tree.get_child_optional(KeyPath(keyPath))) {
    found->put_value(text);
    return *found;
  }
  return tree.put_child(KeyPath(keyPath), ptree(text));
}

std::optional<std::reference_wrapper<ptree>> FindTreeValue(ptree& tree, const std::string& keyPath) {
  if (auto found = tree.get_child_optional(KeyPath(keyPath))) return std::ref(*found);
  return std::nullopt;
}

void ForEachLeaf(const ptree& tree,
                 const std::function<void(const std::string& keyPath, const std::string& value)>& visit) {
  std::vector<std::pair<const ptree*, std::string>> stack{{&tree, std::string()}};
  while (!stack.empty()) {
    auto [node, keyPath] = std::move(stack.back());
    stack.pop_back();
    if (node->empty()) {
      visit(keyPath, node->data());
      continue;
    }
    for (const auto& [name, child] : *node)
      stack.emplace_back(&child, keyPath.empty() ? name : keyPath + "." + name);
  }
}

bool MergeConfigDefaults(const ptree& defaults, ptree& settings) {
  bool changed = false;
  ForEachLeaf(defaults, [&](const std::string& keyPath, const std::string& value) {
    auto installed = FindTreeValue(settings, keyPath);
    if (!installed) {
      PutTreeValue(settings, keyPath, value);
      LogAdded(keyPath, value);
      changed = true;
    } else if (keyPath == kPackageTypeKey && installed->get().data() != value) {
      const std::string previous = installed->get().data();
      installed->get().put_value(value);
      LogChanged(keyPath, value, previous);
      changed = true;
    }
  });
  return changed;
}

bool MergeAppSettings(const ptree& previous, ptree& current,
                      const std::function<std::optional<std::string>(const std::string&)>& convert) {
  bool changed = false;
  ForEachLeaf(previous, [&](const std::string& keyPath, const std::string& oldValue) {
    std::string value = oldValue;
    if (convert) {
      if (auto converted = convert(value)) value = std::move(*converted);
    }
    auto target = FindTreeValue(current, keyPath);
    if (!target) {
      PutTreeValue(current, keyPath, value);
      LogAdded(keyPath, value);
      changed = true;
    } else if (target->get().data() != value) {
      const std::string replaced = target->get().data();
      target->get().put_value(value);
      LogChanged(keyPath, value, replaced);
      changed = true;
    }
  });
  return changed;
}

std::optional<std::string> ConvertProductPath(const std::vector<Path>& prefixes, std::string_view from,
                                              std::string_view to, const std::string& value) {
  const Path path(value);
  bool under = false;
  for (const auto& prefix : prefixes) {
    if (IsPathUnder(path, prefix)) {
      under = true;
      break;
    }
  }
  if (!under) return std::nullopt;
  std::string converted = ReplaceProductName(value, from, to);
  // Settings values are logged masked, paths among them.
  Log("Path replaced: %1% -> %2%", MaskCredentials(value), MaskCredentials(converted));
  return converted;
}

std::vector<std::string> ConvertExportedSettings(
    const std::vector<std::string>& lines,
    const std::function<std::optional<std::string>(const std::string&)>& convert) {
  static const std::regex setting("([^=]+)=(.*)", std::regex::ECMAScript);
  std::vector<std::string> result;
  result.reserve(lines.size());
  for (const auto& line : lines) {
    std::smatch match;
    std::optional<std::string> converted;
    if (std::regex_match(line, match, setting)) converted = convert(match[2].str());
    result.push_back(converted ? Format("%1%=%2%", match[1].str(), *converted) : line);
  }
  return result;
}

void LogFileContent(const Path& path) {
  LogBanner(Format("Begin content of %1%", path), '=');
  std::ifstream file(path.string());
  std::string line;
  while (file && std::getline(file, line)) LogLine(MaskCredentials(line));
  LogBanner(Format("End content of %1%", path), '=');
}

void InstallCommand::InstallConfig(Context& context) {
  LogLine("Installing config ...");
  const Path defaultsFile = context.newPackage.InitConfigFile();
  ptree defaults;
  launcher.ReadIni(defaultsFile, defaults);
  PutTreeValue(defaults, kPackageTypeKey, arguments.GetPackageType());
  const Path configFile = context.productPaths.ConfigFile();
  launcher.CopyNoClobber(context.mode == InstallMode::UpgradeWithRenaming
                             ? context.previousProductPaths.ConfigFile()
                             : defaultsFile,
                         configFile);
  launcher.ReadIni(configFile, context.productSettings);
  if (MergeConfigDefaults(defaults, context.productSettings))
    launcher.WriteIni(configFile, context.productSettings);
}

void InstallCommand::InstallSettings(Context& context) {
  LogLine("Installing settings ...");
  if (context.mode == InstallMode::Install) return;
  const PatchPaths& previous = PreviousPackage(context);
  const bool renaming = context.mode == InstallMode::UpgradeWithRenaming;
  const std::vector<Path> prefixes{context.previousProductPaths.DataDir(),
                                   context.previousProductPaths.LogDir(),
                                   context.previousProductPaths.InstallDir()};
  std::function<std::optional<std::string>(const std::string&)> convert;
  if (renaming) {
    convert = [&](const std::string& value) {
      return ReplaceProductPath(prefixes, previous, context, value);
    };
  }

  ptree previousSettings;
  if (SettingsFileExists(previous.AppSettingsFile())) launcher.ReadAppSettings(previous, previousSettings);
  ptree settings;
  launcher.ReadAppSettings(context.newPackage, settings);
  if (MergeAppSettings(previousSettings, settings, convert))
    launcher.WriteAppSettings(context.newPackage, settings);
  LogFileContent(context.newPackage.AppSettingsFile());

  const Path previousExported = previous.ExportedSettingsFile();
  if (!SettingsFileExists(previousExported)) {
    Log("Settings file %1% not found", previousExported);
    return;
  }
  const Path exported = context.newPackage.ExportedSettingsFile();
  launcher.CopyNoClobber(previousExported, exported);
  LogFileContent(exported);
  if (!renaming) return;
  RewriteLines(exported, ConvertExportedSettings(ReadSettingsLines(exported), convert));
  LogFileContent(exported);
}

std::optional<std::string> InstallCommand::ReplaceProductPath(const std::vector<Path>& prefixes,
                                                              const PatchPaths& previousPackage,
                                                              const Context& context,
                                                              const std::string& value) const {
  return ConvertProductPath(prefixes, previousPackage.ShortName(), context.productPaths.ShortName(), value);
}

}  // namespace vesk::supervisor
