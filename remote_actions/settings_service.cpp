// The service calls, file reading and output of the settings actions.
#include "remote_actions/settings_service.h"

#include <sys/stat.h>

#include <sstream>
#include <string_view>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action_files.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/layout/product_layout.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/secret_values.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_json_reader.h"
#include "vesk_common/settings/settings_json_writer.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/tools/file_operations.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/settings_service";

bool IsRegularFile(const std::string& path, struct stat& status) {
  return !path.empty() && QUON_SUCCEEDED(quon::LStatLongPath(path.c_str(), status)) &&
         S_ISREG(status.st_mode);
}

// Told apart from a file the reader refuses, through the same long-path walk the readers take.
bool CanOpen(const std::string& path) {
  return tools::CanOpenForReading(quon::types::string8_t(path.data(), path.size()));
}

std::string RenderJson(quon::IServiceLocator* locator, const quon::any_struct_t& settings) {
  std::ostringstream text;
  CheckServiceResult(tools::WriteSettingsJson(locator, settings, text), {kSource, __LINE__},
                     "Unable serialize to json");
  return text.str();
}

constexpr std::string_view kLanguageMark = "%LANG%";

std::string HvnStatementPath() {
  std::string path = layout::kHvnStatementPattern;
  const std::string language = GetLanguage();
  for (std::size_t at = path.find(kLanguageMark); at != std::string::npos;
       at = path.find(kLanguageMark, at + language.size()))
    path.replace(at, kLanguageMark.size(), language);
  return path;
}

}  // namespace

std::string RenderSettingsText(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                               const std::vector<std::string>& names) {
  std::ostringstream text;
  try {
    tools::WriteSettingsText(locator, settings, names, text);
  } catch (const tools::WriteSettingsUnusedFiltersException& unused) {
    throw InvalidSettingsException(FormatMessage(msg::UnknownSettings1, 0, tools::JoinQuotedNames(unused)));
  }
  return text.str();
}

void PrepareSettingsChanges(quon::IServiceLocator* locator, quon::ITracer* tracer, quon::types::serid_t type,
                            const std::string& file, bool json, settings::SettingsChangeList& changes) {
  changes.TypeId = type;
  if (!file.empty()) LoadSettingsFile<InvalidSettingsException>(locator, file, json, changes);
  if (file.empty() && changes.Empty())
    throw InvalidSettingsException(TranslationInnards::Tr(msg::CannotParseSettings, 0));
  TraceChanges(tracer, changes, " : ");
}

CommandResult MapSettingsChangeResult(result_t code, const ValidationMessages& messages, bool acceptable) {
  if (code == kSettingsInvalid) throw InvalidSettingsException(RenderMessages(messages));
  if (code == kSettingsBlockedByPolicy) throw SettingsBlockedByPolicyException(RenderMessages(messages));
  if (code == quon::errAccessDenied) ThrowUnknownResult(code);
  if (acceptable && code == kHvnStatementNotAccepted)
    throw HvnNotAcceptedException(FormatMessage(msg::HvnNotAccepted1, 0, HvnStatementPath()));
  return CommandResult{RenderMessages(messages), code};
}

std::string RenderMessages(const ValidationMessages& messages) { return tr(messages); }

result_t RequestExport(quon::ITracer* tracer, quon::IServiceLocator* remote, quon::any_struct_t& exported) {
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, __LINE__});
  const result_t exportResult = manager->ExportSettings(exported);
  if (exportResult == quon::errNotReady) {
    TraceLine(tracer, quon::traceLevelDetail, {"Application is not ready"});
    throw TaskManagementException(TranslationInnards::Tr(msg::ApplicationIsNotReady, 0));
  }
  if (QUON_FAILED(exportResult)) {
    TraceLine(tracer, quon::traceLevelDetail, {"Calling TaskManager::ExportSettings failed"});
    ThrowUnknownResult(exportResult);
  }
  return exportResult;
}

void TraceChanges(quon::ITracer* tracer, const settings::SettingsChangeList& list,
                  const char* separator) noexcept {
  try {
    for (const settings::SettingsChangeItem& item : list.Items) {
      const std::string_view key(item.Key.data(), item.Key.size());
      const std::string_view value(item.Value.data(), item.Value.size());
      TraceLine(tracer, quon::traceLevelDetail,
                {std::string(key) + separator + tools::MaskSecretSettingValue(key, value)});
    }
  } catch (...) {
    // Tracing never ends a command.
  }
}

SettingsFileFault ReadSettingsFile(quon::IServiceLocator* locator, const std::string& path, bool json,
                                   settings::SettingsChangeList& list) {
  struct stat status {};
  if (!IsRegularFile(path, status)) return SettingsFileFault::NotARegularFile;
  // The service cuts a connection whose request is too long; such a file is refused before it is read.
  if (static_cast<std::uint64_t>(status.st_size) > kMaxSettingsFileSize) return SettingsFileFault::TooLarge;
  if (!CanOpen(path)) return SettingsFileFault::Unreadable;
  const result_t read = json ? tools::json::LoadChangeListJson(locator, path, list)
                             : tools::LoadChangeList(locator, path, list);
  return QUON_FAILED(read) ? SettingsFileFault::Unreadable : SettingsFileFault::None;
}

template <class Exception>
void LoadSettingsFile(quon::IServiceLocator* locator, const std::string& path, bool json,
                      settings::SettingsChangeList& list) {
  switch (ReadSettingsFile(locator, path, json, list)) {
    case SettingsFileFault::None:
      return;
    case SettingsFileFault::NotARegularFile:
      throw Exception(TranslationInnards::Tr(msg::FileDoesNotExist, 0));
    case SettingsFileFault::Unreadable:
      throw Exception(FormatMessage(msg::CannotReadFromSettingsFile1, 0, path));
    case SettingsFileFault::TooLarge:
      throw Exception(
          FormatMessage(msg::SettingsFileTooLarge2, 0, path, std::to_string(kMaxSettingsFileSize)));
  }
}

template void LoadSettingsFile<InvalidSettingsException>(quon::IServiceLocator*, const std::string&, bool,
                                                         settings::SettingsChangeList&);
template void LoadSettingsFile<InvalidScheduleException>(quon::IServiceLocator*, const std::string&, bool,
                                                         settings::SettingsChangeList&);

void DeliverText(CommandResult& result, const std::string& file, const std::string& text) {
  if (file.empty()) {
    result.text = text;
    return;
  }
  WriteOutputFile(file, text);
}

CommandResult ShowSettings(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                           const std::vector<std::string>& names, bool json, const std::string& file) {
  CommandResult result;
  if (settings.object() == nullptr) {
    result.code = quon::eFail;
    return result;
  }
  DeliverText(result, file,
              json ? RenderJson(locator, settings) : RenderSettingsText(locator, settings, names));
  return result;
}

}  // namespace vesk::remote_actions
