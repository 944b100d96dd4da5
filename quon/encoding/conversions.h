// Conversions between the UTF-16 text of framework interfaces and the multibyte text of the C library,
// plus a strict locale-independent UTF-8 decoder. Every conversion validates the whole input before it
// writes anything, so a failed conversion leaves no partial output behind.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace quon {

// Multibyte text of the process locale to UTF-16; a null text gives an empty string.
// Throws std::bad_cast for text the locale cannot decode, std::bad_alloc when the result cannot grow.
types::string16_t ConvertUtf8ToUtf16(const char* text);
// As above for the whole std::string, zero bytes included.
types::string16_t ConvertUtf8ToUtf16(const std::string& text);

// UTF-16 to multibyte text of the process locale; throws std::bad_cast or std::bad_alloc.
std::string ConvertUtf16ToUtf8(const char16_t* text, std::size_t length);
std::string ConvertUtf16ToUtf8(const types::string16_t& text);

// As ConvertUtf16ToUtf8, but a character the locale cannot encode becomes "?"; any other failure gives
// an empty result. Never throws.
std::string ConvertUtf16ToUtf8Replacing(const char16_t* text, std::size_t length) noexcept;
std::string ConvertUtf16ToUtf8Replacing(const types::string16_t& text) noexcept;

// Converts [begin, end) into `destination` from `offset` on; the bytes before the offset are kept and
// anything beyond the converted text is cut. errInvalidArgument (destination untouched) or
// errOutOfMemory on failure.
result_t ConvertUtf16RangeToUtf8(const char16_t* begin, const char16_t* end, std::string& destination,
                                 std::size_t offset) noexcept;

// Writes the converted text with one `write` call; on any failure the call writes zero bytes.
void WriteUtf16ToStream(std::ostream& stream, const char16_t* text, std::size_t length) noexcept;

// Each element is a code point; surrogate values pass through as single units. Values above 0x10FFFF
// throw std::bad_cast; growth failures throw std::bad_alloc.
types::string16_t ConvertWideToUtf16(const std::wstring& text);

// A private copy without allocator; throws std::bad_alloc.
types::string16_t CopyToString16(const char16_t* text, std::size_t length);

// Sets `destination` to its first `offset` units (zero-filled when it was shorter) followed by
// [begin, end). errOutOfMemory when it cannot grow.
result_t WriteUtf16At(const char16_t* begin, const char16_t* end, types::string16_t& destination,
                      std::size_t offset) noexcept;

// The same bytes, zero bytes included; throws std::bad_alloc.
std::string ToStdString(const char* text, std::size_t length);
std::string ToStdString(const types::string8_t& text);

// Strict UTF-8 decoding that ignores the locale: malformed continuation bytes, overlong forms,
// surrogate code points and values above 0x10FFFF return errInvalidArgument with `destination`
// unchanged; errOutOfMemory when it cannot grow. On success the former contents are replaced.
result_t DecodeUtf8ToUtf16(const char* bytes, std::size_t length, types::string16_t& destination) noexcept;

}  // namespace quon
