// Rendering translatable messages, nested messages and lists of them in the current language.
#include <optional>
#include <string_view>

#include <boost/format.hpp>

#include "localization/localization.h"
#include "localization/markers.h"

namespace vesk {

namespace {

using localization::kJoinFailedMarker;
using localization::kUnusableArgumentMarker;
using localization::kUnusableFormatMarker;

// Unlike FormatMessage, every format error counts here, surplus arguments included: a message built
// elsewhere with more arguments than its text takes was built for another text.
std::string Render(const TrMessage& message, std::uint32_t form) {
  std::optional<boost::format> format;
  try {
    format.emplace(TranslationInnards::Tr(message.id, form));
  } catch (...) {
    return kUnusableFormatMarker;
  }
  for (const TrMessageArgument& argument : message.arguments) {
    try {
      if (argument.text)
        *format % argument.text->view();
      else if (argument.message)
        *format % Render(*argument.message, form);
      else
        return kUnusableArgumentMarker;
    } catch (...) {
      return kUnusableArgumentMarker;
    }
  }
  try {
    return format->str();
  } catch (...) {
    return kUnusableFormatMarker;
  }
}

}  // namespace

std::string tr(const TrMessage& message) { return Render(message, 0); }

std::string tr(const ValidationMessages& messages) {
  try {
    std::string joined;
    for (const TrMessage& message : messages) {
      const std::string text = Render(message, 0);
      if (!joined.empty()) joined += '\n';
      joined += text;
    }
    return joined;
  } catch (...) {
    return kJoinFailedMarker;
  }
}

}  // namespace vesk
