// The launcher's command line on boost program_options.
#include "supervisor/arguments.h"

#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>

#include "supervisor/log.h"

namespace vesk::supervisor {

namespace po = boost::program_options;

Arguments::Arguments(const std::vector<std::string>& arguments)
    : arguments_(arguments), options_("Options", 80, 40) {
  // Only the program name: the start command runs, and the opening banner says so.
  if (arguments_.size() == 1) arguments_.push_back(Format("--%1%", "start"));
  DeclareOptions();
  po::store(po::command_line_parser(arguments_).options(options_).run(), variables_);
  po::notify(variables_);
}

void Arguments::DeclareOptions() {
  options_.add_options()(Format("%1%,%2%", "help", "h").c_str(), "Produce help message")(
      "start", "Start product")("stop", "Stop product")("status", "Product status")(
      "install", po::value<std::string>()->notifier([this](const std::string& value) { install_ = value; }),
      "Install or upgrade product")("uninstall", "Uninstall product")(
      "package-type", po::value<std::string>(), "Package type")(
      "hvn-on", po::bool_switch()->notifier([this](bool on) {
        if (on) hvn_ = true;
      }),
      "Enable HVN")("hvn-off", po::bool_switch()->notifier([this](bool on) {
    if (on) hvn_ = false;
  }),
                    "Disable HVN");
}

bool Arguments::IsHelp() const { return variables_.count("help") != 0; }

bool Arguments::IsStatus() const { return variables_.count("status") != 0; }

bool Arguments::IsStop() const { return variables_.count("stop") != 0; }

bool Arguments::IsUninstall() const { return variables_.count("uninstall") != 0; }

std::optional<std::string> Arguments::GetInstall() const { return install_; }

std::optional<bool> Arguments::GetHvn() const { return hvn_; }

std::string Arguments::GetPackageType() const { return variables_["package-type"].as<std::string>(); }

std::string Arguments::GetCommandLine() const {
  std::string line;
  for (std::size_t i = 1; i < arguments_.size(); ++i) {
    if (i > 1) line.push_back(' ');
    line += arguments_[i];
  }
  return line;
}

const po::options_description& Arguments::GetOptions() const { return options_; }

}  // namespace vesk::supervisor
