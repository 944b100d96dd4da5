// Task manager calls of the task actions and the command errors of their results.
#include "remote_actions/task_results.h"

#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "remote_actions/command_exceptions.h"

namespace vesk::remote_actions {

namespace {

[[noreturn]] void ThrowRow(const TaskResultRow& row, const quon::types::string16_t& task) {
  switch (row.error) {
    case TaskError::TaskNotFound:
      throw InvalidTaskIdentifierException(
          FormatMessage(msg::TaskNotFound1, 0, quon::ConvertUtf16ToUtf8(task)));
    case TaskError::InvalidState:
      throw InvalidTaskStateException(TranslationInnards::Tr(row.message, 0));
    case TaskError::Management:
      throw TaskManagementException(TranslationInnards::Tr(row.message, 0));
    case TaskError::BlockedByPolicy:
      throw TaskBlockedByPolicyException(TranslationInnards::Tr(row.message, 0));
  }
  throw ActionInvalidResultException(TranslationInnards::Tr(row.message, 0), row.result);
}

}  // namespace

void ThrowTaskResult(result_t result, std::span<const TaskResultRow> rows, Msg otherMessage,
                     const quon::types::string16_t& task) {
  for (const TaskResultRow& row : rows)
    if (row.result == result) ThrowRow(row, task);
  throw ActionInvalidResultException(TranslationInnards::Tr(otherMessage, 0), result);
}

quon::objptr_t<IVeskTaskManager> GetTaskManager(quon::IServiceLocator* remote, const CallSite& site) {
  quon::objptr_t<IVeskTaskManager> manager;
  const result_t found = quon::GetInterface(remote, manager.Ref());
  if (QUON_FAILED(found))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(site.source, site.line, found),
                                    "Cannot get interface IVeskTaskManager");
  return manager;
}

CommandResult RunTaskOperation(quon::IServiceLocator* remote, const CallSite& site, TaskOperation operation,
                               const quon::types::string16_t& task, std::span<const TaskResultRow> rows,
                               Msg successMessage, Msg otherMessage) {
  CommandResult result;
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, site);
  OptionalTaskDetail detail;
  const result_t answer = (manager.Get()->*operation)(task, detail);
  if (answer != quon::sOk) ThrowTaskResult(answer, rows, otherMessage, task);
  result.text = TranslationInnards::Tr(successMessage, 0);
  return result;
}

void ThrowUnknownResult(result_t code) {
  throw ActionInvalidResultException(FormatMessage(msg::UnknownError1, 0, std::to_string(code)), code);
}

}  // namespace vesk::remote_actions
