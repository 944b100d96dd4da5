// The service call and the output of the task settings queries.
#include "remote_actions/settings_query.h"

#include <utility>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action_files.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

result_t QueryTaskSettings(quon::IServiceLocator* remote, const CallSite& site,
                           const quon::types::string16_t& task, quon::any_struct_t& settings,
                           quon::ITracer* tracer) {
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, site);
  const result_t result = manager->GetSettings(task, settings);
  const std::string typed = quon::ConvertUtf16ToUtf8Replacing(task);
  if (result == quon::errNotFound) {
    TraceLine(tracer, quon::traceLevelDetail, {"Cannot find task '", typed, "'"});
    throw TaskManagementException(FormatMessage(msg::TaskDoesNotExist1, 0, typed));
  }
  if (result == quon::errNotReady) {
    TraceLine(tracer, quon::traceLevelDetail, {"Application is not ready"});
    throw TaskManagementException(TranslationInnards::Tr(msg::ApplicationIsNotReady, 0));
  }
  if (result == task_result::BlockedByPolicy)
    throw TaskBlockedByPolicyException(FormatMessage(msg::GetTaskSettingsBlockedByPolicy1, 0, typed));
  if (QUON_FAILED(result)) {
    TraceLine(tracer, quon::traceLevelDetail, {"Calling TaskManager::GetSettings failed"});
    throw ActionInvalidResultException("fdd7e768-f191-412d-879a-3a47258cd692", result);
  }
  return result;
}

CommandResult QueryOutput(const std::string& file, std::string text, result_t code) {
  if (file.empty()) return {std::move(text), code};
  WriteOutputFile(file, text);
  return {std::string(), code};
}

}  // namespace vesk::remote_actions
