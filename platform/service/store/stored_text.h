// Text as the database holds it: UTF-8 whatever the process locale, so that a file reads the same in
// every program that opens it.
#pragma once

#include <string>

#include "quon/serialization/variant.h"
#include "quon/strings/string.h"

namespace service::store {

// Unpaired surrogates and malformed UTF-8 become U+FFFD.
std::string ToStoredText(const quon::types::string16_t& text);
quon::types::string16_t FromStoredText(const std::string& text);

// The text a filter condition compares with: integers in decimal, booleans "Yes"/"No", texts as they
// are, times as local "%Y-%m-%d %H:%M:%S"; empty for kinds without a text form.
std::string ValueText(const quon::Variant& value);

}  // namespace service::store
