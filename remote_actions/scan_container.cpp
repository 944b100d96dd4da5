// The scan-container action: the file scan's course with one name, ending in a result text.
#include "remote_actions/scan_container.h"

#include <sstream>
#include <utility>

#include "localization/localization.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/scan_task_steps.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/scan_container";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr CallSite kFactorySite{kSource, 62};
constexpr CallSite kTaskSite{kSource, 80};

}  // namespace

ScanContainer::ScanContainer(quon::IServiceLocator* locator) : ISubscription(locator) {}

void ScanContainer::SetContainerList(std::vector<std::string>&& names) { names_ = std::move(names); }

CommandResult ScanContainer::Exec(quon::IServiceLocator* remote) {
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Exec"});
  CommandResult result;
  // The parser always passes one name; an empty list from elsewhere is a missing argument.
  if (names_.empty())
    throw MissingRequiredParameter(TranslationInnards::Tr(msg::MissingRequiredArgument, 0) +
                                   "<container|image[:tag]>");
  const TaskReleaser releaser(scanTask_);
  {
    const quon::objptr_t<IVeskScanContainerFactory> factory = GetScanFactory<IVeskScanContainerFactory>(
        remote, kFactorySite, "Cannot get interface IVeskScanContainerFactory");
    const quon::types::string8_t name(names_.front().c_str());
    OptionalScanCreateNote note;
    CheckScanCreated(GetTracer(), factory->Create(name, scanTask_.Ref(), note));
  }
  interrupted_ = false;
  RunScanTask(*this, *scanTask_, filter_, remote, kTaskSite);

  std::ostringstream text;
  if (interrupted_) {
    text << TranslationInnards::Tr(msg::ScanTaskInterrupted, 0);
    result.code = quon::errOperationCancelled;
  }
  if (QUON_FAILED(scanTask_->GetStatistics(statistics_))) {
    TraceLine(GetTracer(), quon::traceLevelError, {"Cannot get statistics for scan container task"});
    text << TranslationInnards::Tr(msg::ScanTaskStatisticNotAvailable, 0);
    result.code = quon::eFail;
  } else {
    PrintHeldStatistics(statistics_, text, result.code);
  }
  result.text = text.str();
  return result;
}

result_t ScanContainer::HandleEvent(const Event& event) {
  if (IsStoppedEvent(GetTracer(), event)) Stop();
  return quon::sOk;
}

void ScanContainer::HandleInterrupt() {
  if (interrupted_) {
    TraceLine(GetTracer(), quon::traceLevelDetail, {"operation interrupted already"});
    return;
  }
  interrupted_ = true;
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Task stopped by user. Try to stop task in TM"});
  const result_t stopped = scanTask_->Stop();
  if (QUON_FAILED(stopped) && stopped != task_result::InvalidState)
    throw TaskManagementException(TranslationInnards::Tr(msg::CannotStopTask, 0));
}

}  // namespace vesk::remote_actions
