// The install command: readies an unpacked package and the product's data so that the next start
// runs it, carrying the configuration and settings of the previous installation over.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "supervisor/product_paths.h"
#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/event_names.h"

namespace vesk::supervisor {

class Launcher;
class Arguments;

class InstallCommand {
 public:
  // Everything one run works with; defined with the steps.
  struct Context;

  InstallCommand(const Launcher& launcher, const Arguments& arguments);
  ~InstallCommand();

  // Runs every step in order; on a std::exception prints the install failure message and rethrows.
  void operator()();

 private:
  void Run();
  void RefuseUnrecordableInstall(Context& context);
  void SendInstallEvent(Context& context, vesk::types::EventName::Type event,
                        vesk::types::AdditionalName::Type field, const std::string& text);
  void AddGroups(Context& context);
  void RunInstallProgram(Context& context);
  void InstallStorage(Context& context);
  void InstallCommon(Context& context);
  void InstallUpdates(Context& context);
  void InstallConfig(Context& context);
  void InstallAgreements(Context& context);
  void MergeIniAgreements(Context& context);
  void InstallSettings(Context& context);
  void InstallEvents(Context& context);
  void InstallVersionSpecifics(Context& context);
  void SavePreviousLogs(Context& context);
  void InstallService(Context& context);
  void WriteInstallDate(Context& context);
  void UpdateUpgradeState(Context& context);
  void EnableServices(Context& context);
  void InstallUpgradeConfig(Context& context);
  void ReportCompletion(Context& context);

  void PrintEmptyLine() const;
  bool IsUpgradeFromBefore113(const Context& context) const;
  std::vector<ProductPaths> EventProducts(const Context& context) const;
  const PatchPaths& PreviousPackage(const Context& context) const;
  std::optional<std::string> ReplaceProductPath(const std::vector<Path>& prefixes,
                                                const PatchPaths& previousPackage, const Context& context,
                                                const std::string& value) const;

  const Launcher& launcher;
  const Arguments& arguments;
};

// Logs a text file line by line, credentials masked, between "Begin content" and "End content"
// banners; a file that cannot be opened gives the two banners alone.
void LogFileContent(const Path& path);

// The node at the '.'-separated `keyPath`, created (with any missing node on the way, each appended as
// the last child of its parent) when absent; its value becomes `text`.
boost::property_tree::ptree& PutTreeValue(boost::property_tree::ptree& tree, const std::string& keyPath,
                                          const std::string& text);

// The node at the '.'-separated `keyPath`, or nothing.
std::optional<std::reference_wrapper<boost::property_tree::ptree>> FindTreeValue(
    boost::property_tree::ptree& tree, const std::string& keyPath);

// Hands every leaf (a node without children) of `tree` with its '.'-joined key path to `visit`. The
// walk takes entries off a stack, so siblings come from the last to the first.
void ForEachLeaf(const boost::property_tree::ptree& tree,
                 const std::function<void(const std::string& keyPath, const std::string& value)>& visit);

// Lays the package defaults over the installed product ini: keys it lacks are added, and the package
// type key is replaced when it differs; every other installed value wins. Logs each change (values
// masked); true when something changed.
bool MergeConfigDefaults(const boost::property_tree::ptree& defaults, boost::property_tree::ptree& settings);

// Lays the previous installation's application settings over the new package's defaults: every old
// value wins, keys known only to the old tree are added. `convert` may rewrite an old value first.
// Logs each change (values masked); true when something changed.
bool MergeAppSettings(const boost::property_tree::ptree& previous, boost::property_tree::ptree& current,
                      const std::function<std::optional<std::string>(const std::string&)>& convert);

// `value` with every `from` replaced by `to` when it lies below one of `prefixes` (compared element by
// element), logged as "Path replaced"; nothing otherwise.
std::optional<std::string> ConvertProductPath(const std::vector<Path>& prefixes, std::string_view from,
                                              std::string_view to, const std::string& value);

// Exported-settings lines ("key=value") whose value `convert` rewrites become "key=<converted>"; every
// other line stays as it is, in its place.
std::vector<std::string> ConvertExportedSettings(
    const std::vector<std::string>& lines,
    const std::function<std::optional<std::string>(const std::string&)>& convert);

// The lines of an exported settings file; a file that cannot be opened or read throws
// std::ios_base::failure, so that it is never rewritten from a partial read.
std::vector<std::string> ReadSettingsLines(const Path& path);

}  // namespace vesk::supervisor
