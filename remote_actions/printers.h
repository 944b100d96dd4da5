// Text blocks of the records that actions print: aligned label and value lines for scan statistics,
// blocked hosts, backup items and tasks, and the texts of addresses and times.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "remote_actions/printer_records.h"
#include "vesk_common/interfaces/task_records.h"

namespace vesk::remote_actions {

using LabelValuePairs = std::vector<std::pair<std::string, std::string>>;

// One line "<indent><label><padding> : <value>" per pair with a value; the colons line up one column
// past the wider of `minimumWidth` and the widest label (labels of empty values count too).
// Widths are display columns of the process locale.
std::ostream& PrintLabelValuePairs(std::ostream& stream, const LabelValuePairs& pairs, int minimumWidth,
                                   int indent);

// Each starts with a carriage return, so that the block begins at the start of a console line.
std::ostream& PrintScanStatistics(std::ostream& stream, const ScanTaskStatistics& statistics);
std::ostream& PrintBlockedHost(std::ostream& stream, const BlockedHost& host);

std::ostream& PrintBackupItem(std::ostream& stream, const BackupItem& item);
std::ostream& PrintTaskInfo(std::ostream& stream, const TaskInfo& task);

// Dotted quad for IPv4, the compressed group form for IPv6, empty for any other family.
std::string FormatIpAddress(const NetworkAddress& address);

// strftime of `format` for the local time of POSIX `seconds`; std::system_error when the time has no
// local reading, std::out_of_range "Format specification is too long" for oversized formats.
std::string FormatLocalTime(std::int64_t seconds, const char* format);

std::string FormatDecimal(std::int64_t value);
std::string FormatDecimal(std::uint64_t value);

// The catalogue message that names a task state; states outside the enumeration name Unknown.
Msg TaskStateMessage(types::TaskState::Type state);

}  // namespace vesk::remote_actions
