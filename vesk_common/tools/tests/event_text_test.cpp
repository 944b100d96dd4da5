// Events as key=value lines and as a JSON object; the JSON form is read back with a JSON reader.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>

#include "quon/datetime/tests/zone_fixture.h"
#include "vesk_common/tools/event_text.h"

namespace vesk::tools {
namespace {

namespace kind = quon::variant_kind;
namespace field = types::AdditionalName;

// Formats events in both output modes and compares the exact text, or reads the JSON form back to
// show that nothing was lost in escaping. MakeEvent supplies the fixed part, a product event
// without a user or extra fields; tests then append fields through Add and AddText and render them
// with Format. The fixed fields come first and the added ones follow in the order they were
// appended. The expected dates rely on the fixture's time zone.
Event MakeEvent() {
  Event event;
  event.EventId = 17;
  event.EventType = types::EventName::TaskStateChanged;
  event.DangerLevel = types::DangerLevel::Informational;
  event.Initiator = types::Initiator::Product;
  event.Date = 1709647629;  // 2024-03-05 14:07:09 UTC
  return event;
}

// The name is taken as a plain integer and cast, so that a test can also use a number such as 9999
// that has no field name.
template <std::uint32_t Kind>
void Add(Event& event, std::int32_t name, quon::VariantPayloadOf<Kind> value) {
  event.AdditionalData.push_back(
      EventDataEntry{static_cast<field::Type>(name), quon::Variant::Make<Kind>(std::move(value))});
}

void AddText(Event& event, std::int32_t name, const std::string& text) {
  Add<kind::String8>(event, name, quon::types::string8_t(text));
}

std::string Format(const Event& event, int mode) {
  std::ostringstream out;
  FormatEvent(event, mode, out);
  return out.str();
}

// A parse failure is reported with the reader's message and the text, but does not stop the test;
// the checks that follow then run on whatever was read.
Json::Value ParseJson(const std::string& text) {
  Json::Value value;
  Json::Reader reader;
  EXPECT_TRUE(reader.parse(text, value)) << reader.getFormattedErrorMessages() << text;
  return value;
}

// Under UTC and the C.UTF-8 locale.
using EventText = quon::datetime::testing::ZoneTest;

TEST_F(EventText, KeyValueLinesInFieldOrderWithNamesForEnumerations) {
  Event event = MakeEvent();
  event.Initiator = types::Initiator::User;
  event.User.emplace(EventUser{1000, quon::types::string16_t(u"alice")});
  Add<kind::UInt32>(event, field::TaskState, 6);       // named by its enumeration
  Add<kind::UInt32>(event, field::UpdateProgress, 6);  // no enumeration of that name
  AddText(event, field::TaskName, "with\ttab");        // not a path: kept as it is
  AddText(event, field::FileName, "/tmp/a\tb\nc\\d");  // a path: control characters escaped
  AddText(event, field::PrevTaskState, "1");           // a numeric text of an enumeration
  // A value without a text form must not end the event: its line says <CORRUPTED> and the next
  // field still follows.
  Add<kind::Oword>(event, field::ObjectName, quon::VariantOword{});
  // A field number without a name is still written, with nothing before the equals sign.
  AddText(event, 9999, "nameless");
  // Of the two texts holding a tab only the path is escaped, and the backslash already in that
  // path is not doubled. An enumeration is named whether its number came as an integer (6,
  // Stopped) or as text ("1", Started).
  EXPECT_EQ(Format(event, kEventKeyValueLines),
            "EventType=TaskStateChanged\n"
            "EventId=17\n"
            "Initiator=User\n"
            "UserName=alice\n"
            "UserId=1000\n"
            "Date=2024-03-05 14:07:09\n"
            "DangerLevel=Informational\n"
            "TaskState=Stopped\n"
            "UpdateProgress=6\n"
            "TaskName=with\ttab\n"
            "FileName=/tmp/a\\tb\\nc\\d\n"
            "PrevTaskState=Started\n"
            "ObjectName=<CORRUPTED>\n"
            "=nameless\n");
}

// Two things must hold for the user lines: the initiator is User, and a user is present. Each of
// the two events lacks one of them.
TEST_F(EventText, UserIsShownOnlyForAUserInitiatorThatCarriesOne) {
  Event withoutUser = MakeEvent();
  withoutUser.Initiator = types::Initiator::User;
  Event otherInitiator = MakeEvent();
  otherInitiator.User.emplace(EventUser{5, quon::types::string16_t(u"bob")});
  for (const Event* event : {&withoutUser, &otherInitiator}) {
    const std::string text = Format(*event, kEventKeyValueLines);
    EXPECT_EQ(text.find("UserName"), std::string::npos) << text;
    EXPECT_EQ(text.find("UserId"), std::string::npos);
  }
}

TEST_F(EventText, EventWithoutFieldsEndsAfterTheDangerLevel) {
  const std::string lines = Format(MakeEvent(), kEventKeyValueLines);
  EXPECT_TRUE(lines.ends_with("\nDangerLevel=Informational\n")) << lines;
  // The identifier is quoted like the other values, and the object is written without a line
  // break.
  EXPECT_EQ(Format(MakeEvent(), kEventJsonObject),
            "{\"EventType\": \"TaskStateChanged\",\"EventId\": \"17\",\"Initiator\": \"Product\","
            "\"Date\": \"2024-03-05 14:07:09\",\"DangerLevel\": \"Informational\"}");
}

TEST_F(EventText, JsonFormEscapesSoThatEveryTextParsesBack) {
  const std::string awkward = "say \"hi\" \\ back\\slash\a\b\t\n\v\f\r\x01\x1f end";
  Event event = MakeEvent();
  AddText(event, field::FileName, awkward);
  AddText(event, field::TaskName, awkward);
  AddText(event, field::Path, "C:\\dir\\\"quoted\"");
  AddText(event, 9999, "nameless");
  const std::string text = Format(event, kEventJsonObject);
  // Line feeds inside values are escaped, so the object stays on one line.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const Json::Value parsed = ParseJson(text);
  EXPECT_EQ(parsed["FileName"].asString(), awkward);
  EXPECT_EQ(parsed["TaskName"].asString(), awkward);
  EXPECT_EQ(parsed["Path"].asString(), "C:\\dir\\\"quoted\"");
  EXPECT_EQ(parsed[""].asString(), "nameless");
  EXPECT_EQ(parsed["EventId"].asString(), "17");
  // A tab reads as backslash and t in the written text of both forms.
  EXPECT_NE(text.find("slash\\u0007\\b\\t\\n\\u000b"), std::string::npos) << text;
}

TEST_F(EventText, LongFileNamesAreShortenedOnlyInJsonForm) {
  const std::string exact(kLongFileNameLimit, 'x');
  // 1003 + 8 + 1003 bytes. The middle holds a quote and a backslash, which take two bytes each
  // once escaped; the expected note says 8 and not 10, so the cut is counted on the raw name.
  std::string longer = std::string(1003, 'a') + "\"MIDDLE\\" + std::string(1003, 'z');
  Event event = MakeEvent();
  AddText(event, field::FileName, exact);
  AddText(event, field::FileName, longer);
  const Json::Value parsed = ParseJson(Format(event, kEventJsonObject));
  // The reader keeps the last of two equal keys: the shortened one.
  EXPECT_EQ(parsed["FileName"].asString(),
            std::string(1003, 'a') + "...<Cut out 8 bytes>..." + std::string(1003, 'z'));

  // Needs an event of its own, because in the first one the shortened name hides this one under
  // the same key. A name exactly at the limit stays whole.
  Event whole = MakeEvent();
  AddText(whole, field::FileName, exact);
  EXPECT_EQ(ParseJson(Format(whole, kEventJsonObject))["FileName"].asString(), exact);
  // The line form writes the same long name in full.
  const std::string lines = Format(event, kEventKeyValueLines);
  EXPECT_NE(lines.find("FileName=" + longer + "\n"), std::string::npos);
}

TEST_F(EventText, ShortenedFileNameIsCutOnWholeCharacters) {
  // Two-byte characters throughout: both cut points of the byte halves fall inside a character.
  std::string cyrillic;
  while (cyrillic.size() < 2101) cyrillic += "\xd0\x96";
  // 1051 two-byte characters and this single byte make 2103 bytes. The odd byte at the end is why
  // the tail is checked below with one byte taken off.
  cyrillic += "x";
  Event event = MakeEvent();
  AddText(event, field::FileName, cyrillic);
  const std::string written = ParseJson(Format(event, kEventJsonObject))["FileName"].asString();
  const std::size_t note = written.find("...<Cut out ");
  ASSERT_NE(note, std::string::npos);
  const std::size_t head = note;
  // The tail starts after the four characters of ">...", searched for from the note on.
  const std::size_t tail = written.size() - (written.find(">...", note) + 4);
  // 12 is the length of "...<Cut out "; std::stoul stops at the space after the number.
  const std::size_t cut = std::stoul(written.substr(note + 12));
  // Head, cut and tail must add up to the original: bytes given up to keep a character whole are
  // counted as cut.
  EXPECT_EQ(head + cut + tail, cyrillic.size());
  EXPECT_EQ(written.substr(0, head), cyrillic.substr(0, head));
  EXPECT_EQ(written.substr(written.size() - tail), cyrillic.substr(cyrillic.size() - tail));
  // An even head, and an even tail once the final "x" is taken off, mean that no two-byte
  // character was split.
  EXPECT_EQ(head % 2, 0u);
  EXPECT_EQ((tail - 1) % 2, 0u);
}

TEST_F(EventText, SettingsFieldIsWrittenWithoutAKey) {
  Event event = MakeEvent();
  // A settings text with two sections, a padded pair, a line that is no pair, an empty line and
  // quotes.
  AddText(event, field::Settings, "[General]\n  A = 1 \nnot a pair\n\nB=2 \"q\"\n[Other]\nC=3");
  const std::string lines = Format(event, kEventKeyValueLines);
  // The line form copies the text untouched and adds the closing line feed.
  EXPECT_EQ(lines.substr(lines.find("DangerLevel")),
            "DangerLevel=Informational\n[General]\n  A = 1 \nnot a pair\n\nB=2 \"q\"\n[Other]\nC=3\n");
  const std::string json = Format(event, kEventJsonObject);
  // In JSON a pair becomes a member of its own, trimmed and prefixed with its section, as in
  // "General.A". Lines that are no pair vanish, which the line form does not do.
  EXPECT_NE(json.find(",\"General.A\": \"1\",\"General.B\": \"2 \\\"q\\\"\",\"Other.C\": \"3\"}"),
            std::string::npos)
      << json;
  const Json::Value parsed = ParseJson(json);
  EXPECT_EQ(parsed["General.B"].asString(), "2 \"q\"");
  // Five fixed fields and three settings.
  EXPECT_EQ(parsed.size(), 8u);
}

TEST_F(EventText, SettingsWithoutPairsLeaveTheJsonObjectWellFormed) {
  Event event = MakeEvent();
  // Nothing here becomes a member, so no comma may be left behind after the danger level.
  AddText(event, field::Settings, "[General]\njust words\n");
  const std::string json = Format(event, kEventJsonObject);
  EXPECT_TRUE(json.ends_with("\"DangerLevel\": \"Informational\"}")) << json;
  EXPECT_EQ(ParseJson(json).size(), 5u);
}

TEST_F(EventText, DateWithoutLocalTimeIsASystemError) {
  Event event = MakeEvent();
  // The year of this many seconds does not fit the int in struct tm, so localtime_r has to fail.
  event.Date = std::numeric_limits<std::int64_t>::max();
  std::ostringstream out;
  try {
    FormatEvent(event, kEventKeyValueLines, out);
    ADD_FAILURE();
  } catch (const std::system_error& e) {
    // rfind with position 0 tests for a beginning only; the rest of the message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("System funcction '::localtime_r' ends with error. In ", 0), 0u)
        << e.what();
  }
}

}  // namespace
}  // namespace vesk::tools
