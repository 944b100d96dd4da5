// Result printers: label and value layout, the record blocks built on it, address and time texts.
#include "remote_actions/printers.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string_view>

#include "localization/localization.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/event_text.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {

namespace {

std::wstring WidenForMeasure(const std::string& label) {
  std::wstring wide(label.size(), L'\0');
  const char* source = label.data();
  std::mbstate_t state{};
  const std::size_t count = ::mbsnrtowcs(wide.data(), &source, label.size(), wide.size(), &state);
  if (count != static_cast<std::size_t>(-1)) {
    wide.resize(count);
    return wide;
  }
  // Undecodable: one column per byte, as the byte's sign-extended value.
  wide.clear();
  for (char c : label) wide += static_cast<wchar_t>(static_cast<signed char>(c));
  return wide;
}

int DisplayWidth(const std::string& label) {
  const std::wstring wide = WidenForMeasure(label);
  const int width = ::wcswidth(wide.c_str(), wide.size());
  return width < 0 ? static_cast<int>(wide.size()) : width;
}

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

// "%s: %s\n"
void WriteHeadLine(std::ostream& stream, const std::string& label, const std::string& value) {
  stream << label << ": " << value << '\n';
}

// Control characters of a file name shown as two-character escapes; everything else as it is.
std::string EscapeFileName(const std::string& text) {
  static constexpr std::string_view kEscaped = "\a\b\t\n\v\f\r";
  static constexpr std::string_view kLetters = "abtnvfr";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const std::size_t at = kEscaped.find(c);
    if (at == std::string_view::npos) {
      escaped += c;
    } else {
      escaped += '\\';
      escaped += kLetters[at];
    }
  }
  return escaped;
}

// The type identifier in the locale's encoding, or empty when any character has no encoding there.
std::string TaskTypeText(const quon::types::string16_t& type) {
  try {
    return quon::ConvertUtf16ToUtf8(type);
  } catch (const std::bad_cast&) {
    return std::string();
  }
}

unsigned Group(const NetworkAddress& address, int index) {
  const std::uint64_t half = index < 4 ? address.high : address.low;
  return static_cast<unsigned>((half >> (48 - 16 * (index % 4))) & 0xffff);
}

bool HasDottedTail(const NetworkAddress& a) {
  const std::uint64_t upper = a.low >> 32;
  if (a.high == 0 && (upper == 0x0000ffff || upper == 0xffff0000)) return true;  // mapped, translated
  if (a.high == 0 && upper == 0 && a.low >= 0x10000) return true;                // compatible
  return Group(a, 5) == 0x5efe;                                                  // ISATAP
}

std::string DottedQuad(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", (value >> 24) & 0xff, (value >> 16) & 0xff,
                (value >> 8) & 0xff, value & 0xff);
  return text;
}

// The first run of two or more zero groups is compressed, not the longest one.
std::string FormatIpv6(const NetworkAddress& address) {
  if (address.low == 0 && address.high == 0) return "::";
  const bool tail = HasDottedTail(address);
  const int groups = tail ? 6 : 8;
  int runStart = -1;
  int runEnd = -1;
  for (int i = 0; i < groups && runStart < 0; ++i) {
    int j = i;
    while (j < groups && Group(address, j) == 0) ++j;
    if (j - i >= 2) {
      runStart = i;
      runEnd = j;
    }
  }
  std::string text;
  bool afterRun = false;
  for (int i = 0; i < groups; ++i) {
    if (i == runStart) {
      text += "::";
      i = runEnd - 1;
      afterRun = true;
      continue;
    }
    if (!text.empty() && !afterRun) text += ':';
    afterRun = false;
    char group[8];
    std::snprintf(group, sizeof group, "%x", Group(address, i));
    text += group;
  }
  if (tail) {
    if (!afterRun) text += ':';
    text += DottedQuad(static_cast<std::uint32_t>(address.low));
  }
  return text;
}

}  // namespace

std::ostream& PrintLabelValuePairs(std::ostream& stream, const LabelValuePairs& pairs, int minimumWidth,
                                   int indent) {
  std::vector<int> widths;
  widths.reserve(pairs.size());
  int column = minimumWidth;
  for (const auto& pair : pairs) {
    widths.push_back(DisplayWidth(pair.first));
    column = std::max(column, widths.back());
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].second.empty()) continue;
    stream << std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') << pairs[i].first
           << std::string(static_cast<std::size_t>(column + 1 - widths[i]), ' ') << " : " << pairs[i].second
           << '\n';
  }
  return stream;
}

