// The commands whose parsers exist: each defines Parse of its ParserT in its own source file.
#pragma once

#include "control/parser/parser_ids.h"
#include "control/parser/parser_objects.h"

namespace vesk::control {

// The configured action under the action interface, with the one reference it had.
template <class A>
quon::objptr_t<remote_actions::IAction> AsAction(quon::objptr_t<A>& action) {
  return quon::objptr_t<remote_actions::IAction>::Attach(action.Detach());
}

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::CreateTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::DeleteTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskList>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskState>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StartTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StopTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SuspendTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ResumeTask>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ScanContainer>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ScanFile>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetAppSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetContainerSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetNetSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetSchedule>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ExportSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ImportSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetAppSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetContainerSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetNetSettings>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetSchedule>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetSettings>::Parse() const;
// Information, host, device, user, blob and update commands.
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetAppList>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetCategories>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetDeviceList>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::AppInfo>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetBlockedHosts>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetUserList>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::InstallUpdate>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::NetworkClearWebAuto>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::RevokeMdrBlob>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::AllowHosts>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GrantRole>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::RevokeRole>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::InstallMdrBlob>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::NetworkQuery>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::OmsInfo>::Parse() const;
// Event and backup query, restore and firewall commands.
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::WaitEvents>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::EventQuery>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::BackupQuery>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::MassRemove>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::Restore>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallAddRule>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallDelRule>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallMoveRule>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallAddZone>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallDelZone>::Parse() const;
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallQuery>::Parse() const;

}  // namespace vesk::control
