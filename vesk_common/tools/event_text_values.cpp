// Variant values as text, by kind.
#include "vesk_common/tools/event_text_values.h"

#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"

namespace vesk::tools {

namespace {

namespace kind = quon::variant_kind;

// Each byte that does not begin a valid character (judged from a fresh state) becomes '?'; the text
// keeps its length.
std::string ReplaceInvalidBytes(const quon::types::string8_t& text) {
  // The copy ends at the first NUL byte, or at the text's size when it holds none.
  std::string copy(text.data(), ::strnlen(text.data(), text.size()));
  std::size_t position = 0;
  while (position < copy.size()) {
    // A new state in each round keeps a broken sequence from affecting the bytes after it. One
    // byte is replaced per failure: in a UTF-8 locale, E2 82 at the end of the text is incomplete
    // and gives '?', then 82 alone is invalid and gives a second '?'.
    std::mbstate_t state{};
    const std::size_t length = std::mbrtowc(nullptr, copy.data() + position, copy.size() - position, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) || length == 0) {
      copy[position] = '?';
      ++position;
    } else {
      position += length;
    }
  }
  return copy;
}

}  // namespace

// Each case asks GetIf for the kind that Kind() has just reported, so the pointer is dereferenced
// without a test. A kind without its own case ends in the exception.
std::string VariantToString(const quon::Variant& value) {
  switch (value.Kind()) {
    case kind::Bool:
      return *value.GetIf<kind::Bool>() ? "Yes" : "No";
    case kind::Int32:
      return std::to_string(*value.GetIf<kind::Int32>());
    case kind::Int64:
      return std::to_string(*value.GetIf<kind::Int64>());
    case kind::UInt32:
      return std::to_string(*value.GetIf<kind::UInt32>());
    case kind::UInt64:
      return std::to_string(*value.GetIf<kind::UInt64>());
    case kind::DateTime:
      return quon::datetime::FormatLocalDatetime(*value.GetIf<kind::DateTime>(), "%Y-%m-%d %H:%M:%S");
    case kind::String8:
      return ReplaceInvalidBytes(*value.GetIf<kind::String8>());
    case kind::String16:
      return quon::ConvertUtf16ToUtf8Replacing(*value.GetIf<kind::String16>());
    default:
      throw std::invalid_argument("Unknown type in VariantToString");
  }
}

}  // namespace vesk::tools
