// The two text forms of a product event: key=value lines for the terminal and a one-line JSON object
// for readers that parse it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "vesk_common/interfaces/event_records.h"

namespace vesk::tools {

enum EventTextMode : int {
  kEventKeyValueLines = 0,
  kEventJsonObject = 1,
};

// Writes the head fields (type, id, initiator, user when the initiator is User, local date, danger
// level) and then every additional field by its name. In key=value form each field is one line; the
// control characters of file names and paths are shown as two-character escapes. In JSON form every
// key and value is a JSON string, escaped so that a JSON reader gets the texts back unchanged; a file
// name longer than kLongFileNameLimit bytes keeps its beginning and end around a note of the bytes cut
// out. A field value that cannot be made text shows as "<CORRUPTED>". Nothing is flushed.
// Throws std::system_error when the date has no local time, std::bad_cast for a user name the locale
// cannot encode, and what the stream throws.
void FormatEvent(const Event& event, int mode, std::ostream& stream);

inline constexpr std::size_t kLongFileNameLimit = 2006;

// The key=value pairs of an ini-style settings text as JSON members ("section.key": "value"), joined
// by `separator`. Lines that are not pairs have no place in a JSON object and are left out.
std::string SettingsTextToJsonFields(const std::string& text, char separator);

// strftime of `format` for the local time of POSIX `seconds`. std::system_error when the C library
// cannot convert the time; std::out_of_range "Format specification is too long" for an oversized
// format or expansion; an empty format gives an empty text.
std::string FormatLocalSeconds(std::int64_t seconds, const char* format);

}  // namespace vesk::tools
