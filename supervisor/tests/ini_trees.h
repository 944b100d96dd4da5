// Ini text to property tree and back, for tests that state settings files as literals.
#pragma once

#include <sstream>
#include <string>

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

namespace vesk::supervisor::ini_trees {

inline boost::property_tree::ptree Ini(const std::string& text) {
  std::istringstream stream(text);
  boost::property_tree::ptree tree;
  boost::property_tree::read_ini(stream, tree);
  return tree;
}

inline std::string IniText(const boost::property_tree::ptree& tree) {
  std::ostringstream stream;
  boost::property_tree::write_ini(stream, tree);
  return stream.str();
}

}  // namespace vesk::supervisor::ini_trees
