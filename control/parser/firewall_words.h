// What the firewall parsers share: their option names, matched only whole and exactly, and the scan
// that hands each option's value word to its handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vesk::control {

namespace firewall_option {
inline const std::string Name = "--name";
inline const std::string Action = "--action";
inline const std::string Protocol = "--protocol";
inline const std::string Direction = "--direction";
inline const std::string Remote = "--remote";
inline const std::string Local = "--local";
inline const std::string At = "--at";
inline const std::string Index = "--index";
inline const std::string Address = "--address";
}  // namespace firewall_option

// A position or index option: its value once given.
using IndexTarget = std::optional<std::uint32_t>;

// Option name to the handler of its value word, built for one parse.
using FirewallHandlers = std::map<std::string, std::function<void(const std::string&)>>;

// The handler of a text option: the value goes to `target` while it is empty, so an empty value leaves
// the option not given.
FirewallHandlers::value_type TextOption(const std::string& option, std::string& target);
// The handler of an index option ("--at", "--index").
FirewallHandlers::value_type IndexOption(const std::string& option, IndexTarget& target);

// A second use is message 708, checked before the value; the trimmed value must be a number of at most
// 4294967295 with an optional '+', otherwise message 569 with the value as typed and the option.
void ParseIndexOption(const std::string& option, const std::string& value, IndexTarget& target);

// From argv[first]: each word must be an option word of `handlers` followed by its value word.
void ScanFirewallOptions(int argc, const char** argv, int first, const FirewallHandlers& handlers);

}  // namespace vesk::control
