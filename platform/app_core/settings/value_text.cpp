// Owned copies, text forms and conversions of stored settings values.
#include "platform/app_core/settings/value_text.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace platform::settings {
namespace {

namespace kind = quon::variant_kind;

// Turns stored variants into values a storage may keep, into text, and into the kind a reader asks
// for. OwnedValue replaces a reference by a copy of its target, and ValueText gives a value its
// text form. ConvertValue goes by way of that text when the stored and wanted kinds differ, then
// parses it again. The two encoding functions put U+FFFD in place of malformed input, so bad text
// is marked and not refused.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The payload type of Kind selects the integer type to parse. The variant is set only after
// success, so a refused text leaves its kind and value as they were.
template <std::uint32_t Kind>
bool SetParsedInteger(std::string_view text, quon::Variant& out) {
  quon::VariantPayloadOf<Kind> number{};
  if (!ParseInteger(text, number)) return false;
  out.Set<Kind>(number);
  return true;
}

// The payload of an Array kind is itself a pointer to the value. Kind must match the variant,
// since the result of GetIf is dereferenced unchecked; the switch in OwnedValue ensures that.
template <std::uint32_t Kind>
quon::Variant CopyReferenced(const quon::Variant& value) {
  const void* target = *value.GetIf<kind::Array + Kind>();
  if (!target) throw std::invalid_argument("null value reference");
  return quon::Variant::Make<Kind>(*static_cast<const quon::VariantPayloadOf<Kind>*>(target));
}

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate, which Utf8Text ensures. U+20AC takes
// the third branch: 0x20AC >> 12 is 2, giving E2, and the next two groups of six bits give 82 and
// AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

std::string Utf8Text(const quon::types::string16_t& text) {
  std::string out;
  out.reserve(text.size());
  const char16_t* units = text.data();
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char16_t unit = units[index];
    if (IsHighSurrogate(unit) && index + 1 < text.size() && IsLowSurrogate(units[index + 1])) {
      // Each half carries ten bits. For D83D DE00, 0x3D << 10 is 0xF400, and adding 0x200 and
      // 0x10000 gives U+1F600.
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[index + 1]) - 0xDC00));
      // Skips the low half, which would otherwise be met again as a lone surrogate and add a
      // U+FFFD.
      ++index;
    } else {
      AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : char32_t(unit));
    }
  }
  return out;
}

// One malformed byte sends the whole text through the loop below, so a well-formed two-byte
// character elsewhere in it becomes two marks.
quon::types::string16_t Utf16Text(std::string_view text) {
  quon::types::string16_t out;
  if (QUON_SUCCEEDED(quon::DecodeUtf8ToUtf16(text.data(), text.size(), out))) return out;
  // Not UTF-8: the ASCII bytes stay, every other byte is marked.
  for (const char byte : text)
    out.push_back(static_cast<unsigned char>(byte) < 0x80 ? static_cast<char16_t>(byte) : u'\uFFFD');
  return out;
}

// Throws std::invalid_argument for a reference that is null or of a kind not listed, so a caller
// has to expect an exception here and not a result code.
quon::Variant OwnedValue(const quon::Variant& value) {
  switch (value.Kind()) {
    case kind::Array + kind::Byte:
      return CopyReferenced<kind::Byte>(value);
    case kind::Array + kind::Bool:
      return CopyReferenced<kind::Bool>(value);
    case kind::Array + kind::Int8:
      return CopyReferenced<kind::Int8>(value);
    case kind::Array + kind::Int16:
      return CopyReferenced<kind::Int16>(value);
    case kind::Array + kind::Int32:
      return CopyReferenced<kind::Int32>(value);
    case kind::Array + kind::Int64:
      return CopyReferenced<kind::Int64>(value);
    case kind::Array + kind::UInt8:
      return CopyReferenced<kind::UInt8>(value);
    case kind::Array + kind::UInt16:
      return CopyReferenced<kind::UInt16>(value);
    case kind::Array + kind::UInt32:
      return CopyReferenced<kind::UInt32>(value);
    case kind::Array + kind::UInt64:
      return CopyReferenced<kind::UInt64>(value);
    case kind::Array + kind::Qword:
      return CopyReferenced<kind::Qword>(value);
    case kind::Array + kind::DateTime:
      return CopyReferenced<kind::DateTime>(value);
    case kind::Array + kind::String8:
      return CopyReferenced<kind::String8>(value);
    case kind::Array + kind::String16:
      return CopyReferenced<kind::String16>(value);
    default:
      break;
  }
  // The storage outlives every writer, so it keeps no reference it does not own.
  if (kind::IsArray(value.Kind())) throw std::invalid_argument("unsupported value reference");
  // Not a reference, so a plain copy will do.
  return value;
}

