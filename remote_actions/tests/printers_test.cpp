// The result printers: aligned label and value blocks, the record blocks, address and time texts.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "quon/datetime/tests/zone_fixture.h"
#include "quon/datetime/time_error.h"
#include "remote_actions/printers.h"
#include "test_support/golden.h"

namespace vesk::remote_actions {
namespace {

// Under UTC and the C.UTF-8 locale.
using Printers = quon::datetime::testing::ZoneTest;

// Runs the printer into a string so that a test can compare whole blocks, padding included. The
// minimum width comes before the indent: (1, 4) means a label column of at least one and four
// leading spaces.
std::string Pairs(const LabelValuePairs& pairs, int minimumWidth, int indent) {
  std::ostringstream out;
  PrintLabelValuePairs(out, pairs, minimumWidth, indent);
  return out.str();
}

TEST_F(Printers, LabelsAlignOnePastTheWidestLabel) {
  // The label field is the larger of the widest label and the minimum, plus one, followed by " :
  // ". Here "State" gives 5 + 1 = 6, so "ID" gets four pad spaces. Below, the minimum of 6 beats
  // "Host" and gives a field of 7.
  EXPECT_EQ(Pairs({{"ID", "5"}, {"Type", "ODS"}, {"State", "Started"}}, 1, 4),
            "    ID     : 5\n"
            "    Type   : ODS\n"
            "    State  : Started\n");
  // The minimum wins over narrower labels.
  EXPECT_EQ(Pairs({{"Host", "a"}}, 6, 0), "Host    : a\n");
}

// The width is taken over all pairs before the empty ones are dropped: "Longest label" has 13
// columns, so "A" is padded to 14 although the long label itself is never shown.
TEST_F(Printers, EmptyValuesPrintNothingButStillWidenTheColumn) {
  EXPECT_EQ(Pairs({{"A", "1"}, {"Longest label", ""}, {"B", "2"}}, 0, 2),
            "  A              : 1\n"
            "  B              : 2\n");
  EXPECT_EQ(Pairs({{"A", ""}}, 0, 0), "");
}

// Neither bytes nor characters can serve as the width. The first label has six bytes and two
// characters but four columns, so the field is five wide and "ab" gets three pad spaces.
TEST_F(Printers, WidthsAreDisplayColumns) {
  // Double-width script counts two columns a character; a control character and an undecodable
  // byte count one each.
  EXPECT_EQ(Pairs({{"\xe6\x97\xa5\xe6\x9c\xac", "x"}, {"ab", "y"}}, 0, 0),
            "\xe6\x97\xa5\xe6\x9c\xac  : x\n"
            "ab    : y\n");
  // The literal is split after \x01 because the "b" would otherwise be read as another hex digit.
  // The label counts three columns, so the field is four and the single byte \xff gets three pad
  // spaces.
  EXPECT_EQ(Pairs({{"a\x01"
                    "b",
                    "x"},
                   {"\xff", "y"}},
                  0, 0),
            "a\x01"
            "b  : x\n"
            "\xff    : y\n");
}

// The fields get distinct values so that two swapped counters change the golden text. A negative
// value and the largest 64-bit value cover the sign and the widest number. Eleven fields are set,
// while the block has ten lines, as the count at the end checks.
TEST_F(Printers, ScanStatisticsShowTenCountersInTheirOrder) {
  ScanTaskStatistics statistics;
  statistics.scannedObjects = 1;
  statistics.totalDetectedObjects = 2;
  statistics.infectedAndOtherObjects = 3;
  statistics.processedObjects = 4;
  statistics.disinfectedObjects = 5;
  statistics.movedToBackupObjects = 6;
  statistics.removedObjects = 7;
  statistics.notDisinfectedObjects = 8;
  statistics.scanErrors = 9;
  statistics.passwordProtectedObjects = -10;
  statistics.skippedObjects = std::numeric_limits<std::int64_t>::max();
  std::ostringstream out;
  PrintScanStatistics(out, statistics);
  test_support::ExpectGolden(GOLDEN_DIRECTORY "/scan_statistics.txt", out.str());

  // A zero counter is a value, not an empty text, so its line must stay and end in " : 0".
  std::ostringstream zero;
  PrintScanStatistics(zero, ScanTaskStatistics{});
  const std::string text = zero.str();
  ASSERT_EQ(text.front(), '\r');
  // The leading carriage return is cut off first. The final newline yields no extra line from
  // getline, so the count is the number of printed lines.
  std::istringstream lines(text.substr(1));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_TRUE(line.ends_with(" : 0")) << line;
  EXPECT_EQ(count, 10);
}

TEST_F(Printers, BlockedHostLinesAndAHostWithoutAddress) {
  BlockedHost host;
  // The low half comes first, then the high half, then the family. For family 4 the low 32 bits
  // hold the address with its first octet on top: 0x0a000001 is 10.0.0.1.
  host.address = {0x0a000001, 0, 4};
  host.blockTime = 1709647629;    // 2024-03-05 14:07:09 UTC
  host.unblockTime = 1709651229;  // an hour later
  std::ostringstream out;
  PrintBlockedHost(out, host);
  EXPECT_EQ(out.str(),
            "\rHost                : 10.0.0.1\n"
            "Block date          : 2024-03-05 14:07\n"
            "Will be unblocked   : 2024-03-05 15:07\n");
  // Without a known family the address formats to an empty text, and a pair with an empty value
  // prints no line, so the label disappears too.
  host.address.family = 0;
  std::ostringstream none;
  PrintBlockedHost(none, host);
  EXPECT_EQ(none.str().find("Host"), std::string::npos);
}

TEST_F(Printers, BackupItemEscapesControlCharactersOfTheFileName) {
  BackupItem item;
  // The largest unsigned 64-bit value: printed through a signed type it would come out as -1.
  item.objectId = 18446744073709551615ull;
  // The tab and the newline must come out as the two-character texts \t and \n, or a file name
  // could start a line of its own in the listing. The backslash already in the name is passed
  // through single, not doubled.
  item.fileName = quon::types::string16_t(u"/tmp/a\tb\nc\\d");
  item.dangerLevel = types::DangerLevel::High;
  item.detectType = types::DetectType::Trojware;
  item.detectName = quon::types::string8_t("HEUR:Trojan.Linux.Agent.gen");
  item.compoundObject = true;
  // The field counts ticks of 100 ns, ten million to a second, and the first number is the tick
  // count at 1970-01-01. The sum is therefore Unix second 1709647629, shown as 2024-03-05
  // 14:07:09.
  item.addTime = {116444736000000000 + 1709647629 * 10'000'000ll};
  item.fileSize = 4096;
  std::ostringstream out;
  PrintBackupItem(out, item);
  EXPECT_EQ(out.str(),
            "ObjectId: 18446744073709551615\n"
            "    FileName                 : /tmp/a\\tb\\nc\\d\n"
            "    DangerLevel              : High\n"
            "    DetectType               : Trojware\n"
            "    DetectName               : HEUR:Trojan.Linux.Agent.gen\n"
            "    CompoundObject           : Yes\n"
            "    AddTime                  : 2024-03-05 14:07:09\n"
            "    FileSize                 : 4096\n");

  item.detectType = static_cast<types::DetectType::Type>(99);  // no name: the line is left out
  std::ostringstream unnamed;
  PrintBackupItem(unnamed, item);
  EXPECT_EQ(unnamed.str().find("DetectType"), std::string::npos);

  // A time that cannot be converted makes the printer throw. The stream must still be empty then,
  // so the times have to be formatted before the first character is written.
  item.addTime = {-2};
  std::ostringstream bad;
  EXPECT_THROW(PrintBackupItem(bad, item), quon::datetime::TimeSystemError);
  EXPECT_EQ(bad.str(), "");
}

TEST_F(Printers, TaskInfoShowsTheDisplayNameAndNamesEveryState) {
  TaskInfo task;
  task.id = 3;
  task.name = quon::types::string16_t(u"Scan_My_Computer");
  task.type = quon::types::string16_t(u"ODS");
  task.state = types::TaskState::Started;
  std::ostringstream out;
  PrintTaskInfo(out, task);
  EXPECT_EQ(out.str(),
            "Name: Scan_My_Computer\n"
            "    ID     : 3\n"
            "    Type   : ODS\n"
            "    State  : Started\n");

  // A display name takes the place of the internal name, which the first half of the test printed
  // because no display name was set.
  task.displayName = quon::types::string16_t(u"Full scan");
  // A state without a name prints as "Unknown", unlike the detect type of a backup item, whose
  // line is left out.
  task.state = static_cast<types::TaskState::Type>(9);
  // 0xdc00 is a low surrogate without its high one, so the text has no UTF-8 form. The type then
  // counts as empty and its line is dropped, with no exception.
  const char16_t unencodable[] = {u'O', 0xdc00, 0};
  task.type = quon::types::string16_t(unencodable);
  std::ostringstream other;
  PrintTaskInfo(other, task);
  EXPECT_EQ(other.str(),
            "Name: Full scan\n"
            "    ID     : 3\n"
            "    State  : Unknown\n");
}

// Takes the groups in written order and swaps the halves, since the low half is stored first:
// 2001:db8::1 becomes {1, 0x20010db800000000, 6}.
NetworkAddress Ipv6(std::uint16_t g0, std::uint16_t g1, std::uint16_t g2, std::uint16_t g3, std::uint16_t g4,
                    std::uint16_t g5, std::uint16_t g6, std::uint16_t g7) {
  // The parameters are 64 bits wide so that the shifts by 48 and 32 are valid; a 16-bit group
  // would be promoted only to int.
  auto half = [](std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return a << 48 | b << 32 | c << 16 | d;
  };
  return {half(g4, g5, g6, g7), half(g0, g1, g2, g3), 6};
}

TEST_F(Printers, IpAddressTexts) {
  struct Case {
    NetworkAddress address;
    const char* text;
  };
  // The first run of two or more zero groups becomes "::", even when a later run is longer, as in
  // "1::2:0:0:0:3"; a lone zero group stays "0". The last two groups turn into dotted IPv4 after
  // the prefixes shown, including a sixth group of 5efe, but "::1" and "::ffff", whose seventh
  // group is zero, stay hexadecimal.
  const Case cases[] = {
      {{0x0a000001, 0, 4}, "10.0.0.1"},
      {{0xffffffffc0a80001, 0, 4}, "192.168.0.1"},  // only the low 32 bits count
      {{0x0a000001, 0, 0}, ""},
      {{1, 0, 5}, ""},
      {Ipv6(0, 0, 0, 0, 0, 0, 0, 0), "::"},
      {Ipv6(0, 0, 0, 0, 0, 0, 0, 1), "::1"},
      {Ipv6(0x2001, 0xdb8, 0, 0, 0, 0, 0, 1), "2001:db8::1"},
      {Ipv6(1, 0, 0, 2, 0, 0, 0, 3), "1::2:0:0:0:3"},
      {Ipv6(1, 2, 3, 4, 5, 6, 7, 0), "1:2:3:4:5:6:7:0"},
      {Ipv6(1, 2, 3, 4, 5, 6, 0, 0), "1:2:3:4:5:6::"},
      {Ipv6(1, 0, 3, 4, 5, 6, 7, 8), "1:0:3:4:5:6:7:8"},
      {Ipv6(0, 0, 0, 0, 0, 0xffff, 0x102, 0x304), "::ffff:1.2.3.4"},
      {Ipv6(0, 0, 0, 0, 0xffff, 0, 0x102, 0x304), "::ffff:0:1.2.3.4"},
      {Ipv6(0, 0, 0, 0, 0, 0, 0x102, 0x304), "::1.2.3.4"},
      {Ipv6(0, 0, 0, 0, 0, 0, 0, 0xffff), "::ffff"},
      {Ipv6(0xfe80, 0, 0, 0, 0, 0x5efe, 0x102, 0x304), "fe80::5efe:1.2.3.4"},
      {Ipv6(0xfe80, 1, 2, 3, 4, 0x5efe, 0x102, 0x304), "fe80:1:2:3:4:5efe:1.2.3.4"},
      {Ipv6(0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff),
       "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatIpAddress(c.address), c.text) << c.text;
}

TEST_F(Printers, LocalTimeFormatLimitsAndFailures) {
  EXPECT_EQ(FormatLocalTime(0, "%Y-%m-%d %H:%M"), "1970-01-01 00:00");
  // strftime returns 0 both for an empty result and for one that does not fit, so the empty format
  // must be told apart from the overflow checked next.
  EXPECT_EQ(FormatLocalTime(0, ""), "");
  // The pair of lengths pins the limit: 2047 characters are returned whole, while 2048 throw
  // instead of being cut.
  EXPECT_THROW(FormatLocalTime(0, std::string(2048, 'x').c_str()), std::out_of_range);
  EXPECT_EQ(FormatLocalTime(0, std::string(2047, 'x').c_str()), std::string(2047, 'x'));
  try {
    // The year of this second does not fit the int field of struct tm, so localtime_r fails and
    // the failure must surface as an exception.
    FormatLocalTime(std::numeric_limits<std::int64_t>::max(), "%Y");
    ADD_FAILURE();
  } catch (const std::system_error& e) {
    // rfind limited to position 0 is a prefix test: the system's own wording may follow, but the
    // prefix has to match letter for letter.
    EXPECT_EQ(std::string(e.what()).rfind("System funcction '::localtime_r' ends with error. In ", 0), 0u);
  }
}

TEST_F(Printers, DecimalTexts) {
  // The smallest value has no positive counterpart in 64 bits, so a formatter that negates first
  // would overflow here.
  EXPECT_EQ(FormatDecimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatDecimal(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
  EXPECT_EQ(FormatDecimal(std::int64_t{0}), "0");
}

}  // namespace
}  // namespace vesk::remote_actions
