// UTF-16 <-> multibyte conversions through the C library, one character at a time with a fresh state,
// and the strict UTF-8 decoder used where the locale must not matter (directory names).
#include "quon/encoding/conversions.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <typeinfo>

#include "quon/result/codes.h"

namespace quon {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr std::size_t kScratchBytes = MB_LEN_MAX;  // room for one multibyte character of any locale

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::size_t Utf16Units(char32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }

// Writes one code point (at most 0x10FFFF) as one unit or a surrogate pair; returns the next position.
char16_t* PutUtf16(char16_t* out, char32_t codePoint) {
  if (codePoint <= 0xFFFF) {
    *out++ = static_cast<char16_t>(codePoint);
    return out;
  }
  const char32_t offset = codePoint - 0x10000;
  *out++ = static_cast<char16_t>(0xD800 + (offset >> 10));
  *out++ = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  return out;
}

// The code point at `position`; a valid surrogate pair takes two units, anything else stands for itself.
char32_t NextCodePoint(const char16_t* text, std::size_t length, std::size_t& position) {
  const char32_t unit = text[position++];
  if (IsHighSurrogate(unit) && position < length && IsLowSurrogate(text[position])) {
    const char32_t low = text[position++];
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  return unit;
}

// Resizes a fresh result; every growth failure, the length limit included, is reported as bad_alloc.
template <class String>
void SizeOrBadAlloc(String& text, std::size_t count) {
  try {
    text.resize(count, typename String::value_type());
  } catch (...) {
    throw std::bad_alloc();
  }
}

// --- multibyte to UTF-16 ---

// Decodes the multibyte character at `text`; returns its byte count, stores its code point.
std::size_t DecodeMultibyte(const char* text, std::size_t remaining, char32_t& codePoint) {
  if (*text == '\0') {
    codePoint = 0;
    return 1;
  }
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, text, remaining, &state);
  if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0 ||
      used > remaining)
    throw std::bad_cast();
  codePoint = static_cast<char32_t>(static_cast<std::uint32_t>(wide));
  if (codePoint > kMaxCodePoint) throw std::bad_cast();
  return used;
}

types::string16_t MultibyteToUtf16(const char* text, std::size_t length) {
  types::string16_t result;
  if (length == 0) return result;
  std::size_t units = 0;
  char32_t codePoint = 0;
  for (std::size_t position = 0; position < length;) {
    position += DecodeMultibyte(text + position, length - position, codePoint);
    units += Utf16Units(codePoint);
  }
  SizeOrBadAlloc(result, units);
  char16_t* out = result.data();
  for (std::size_t position = 0; position < length;) {
    position += DecodeMultibyte(text + position, length - position, codePoint);
    out = PutUtf16(out, codePoint);
  }
  return result;
}

// --- UTF-16 to multibyte ---

// Encodes one code point into `scratch`; returns the byte count, or 0 when the locale cannot encode it.
std::size_t EncodeMultibyte(char32_t codePoint, char (&scratch)[kScratchBytes]) {
  if (codePoint == 0) {
    scratch[0] = '\0';
    return 1;
  }
  std::mbstate_t state{};
  const std::size_t used = std::wcrtomb(scratch, static_cast<wchar_t>(codePoint), &state);
  if (used == static_cast<std::size_t>(-1)) return 0;
  return used;
}

// Encodes a code point, substituting "?" when `replacing`; throws bad_cast when nothing can be written.
std::size_t EncodeOrReplace(char32_t codePoint, bool replacing, char (&scratch)[kScratchBytes]) {
  std::size_t used = EncodeMultibyte(codePoint, scratch);
  if (used == 0 && replacing) used = EncodeMultibyte(U'?', scratch);
  if (used == 0) throw std::bad_cast();
  return used;
}

// Measures the whole text; throws bad_cast on the first character that cannot be converted.
std::size_t MeasureMultibyte(const char16_t* text, std::size_t length, bool replacing) {
  char scratch[kScratchBytes];
  std::size_t bytes = 0;
  for (std::size_t position = 0; position < length;)
    bytes += EncodeOrReplace(NextCodePoint(text, length, position), replacing, scratch);
  return bytes;
}

// Writes the text measured by MeasureMultibyte into `out`.
void WriteMultibyte(const char16_t* text, std::size_t length, bool replacing, char* out) {
  char scratch[kScratchBytes];
  for (std::size_t position = 0; position < length;) {
    const std::size_t used = EncodeOrReplace(NextCodePoint(text, length, position), replacing, scratch);
    std::memcpy(out, scratch, used);
    out += used;
  }
}

std::string Utf16ToMultibyte(const char16_t* text, std::size_t length, bool replacing) {
  std::string result;
  if (length == 0) return result;
  const std::size_t bytes = MeasureMultibyte(text, length, replacing);
  SizeOrBadAlloc(result, bytes);
  WriteMultibyte(text, length, replacing, result.data());
  return result;
}

// --- strict UTF-8 ---

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// What a lead byte announces: the sequence length, the payload bits it carries and the smallest code
// point that needs this length. A count of 0 marks a byte that cannot start a sequence.
struct LeadForm {
  std::size_t count;
  unsigned char payloadMask;
  char32_t minimum;
};

