// The ini-style settings reader: "[section]" lines and key=value lines, nothing else.
#include "vesk_common/settings/settings_ini_reader.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "quon/base/objptr.h"
#include "quon/trace/trace_record.h"
#include "vesk_common/settings/secret_values.h"
#include "vesk_common/settings/settings_reader_trace.h"
#include "vesk_common/tools/arguments.h"
#include "vesk_common/tools/file_operations.h"

namespace vesk::tools {

namespace {

constexpr std::size_t kMaxLineLength = 4096;
constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(kBlanks);
  return line.substr(first, last - first + 1);
}

void EraseAll(std::string& text, std::string_view characters) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [characters](char c) { return characters.find(c) != std::string_view::npos; }),
             text.end());
}

void AppendKeyLine(const std::string& line, const std::string& section,
                   vesk::settings::SettingsChangeList& list) {
  std::string key;
  std::string value;
  SplitKeyValue(line, key, value);
  EraseAll(value, "\"");
  if (section.empty())
    list.Append(key, value);
  else
    list.Append(section + "." + key, value);
}

}  // namespace

result_t LoadChangeList(quon::IServiceLocator* locator, const vesk::NativePath& path,
                        vesk::settings::SettingsChangeList& list) {
  const quon::objptr_t<quon::ITracer> tracer = detail::LocatorTracer(locator);
  detail::TraceText(tracer.Get(), quon::traceLevelDetail,
                    "result_t vesk::tools::LoadChangeList(quon::IServiceLocator*, const vesk::NativePath&, "
                    "vesk::settings::SettingsChangeList&)");
  list.ReplaceNested = true;
  try {
    ReadIni(tracer.Get(), path, list);
  } catch (const std::exception& e) {
    // A refused line is the reason of some failures: it is traced as a line would be.
    detail::TraceCannotRead(tracer.Get(), path, MaskSettingLine(e.what()));
    return quon::eFail;
  }
  return quon::sOk;
}

void ReadIni(quon::ITracer* tracer, const vesk::NativePath& path, vesk::settings::SettingsChangeList& list) {
  detail::TraceText(tracer, quon::traceLevelDetail,
                    "void vesk::tools::ReadIni(quon::ITracer*, const vesk::NativePath&, "
                    "vesk::settings::SettingsChangeList&)");
  std::string text;
  const quon::types::string8_t name(path.data(), path.size());
  if (QUON_FAILED(ReadWholeFile(name, text)))
    throw std::runtime_error(CanOpenForReading(name) ? "read error" : "the file cannot be opened");
  std::istringstream in(text);
  ReadIniImpl(tracer, in, std::string(), list);
}

void ReadIniImpl(quon::ITracer* tracer, std::istream& in, std::string section,
                 vesk::settings::SettingsChangeList& list) {
  const quon::objptr_t<quon::ITracer> held(tracer);
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string line = Trimmed(raw);
    if (held) detail::TraceText(held.Get(), quon::traceLevelDetail, MaskSettingLine(line));
    if (line.size() > kMaxLineLength) throw std::out_of_range("settings string is too long");
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line;
      EraseAll(section, "[]");
      continue;
    }
    AppendKeyLine(line, section, list);
  }
  // Ending on a read error would hand on a short list as if it were the whole file.
  if (in.bad()) throw std::runtime_error("read error");
}

}  // namespace vesk::tools
