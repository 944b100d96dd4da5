// Parses the watchdog server's command line.
#include "platform/watchdog/options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

namespace watchdog {
namespace {

long long ParseNumber(const std::string& text, size_t& end) {
  long long value = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < 0 || rest == text.data())
    throw std::invalid_argument("not a number: " + text);
  end = static_cast<size_t>(rest - text.data());
  return value;
}

int ParseInteger(const std::string& text, int low, int high) {
  size_t end = 0;
  const long long value = ParseNumber(text, end);
  if (end != text.size() || value < low || value > high) throw std::invalid_argument("out of range: " + text);
  return static_cast<int>(value);
}

using Setter = std::function<void(Options&, const std::string&)>;

Setter Text(std::string Options::*field) {
  return [field](Options& options, const std::string& value) { options.*field = value; };
}

Setter Time(Duration Options::*field) {
  return [field](Options& options, const std::string& value) { options.*field = ParseDuration(value); };
}

Setter Signal(int Options::*field) {
  return [field](Options& options, const std::string& value) { options.*field = ParseInteger(value, 1, 64); };
}

const std::map<std::string, Setter>& ValueOptions() {
  static const std::map<std::string, Setter> table = {
      {"--trace-level",
       [](Options& o, const std::string& v) {
         o.traceLevel = ParseInteger(v, 0, std::numeric_limits<int>::max());
       }},
      {"--trace-file", Text(&Options::traceFile)},
      {"--trace-max-file-size", Text(&Options::traceMaxFileSize)},
      {"--trace-max-file-count", Text(&Options::traceMaxFileCount)},
      {"--failed-kill", Text(&Options::failedKill)},
      {"--wdsock", Text(&Options::socketPath)},
      {"--shutdown-signal", Signal(&Options::shutdownSignal)},
      {"--headshot-signal", Signal(&Options::headshotSignal)},
      {"--umask",
       [](Options& o, const std::string& v) { o.umask = static_cast<mode_t>(ParseInteger(v, 0, 0777)); }},
      {"-p", Text(&Options::pidFile)},
      {"--n-restart",
       [](Options& o, const std::string& v) {
         o.maxRestarts = ParseInteger(v, 0, std::numeric_limits<int>::max());
       }},
      {"--activity-timeout", Time(&Options::activityTimeout)},
      {"--startup-timeout", Time(&Options::startupTimeout)},
      {"--register-timeout", Time(&Options::registerTimeout)},
      {"--master-timeout", Time(&Options::masterTimeout)},
      {"--timeout-after-shutdown-signal", Time(&Options::timeoutAfterShutdown)},
      {"--timeout-after-headshot-signal", Time(&Options::timeoutAfterHeadshot)},
      {"--timeout-after-kill-signal", Time(&Options::timeoutAfterKill)},
      {"--max-used-mem", Text(&Options::maxUsedMemory)},
      {"--max-used-vmem", Text(&Options::maxUsedVirtualMemory)},
      {"--max-used-swap", Text(&Options::maxUsedSwap)},
  };
  return table;
}

}  // namespace

Duration ParseDuration(const std::string& text) {
  static const std::map<std::string, long long> unitsInMs = {
      {"", 1000}, {"ms", 1}, {"s", 1000}, {"m", 60'000}, {"h", 3'600'000}, {"d", 86'400'000}};
  size_t end = 0;
  long long value = 0;
  try {
    value = ParseNumber(text, end);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("invalid duration: " + text);
  }
  const auto unit = unitsInMs.find(text.substr(end));
  if (unit == unitsInMs.end() || value > std::numeric_limits<long long>::max() / unit->second)
    throw std::invalid_argument("invalid duration: " + text);
  return Duration(value * unit->second);
}

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "-d") {
      options.daemonize = true;
    } else if (name == "-e") {
      options.program.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, arguments.end());
      break;
    } else if (const auto option = ValueOptions().find(name); option != ValueOptions().end()) {
      if (i + 1 >= arguments.size()) throw std::invalid_argument("missing value for " + name);
      try {
        option->second(options, arguments[++i]);
      } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(name + ": " + error.what());
      }
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (options.program.empty()) throw std::invalid_argument("no program given after -e");
  return options;
}

}  // namespace watchdog