LeadForm LeadFormOf(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return {2, 0x1F, 0x80};
  if ((lead & 0xF0) == 0xE0) return {3, 0x0F, 0x800};
  if ((lead & 0xF8) == 0xF0) return {4, 0x07, 0x10000};
  return {0, 0, 0};
}

// Decodes the UTF-8 sequence at `bytes`; returns its length, or 0 for any malformed sequence.
std::size_t DecodeStrictUtf8(const unsigned char* bytes, std::size_t remaining, char32_t& codePoint) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  const LeadForm form = LeadFormOf(lead);
  const std::size_t count = form.count;
  if (count == 0) return 0;
  codePoint = lead & form.payloadMask;
  if (count > remaining) return 0;
  for (std::size_t i = 1; i < count; ++i) {
    if (!IsContinuation(bytes[i])) return 0;
    codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
  }
  // Overlong forms could smuggle "/" or "." past checks made on the decoded text.
  if (codePoint < form.minimum || codePoint > kMaxCodePoint) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return count;
}

}  // namespace

types::string16_t ConvertUtf8ToUtf16(const char* text) {
  if (!text) return {};
  return MultibyteToUtf16(text, std::strlen(text));
}

types::string16_t ConvertUtf8ToUtf16(const std::string& text) {
  return MultibyteToUtf16(text.data(), text.size());
}

std::string ConvertUtf16ToUtf8(const char16_t* text, std::size_t length) {
  return Utf16ToMultibyte(text, length, false);
}

std::string ConvertUtf16ToUtf8(const types::string16_t& text) {
  return ConvertUtf16ToUtf8(text.data(), text.size());
}

std::string ConvertUtf16ToUtf8Replacing(const char16_t* text, std::size_t length) noexcept {
  try {
    return Utf16ToMultibyte(text, length, true);
  } catch (...) {
    return {};
  }
}

std::string ConvertUtf16ToUtf8Replacing(const types::string16_t& text) noexcept {
  return ConvertUtf16ToUtf8Replacing(text.data(), text.size());
}

result_t ConvertUtf16RangeToUtf8(const char16_t* begin, const char16_t* end, std::string& destination,
                                 std::size_t offset) noexcept {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  std::size_t bytes = 0;
  try {
    bytes = MeasureMultibyte(begin, length, false);
  } catch (...) {
    return errInvalidArgument;
  }
  if (offset > destination.max_size() || bytes > destination.max_size() - offset) return errOutOfMemory;
  try {
    destination.resize(offset + bytes);
  } catch (...) {
    return errOutOfMemory;
  }
  try {
    WriteMultibyte(begin, length, false, destination.data() + offset);
  } catch (...) {
    return errInvalidArgument;  // only if the locale changed between the passes
  }
  return sOk;
}

void WriteUtf16ToStream(std::ostream& stream, const char16_t* text, std::size_t length) noexcept {
  std::string bytes;
  try {
    bytes = ConvertUtf16ToUtf8(text, length);
  } catch (...) {
    bytes.clear();
  }
  try {
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } catch (...) {
    // A stream that throws on failure keeps its own error state; nothing escapes to the caller.
  }
}

types::string16_t ConvertWideToUtf16(const std::wstring& text) {
  std::size_t units = 0;
  for (const wchar_t element : text) {
    const auto codePoint = static_cast<char32_t>(static_cast<std::uint32_t>(element));
    if (codePoint > kMaxCodePoint) throw std::bad_cast();
    units += Utf16Units(codePoint);
  }
  types::string16_t result;
  SizeOrBadAlloc(result, units);
  char16_t* out = result.data();
  for (const wchar_t element : text) out = PutUtf16(out, static_cast<char32_t>(element));
  return result;
}

types::string16_t CopyToString16(const char16_t* text, std::size_t length) {
  types::string16_t result;
  try {
    result.append(text, length);
  } catch (...) {
    throw std::bad_alloc();
  }
  return result;
}

result_t WriteUtf16At(const char16_t* begin, const char16_t* end, types::string16_t& destination,
                      std::size_t offset) noexcept {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  try {
    destination.resize(offset + length, u'\0');
  } catch (...) {
    return errOutOfMemory;
  }
  if (length != 0) std::memcpy(destination.data() + offset, begin, length * sizeof(char16_t));
  return sOk;
}

std::string ToStdString(const char* text, std::size_t length) {
  std::string result;
  SizeOrBadAlloc(result, length);
  if (length != 0) std::memcpy(result.data(), text, length);
  return result;
}

std::string ToStdString(const types::string8_t& text) { return ToStdString(text.data(), text.size()); }

result_t DecodeUtf8ToUtf16(const char* bytes, std::size_t length, types::string16_t& destination) noexcept {
  const auto* input = reinterpret_cast<const unsigned char*>(bytes);
  std::size_t units = 0;
  char32_t codePoint = 0;
  for (std::size_t position = 0; position < length;) {
    const std::size_t used = DecodeStrictUtf8(input + position, length - position, codePoint);
    if (used == 0) return errInvalidArgument;
    position += used;
    units += Utf16Units(codePoint);
  }
  try {
    destination.resize(units, u'\0');
  } catch (...) {
    return errOutOfMemory;
  }
  char16_t* out = destination.data();
  for (std::size_t position = 0; position < length;) {
    position += DecodeStrictUtf8(input + position, length - position, codePoint);
    out = PutUtf16(out, codePoint);
  }
  return sOk;
}

}  // namespace quon
