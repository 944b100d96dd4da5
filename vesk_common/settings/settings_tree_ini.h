// Writes a settings property tree as ini-style sections and key=value lines, and strips the
// "unique_id" entries from such a tree before it is shown in another form.
#pragma once

#include <boost/property_tree/ptree.hpp>
#include <ostream>
#include <string>

namespace vesk::tools {

void WriteSettingsTreeIni(std::ostream& out, const boost::property_tree::ptree& tree);
// Throws std::ios_base::failure when the file cannot be opened or written.
void WriteSettingsTreeIniFile(const std::string& path, const boost::property_tree::ptree& tree);
// `prefix` is the dotted path of `node`; `section` the text put before the keys of its leaves.
void WriteTreeIniNode(std::ostream& out, const boost::property_tree::ptree& node, const std::string& prefix,
                      std::string section);
void RemoveUniqueIds(boost::property_tree::ptree& tree);

}  // namespace vesk::tools
