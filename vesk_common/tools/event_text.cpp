// Event records written as key=value lines or as a JSON object.
#include "vesk_common/tools/event_text.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string_view>
#include <system_error>

#include <boost/algorithm/string/trim.hpp>

#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "vesk_common/tools/arguments.h"
#include "vesk_common/tools/event_text_values.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::tools {

namespace {

// Writes one event through an EventWriter, which hides the difference between lines and JSON from
// FormatEvent: Open, the head fields, the additional data in their stored order, then Close.
// Separators go in front of every piece but the first, so a piece can be left out without a trace.
// Additional values become text according to their variant kind, and a failure there is replaced
// by a marker. Pieces reach the stream as they are made, so an exception from a later head field
// leaves the earlier ones written.
constexpr const char* kSourceFile = "vesk_common/tools/event_text.cpp";
constexpr const char* kCorrupted = "<CORRUPTED>";
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

// The two-character escapes of the control characters in file names and paths (key=value form).
const char* PathEscape(char c) {
  switch (c) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    default:
      return nullptr;
  }
}

// In the line form a raw newline in a file name would end the field and make the rest look like
// another one.
std::string EscapePath(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // A null result means that the byte has no escape and is copied as it is.
    if (const char* replacement = PathEscape(c))
      escaped += replacement;
    else
      escaped += c;
  }
  return escaped;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative there
        // and wrongly taken for control characters. They are copied unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[7];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += code;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

std::string JsonMember(const std::string& key, std::string_view value) {
  std::string member;
  AppendJsonString(member, key);
  member += ": ";
  AppendJsonString(member, value);
  return member;
}

// Continuation bytes have the form 10xxxxxx: 0xA9 masks to 0x80 and is one, 0xC3 masks to 0xC0 and
// starts a character.
bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// A long file name keeps its first and last bytes, each part ending and starting on a whole character,
// so the text stays valid UTF-8; the note counts exactly the bytes left out.
std::string ShortenedJsonMember(const std::string& key, const std::string& value) {
  // Requires a value longer than kLongFileNameLimit, which Additional checks; for a value shorter
  // than `kept` the subtraction below would wrap. An ASCII name of 3000 bytes keeps 1003 at each
  // end and reports 994 cut out.
  const std::size_t kept = kLongFileNameLimit / 2;
  std::size_t headEnd = kept;
  while (headEnd > 0 && IsUtf8Continuation(value[headEnd])) --headEnd;
  std::size_t tailStart = value.size() - kept;
  while (tailStart < value.size() && IsUtf8Continuation(value[tailStart])) ++tailStart;
  const std::size_t cut = tailStart - headEnd;
  std::string member;
  AppendJsonString(member, key);
  member += ": \"";
  std::string part;
  // The raw bytes are cut first and escaped afterwards, so the cut cannot fall inside an escape
  // sequence.
  AppendJsonString(part, std::string_view(value).substr(0, headEnd));
  // Drops both quotes that AppendJsonString added, as the string is already open.
  member.append(part, 1, part.size() - 2);
  member += "...<Cut out " + std::to_string(cut) + " bytes>...";
  part.clear();
  AppendJsonString(part, std::string_view(value).substr(tailStart));
  // Drops the opening quote and keeps the closing one, which ends the member's string.
  member.append(part, 1, part.size() - 1);
  return member;
}

// Enumeration-typed fields show names: a number by the field's enumeration, a numeric text likewise.
std::string AdditionalValueText(const quon::Variant& value, const std::string& key) {
  namespace kind = quon::variant_kind;
  // Covers the name lookup as well as the text conversion, so one unreadable value costs its own
  // field and the rest of the event is still written.
  try {
    switch (value.Kind()) {
      case kind::UInt32:
        return types::EnumToString(key, *value.GetIf<kind::UInt32>());
      case kind::String8:
      case kind::String16:
        return types::EnumValueTextToName(key, VariantToString(value));
      default:
        return VariantToString(value);
    }
  } catch (...) {
    return kCorrupted;
  }
}

bool IsPathField(types::AdditionalName::Type name) {
  using namespace types::AdditionalName;
  return name == FileName || name == UpdateSource || name == ModuleName || name == Path;
}