std::string ValueText(const quon::Variant& value) {
  switch (value.Kind()) {
    case kind::Bool:
      // Both words are among those ParseBool accepts, so a flag stored as text can be read back.
      return *value.GetIf<kind::Bool>() ? "Yes" : "No";
    case kind::Byte:
      return std::to_string(*value.GetIf<kind::Byte>());
    case kind::Int8:
      return std::to_string(*value.GetIf<kind::Int8>());
    case kind::Int16:
      return std::to_string(*value.GetIf<kind::Int16>());
    case kind::Int32:
      return std::to_string(*value.GetIf<kind::Int32>());
    case kind::Int64:
      return std::to_string(*value.GetIf<kind::Int64>());
    case kind::UInt8:
      return std::to_string(*value.GetIf<kind::UInt8>());
    case kind::UInt16:
      return std::to_string(*value.GetIf<kind::UInt16>());
    case kind::UInt32:
      return std::to_string(*value.GetIf<kind::UInt32>());
    case kind::UInt64:
      return std::to_string(*value.GetIf<kind::UInt64>());
    case kind::Qword:
      return std::to_string(*value.GetIf<kind::Qword>());
    case kind::DateTime:
      return std::to_string(value.GetIf<kind::DateTime>()->count);
    case kind::String8:
      return std::string(value.GetIf<kind::String8>()->view());
    case kind::String16:
      return Utf8Text(*value.GetIf<kind::String16>());
    // An empty variant ends up here too, so its text cannot be told from that of an empty string.
    default:
      return std::string();
  }
}

// The kind of out is the request and its value the answer. On false, out is unchanged.
bool ConvertValue(const quon::Variant& stored, quon::Variant& out) {
  const std::uint32_t wanted = out.Kind();
  // An empty out names no kind and gets UTF-16 text. This branch cannot return false: a stored
  // Int32 of 5 becomes "5".
  if (wanted == kind::Empty || wanted == kind::String16) {
    if (const auto* text = stored.GetIf<kind::String16>())
      out.Set<kind::String16>(*text);
    else
      out.Set<kind::String16>(Utf16Text(ValueText(stored)));
    return true;
  }
  // Needs no text in between, and is the only way to read kinds the switch below does not list,
  // such as DateTime.
  if (wanted == stored.Kind()) {
    out = stored;
    return true;
  }
  // The text decides what converts: a stored UInt32 of 1 becomes the flag true through "1", but a
  // 2 is refused, and a stored flag gives "Yes", which is no integer.
  const std::string text = ValueText(stored);
  switch (wanted) {
    case kind::String8:
      out.Set<kind::String8>(quon::types::string8_t(text));
      return true;
    case kind::Bool: {
      bool flag = false;
      if (!ParseBool(text, flag)) return false;
      out.Set<kind::Bool>(flag);
      return true;
    }
    case kind::Int8:
      return SetParsedInteger<kind::Int8>(text, out);
    case kind::Int16:
      return SetParsedInteger<kind::Int16>(text, out);
    case kind::Int32:
      return SetParsedInteger<kind::Int32>(text, out);
    case kind::Int64:
      return SetParsedInteger<kind::Int64>(text, out);
    case kind::UInt8:
      return SetParsedInteger<kind::UInt8>(text, out);
    case kind::UInt16:
      return SetParsedInteger<kind::UInt16>(text, out);
    case kind::UInt32:
      return SetParsedInteger<kind::UInt32>(text, out);
    case kind::UInt64:
      return SetParsedInteger<kind::UInt64>(text, out);
    default:
      return false;
  }
}

// The whole text must equal one of the words apart from letter case, so an empty text or "yes "
// with a trailing space is refused. On false, value keeps what the caller put there.
bool ParseBool(std::string_view text, bool& value) {
  for (std::string_view word : {"yes", "true", "1"}) {
    if (!EqualsIgnoringCase(text, word)) continue;
    value = true;
    return true;
  }
  for (std::string_view word : {"no", "false", "0"}) {
    if (!EqualsIgnoringCase(text, word)) continue;
    value = false;
    return true;
  }
  return false;
}

}  // namespace platform::settings
