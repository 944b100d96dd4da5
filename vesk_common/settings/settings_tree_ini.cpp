// Ini-style output of settings property trees.
#include "vesk_common/settings/settings_tree_ini.h"

#include <fstream>
#include <set>
#include <vector>

#include "vesk_common/types/enum_name_registry.h"

namespace vesk::tools {

namespace {

// Their leaves are written under the enclosing section as "key.leaf=value".
const std::set<std::string> InlineSectionKeys = {"ExcludeMasks", "AreaMask", "ExcludeThreats"};
// Only their subtrees get headers, which carry the key in their path.
const std::set<std::string> HeaderlessSectionKeys = {"ScanScope", "ExcludedFromScanScope", "CustomSources"};

const char kUniqueId[] = "unique_id";

std::string HeaderName(std::string name) {
  const auto colon = name.find(':');
  if (colon != std::string::npos) name[colon] = '.';
  return name;
}

}  // namespace

// Leaves and inline lists come before any subsection header, so that reading the text back puts each
// value under the section it belongs to.
void WriteTreeIniNode(std::ostream& out, const boost::property_tree::ptree& node, const std::string& prefix,
                      std::string section) {
  for (const auto& [key, child] : node) {
    if (!child.empty()) {
      if (InlineSectionKeys.count(key) != 0)
        WriteTreeIniNode(out, child, prefix.empty() ? key : prefix + "." + key, key + ".");
    } else if (key != kUniqueId) {
      out << section << key << '=' << vesk::types::EnumValueTextToName(key, child.data()) << '\n'
          << std::flush;
    }
  }
  for (const auto& [key, child] : node) {
    if (child.empty() || InlineSectionKeys.count(key) != 0) continue;
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (HeaderlessSectionKeys.count(key) == 0) out << '[' << HeaderName(name) << ']' << '\n' << std::flush;
    WriteTreeIniNode(out, child, name, std::string());
  }
}

void WriteSettingsTreeIni(std::ostream& out, const boost::property_tree::ptree& tree) {
  WriteTreeIniNode(out, tree, std::string(), std::string());
}

void WriteSettingsTreeIniFile(const std::string& path, const boost::property_tree::ptree& tree) {
  std::ofstream file;
  file.exceptions(std::ios_base::badbit | std::ios_base::failbit);
  file.open(path, std::ios_base::out | std::ios_base::trunc);
  WriteSettingsTreeIni(file, tree);
  file.close();
}

void RemoveUniqueIds(boost::property_tree::ptree& tree) {
  std::vector<boost::property_tree::ptree*> pending{&tree};
  while (!pending.empty()) {
    boost::property_tree::ptree* node = pending.back();
    pending.pop_back();
    for (auto it = node->begin(); it != node->end();) {
      if (it->first == kUniqueId) {
        it = node->erase(it);
        continue;
      }
      if (!it->second.empty()) pending.push_back(&it->second);
      ++it;
    }
  }
}

}  // namespace vesk::tools