std::ostream& PrintScanStatistics(std::ostream& stream, const ScanTaskStatistics& s) {
  const LabelValuePairs pairs = {
      {Tr(msg::ScannedObjects), FormatDecimal(s.scannedObjects)},
      {Tr(msg::TotalDetectedObjects), FormatDecimal(s.totalDetectedObjects)},
      {Tr(msg::InfectedOtherObjects), FormatDecimal(s.infectedAndOtherObjects)},
      {Tr(msg::CuredObjects), FormatDecimal(s.disinfectedObjects)},
      {Tr(msg::MovedToBackup), FormatDecimal(s.movedToBackupObjects)},
      {Tr(msg::RemovedObjects), FormatDecimal(s.removedObjects)},
      {Tr(msg::NotCuredObjects), FormatDecimal(s.notDisinfectedObjects)},
      {Tr(msg::ScanErrors), FormatDecimal(s.scanErrors)},
      {Tr(msg::PasswordProtectedObjects), FormatDecimal(s.passwordProtectedObjects)},
      {Tr(msg::SkippedObjects), FormatDecimal(s.skippedObjects)},
  };
  stream << '\r';
  return PrintLabelValuePairs(stream, pairs, 26, 0);
}

std::ostream& PrintBlockedHost(std::ostream& stream, const BlockedHost& host) {
  const LabelValuePairs pairs = {
      {Tr(msg::Host), FormatIpAddress(host.address)},
      {Tr(msg::BlockDate), FormatLocalTime(host.blockTime, "%Y-%m-%d %H:%M")},
      {Tr(msg::WillBeUnblocked), FormatLocalTime(host.unblockTime, "%Y-%m-%d %H:%M")},
  };
  stream << '\r';
  return PrintLabelValuePairs(stream, pairs, 18, 0);
}

std::ostream& PrintBackupItem(std::ostream& stream, const BackupItem& item) {
  const LabelValuePairs pairs = {
      {"FileName", EscapeFileName(quon::ConvertUtf16ToUtf8Replacing(item.fileName))},
      {"DangerLevel", types::ToString(item.dangerLevel)},
      {"DetectType", types::ToString(item.detectType)},
      {"DetectName", std::string(item.detectName.data(), item.detectName.size())},
      {"CompoundObject", types::ToString(item.compoundObject)},
      {"AddTime", quon::datetime::FormatLocalDatetime(item.addTime, "%Y-%m-%d %H:%M:%S")},
      {"FileSize", FormatDecimal(item.fileSize)},
  };
  WriteHeadLine(stream, "ObjectId", FormatDecimal(item.objectId));
  return PrintLabelValuePairs(stream, pairs, 23, 4);
}

std::ostream& PrintTaskInfo(std::ostream& stream, const TaskInfo& task) {
  const quon::types::string16_t& name = task.displayName.size() != 0 ? task.displayName : task.name;
  const LabelValuePairs pairs = {
      {Tr(msg::TaskInfoID), FormatDecimal(task.id)},
      {Tr(msg::TaskInfoType), TaskTypeText(task.type)},
      {Tr(msg::TaskInfoState), Tr(TaskStateMessage(task.state))},
  };
  WriteHeadLine(stream, Tr(msg::TaskInfoName), quon::ConvertUtf16ToUtf8Replacing(name));
  return PrintLabelValuePairs(stream, pairs, 1, 4);
}

std::string FormatIpAddress(const NetworkAddress& address) {
  switch (address.family) {
    case 4:
      return DottedQuad(static_cast<std::uint32_t>(address.low));
    case 6:
      return FormatIpv6(address);
    default:
      return std::string();
  }
}

std::string FormatLocalTime(std::int64_t seconds, const char* format) {
  return tools::FormatLocalSeconds(seconds, format);
}

std::string FormatDecimal(std::int64_t value) { return std::to_string(value); }

std::string FormatDecimal(std::uint64_t value) { return std::to_string(value); }

Msg TaskStateMessage(types::TaskState::Type state) {
  static constexpr Msg kStateMessages[] = {
      msg::TaskStateStarting, msg::TaskStateStarted,  msg::TaskStatePausing, msg::TaskStateSuspended,
      msg::TaskStateResuming, msg::TaskStateStopping, msg::TaskStateStopped, msg::TaskStateUnknown};
  const auto index = static_cast<std::uint32_t>(state);
  return index < std::size(kStateMessages) ? kStateMessages[index] : msg::TaskStateUnknown;
}

}  // namespace vesk::remote_actions
