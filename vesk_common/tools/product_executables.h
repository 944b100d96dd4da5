// Whether a path names one of the product's own programs or a companion program it trusts. Identity is
// the file's device and inode, so links, bind mounts and other spellings of a path all count.
#pragma once

#include <initializer_list>

#include "quon/strings/string.h"

namespace vesk::tools {

// Both paths can be examined (links followed) and lead to the same file; false on any failure.
bool IsSameFile(const quon::types::string8_t& path, const quon::types::string8_t& otherPath);

bool IsServiceExecutable(const quon::types::string8_t& path);
bool IsControlExecutable(const quon::types::string8_t& path);
bool IsGuiExecutable(const quon::types::string8_t& path);
bool IsEndpointAgentExecutable(const quon::types::string8_t& path);
bool IsProductToolExecutable(const quon::types::string8_t& path);
bool IsManagementAgentExecutable(const quon::types::string8_t& path);

// Any of the groups above.
bool IsProductExecutable(const quon::types::string8_t& path);

namespace detail {

// IsSameFile with each candidate in turn; true at the first match.
bool IsSameFileAsAny(const quon::types::string8_t& path,
                     std::initializer_list<const quon::types::string8_t*> candidates);

}  // namespace detail

}  // namespace vesk::tools
