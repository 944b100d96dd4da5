// The launcher's command line: which command was asked for, the install value, the package type and the
// administrator's choice about HVN.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/program_options/options_description.hpp>
#include <boost/program_options/variables_map.hpp>

namespace vesk::supervisor {

// Parsed once per run; the commands keep a reference to it. Not copyable: the option notifiers write into
// this object.
class Arguments {
 public:
  // Throws the parse errors of boost program_options (unknown or ambiguous option, missing or extra value,
  // an option given twice). Only the program name given means "--start".
  explicit Arguments(const std::vector<std::string>& arguments);

  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  bool IsHelp() const;
  bool IsStatus() const;
  bool IsStop() const;
  bool IsUninstall() const;

  std::optional<std::string> GetInstall() const;
  std::optional<bool> GetHvn() const;
  // Throws boost::bad_any_cast when "--package-type" was not given.
  std::string GetPackageType() const;
  // The arguments after the program name joined by single blanks: the text of the opening banner.
  std::string GetCommandLine() const;

  // The options description shown by "--help"; declared on first use when the words needed no parse.
  const boost::program_options::options_description& GetOptions();

 private:
  bool StorePlainSwitches();
  void DeclareOptions();

  std::vector<std::string> arguments_;
  boost::program_options::options_description options_;
  boost::program_options::variables_map variables_;
  bool declared_ = false;
  std::optional<std::string> install_;
  std::optional<bool> hvn_;
};

}  // namespace vesk::supervisor
