// The accepted agreements file.
#include <boost/property_tree/ini_parser.hpp>

#include <exception>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "supervisor/agreements.h"

// Parses the input as ini text and hands the resulting tree to Agreements. A standard exception
// from either step counts as rejected input and ends the run normally.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(fuzz::Text(data, size));
  boost::property_tree::ptree tree;
  try {
    boost::property_tree::ini_parser::read_ini(input, tree);
    vesk::supervisor::Agreements agreements;
    agreements.Read(tree);
  } catch (const std::exception&) {
  }
  return 0;
}
