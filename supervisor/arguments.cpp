// The launcher's command line on boost program_options.
#include "supervisor/arguments.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <boost/any.hpp>
#include <boost/program_options/parsers.hpp>
#include <boost/program_options/value_semantic.hpp>

#include "supervisor/log.h"

namespace vesk::supervisor {

namespace po = boost::program_options;

namespace {

// The options that take no value, by the words that name them in full.
constexpr std::pair<std::string_view, std::string_view> kSwitchWords[] = {
    {"-h", "help"},         {"--help", "help"},           {"--start", "start"},   {"--stop", "stop"},
    {"--status", "status"}, {"--uninstall", "uninstall"}, {"--hvn-on", "hvn-on"}, {"--hvn-off", "hvn-off"},
};

std::optional<std::string_view> SwitchNamed(std::string_view word) {
  for (const auto& [switchWord, name] : kSwitchWords) {
    if (word == switchWord) return name;
  }
  return std::nullopt;
}

}  // namespace

Arguments::Arguments(const std::vector<std::string>& arguments)
    : arguments_(arguments), options_("Options", 80, 40) {
  // Only the program name: the start command runs, and the opening banner says so.
  if (arguments_.size() == 1) arguments_.push_back(Format("--%1%", "start"));
  if (StorePlainSwitches()) return;
  DeclareOptions();
  po::store(po::command_line_parser(arguments_).options(options_).run(), variables_);
  po::notify(variables_);
}

// Words that each name a different option without a value, in full, are what the service manager, the
// package scripts and administrators mostly give. The parser would store exactly these names (the HVN
// switches always, false where not given) and notify the HVN choice; that is done here without the
// option table. Any other word, prefix, value or repetition is the parser's, with its errors.
bool Arguments::StorePlainSwitches() {
  // The program name is parsed as well: only a plain word is sure to be dropped.
  if (arguments_[0].empty() || arguments_[0][0] == '-') return false;
  std::vector<std::string_view> given;
  for (std::size_t i = 1; i < arguments_.size(); ++i) {
    const std::optional<std::string_view> name = SwitchNamed(arguments_[i]);
    if (!name || std::find(given.begin(), given.end(), *name) != given.end()) return false;
    given.push_back(*name);
  }
  const auto isGiven = [&given](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  for (const std::string_view name : given) {
    if (name != "hvn-on" && name != "hvn-off") {
      variables_.emplace(std::string(name), po::variable_value(boost::any(std::string()), false));
    }
  }
  for (const std::string_view name : {"hvn-off", "hvn-on"}) {
    variables_.emplace(std::string(name), po::variable_value(boost::any(isGiven(name)), !isGiven(name)));
  }
  if (isGiven("hvn-on")) {
    hvn_ = true;
  } else if (isGiven("hvn-off")) {
    hvn_ = false;
  }
  return true;
}

void Arguments::DeclareOptions() {
  declared_ = true;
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

const po::options_description& Arguments::GetOptions() {
  if (!declared_) DeclareOptions();
  return options_;
}

}  // namespace vesk::supervisor