// Serves one event: first_ is never set back, so a second event needs a new writer. The stream is
// held by reference and must outlive it. A mode other than kEventJsonObject gives lines.
class EventWriter {
 public:
  EventWriter(int mode, std::ostream& stream) : json_(mode == kEventJsonObject), stream_(stream) {}

  void Open() {
    if (json_) stream_ << '{';
  }
  // The newline ends the last line, since Separate writes them between fields only; the JSON
  // object gets none after its brace.
  void Close() { stream_ << (json_ ? '}' : '\n'); }

  void Field(const std::string& key, const std::string& value) {
    Separate();
    if (json_)
      stream_ << JsonMember(key, value);
    else
      stream_ << key << '=' << value;
  }

  void Additional(const EventDataEntry& entry) {
    const std::string key = types::ToString(entry.Name);
    const std::string value = AdditionalValueText(entry.Value, key);
    // Tested before the general path because settings are written without the key.
    if (entry.Name == types::AdditionalName::Settings) return Settings(value);
    if (json_ && entry.Name == types::AdditionalName::FileName && value.size() > kLongFileNameLimit) {
      Separate();
      stream_ << ShortenedJsonMember(key, value);
      return;
    }
    // JSON strings get their own escaping later; escaping the path here too would hand the reader
    // a backslash and a letter in place of the control character.
    Field(key, !json_ && IsPathField(entry.Name) ? EscapePath(value) : value);
  }

 private:
  // To be called once right before each piece that is really written.
  void Separate() {
    if (!first_) stream_ << (json_ ? ',' : '\n');
    first_ = false;
  }

  // Written without a key of its own: the settings text as it is, or its pairs as members.
  void Settings(const std::string& value) {
    if (!json_) {
      Separate();
      stream_ << value;
      return;
    }
    const std::string members = SettingsTextToJsonFields(value, ',');
    // Returns before Separate, since a comma with no member after it would break the object.
    if (members.empty()) return;
    Separate();
    stream_ << members;
  }

  bool json_;
  std::ostream& stream_;
  bool first_ = true;
};

}  // namespace

std::string FormatLocalSeconds(std::int64_t seconds, const char* format) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  struct tm local {};
  if (!::localtime_r(&time, &local)) {
    throw std::system_error(errno, std::system_category(),
                            std::string("System funcction '::localtime_r' ends with error. In ") +
                                kSourceFile + ":" + std::to_string(__LINE__));
  }
  return quon::datetime::FormatTime(local, format);
}

void FormatEvent(const Event& event, int mode, std::ostream& stream) {
  EventWriter writer(mode, stream);
  writer.Open();
  writer.Field("EventType", types::ToString(event.EventType));
  writer.Field("EventId", std::to_string(event.EventId));
  writer.Field("Initiator", types::ToString(event.Initiator));
  // A User initiator without a user record is written without the two user fields.
  if (event.Initiator == types::Initiator::User && event.User.has_value()) {
    writer.Field("UserName", quon::ConvertUtf16ToUtf8(event.User->UserName));
    writer.Field("UserId", std::to_string(event.User->UserId));
  }
  writer.Field("Date", FormatLocalSeconds(event.Date, kDateFormat));
  writer.Field("DangerLevel", types::ToString(event.DangerLevel));
  for (const EventDataEntry& entry : event.AdditionalData) writer.Additional(entry);
  writer.Close();
}

std::string SettingsTextToJsonFields(const std::string& text, char separator) {
  std::istringstream lines(text);
  std::string line;
  std::string section;
  std::string fields;
  while (std::getline(lines, line)) {
    // Also removes the carriage return that std::getline leaves on lines ending in CR LF.
    boost::algorithm::trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      // A header replaces the section for the lines after it; "[]" leaves it empty, and the keys
      // then stand alone.
      section.clear();
      for (char c : line)
        if (c != '[' && c != ']') section += c;
      continue;
    }
    std::string key;
    std::string value;
    try {
      SplitKeyValue(line, key, value);
    } catch (const InvalidKeyValueException&) {
      continue;
    }
    if (!fields.empty()) fields += separator;
    // After "[Net]" the line "Port = 80" becomes "Net.Port": "80". Values stay strings even when
    // numeric, and a repeated key yields a repeated member.
    fields += JsonMember(section.empty() ? key : section + "." + key, value);
  }
  return fields;
}

}  // namespace vesk::tools
