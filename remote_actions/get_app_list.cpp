// The get-app-list action: each application's path, hash, file type and categories.
#include "remote_actions/get_app_list.h"

#include <iostream>
#include <string>

#include <json/value.h>
#include <json/writer.h>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/inventory_info_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/file_operations.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_app_list";

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

std::string TypeName(std::uint32_t format) { return types::ToString(tools::GetAppFileType(format)); }

void Write(std::ostream& out, const quon::types::string16_t& text) {
  quon::WriteUtf16ToStream(out, text.c_str(), text.size());
}

void PrintJson(std::ostream& out, const InventoryInfo& inventory) {
  Json::Value list(Json::arrayValue);
  for (const InventoryApplication& application : inventory.applications) {
    Json::Value entry(Json::objectValue);
    entry[Tr(msg::ApplicationPath)] = quon::ConvertUtf16ToUtf8(application.path);
    entry[Tr(msg::ApplicationHash)] = quon::ConvertUtf16ToUtf8(application.hash);
    entry[Tr(msg::ApplicationType)] = TypeName(application.formatId);
    Json::Value categories(Json::arrayValue);
    for (const auto& category : application.categories) categories.append(quon::ConvertUtf16ToUtf8(category));
    entry[Tr(msg::ApplicationCategories)] = categories;
    list.append(entry);
  }
  out << Json::StyledWriter().write(list) << std::endl;
}

void PrintApplication(std::ostream& out, const InventoryApplication& application) {
  out << Tr(msg::ApplicationPath);
  Write(out, application.path);
  out << '\n' << Tr(msg::ApplicationHash);
  Write(out, application.hash);
  out << '\n' << Tr(msg::ApplicationType) << TypeName(application.formatId) << '\n';
  out << Tr(msg::ApplicationCategories) << '[';
  const char* separator = "";
  for (const auto& category : application.categories) {
    out << separator;
    Write(out, category);
    separator = ", ";
  }
  out << "]\n\n";
}

void PrintText(std::ostream& out, const InventoryInfo& inventory) {
  // The time is formatted before anything is written, so a bad time leaves no partial output.
  const std::string time = quon::datetime::FormatLocalDatetime(inventory.inventoryTime, "%Y-%m-%d %H:%M:%S");
  out << FormatMessage(msg::InventoryTime1, 0, time) << '\n';
  out << FormatMessage(msg::ApplicationsCount1, 0, std::to_string(inventory.applications.size())) << "\n\n";
  for (const InventoryApplication& application : inventory.applications) PrintApplication(out, application);
}

}  // namespace

GetAppList::GetAppList(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::GetAppList::Exec(quon::IServiceLocator*)") {}

void PrintInventory(std::ostream& out, const InventoryInfo& inventory, bool json) {
  if (inventory.applications.empty()) return;
  if (json)
    PrintJson(out, inventory);
  else
    PrintText(out, inventory);
  out.flush();
}

CommandResult GetAppList::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IInventoryInfoProvider> provider = GetServiceInterface<IInventoryInfoProvider>(
      remote, {kSource, __LINE__}, "Cannot get interface IInventoryInfoProvider");
  InventoryInfo inventory;
  CheckServiceResult(provider->GetInventory(&inventory), {kSource, __LINE__}, "Cannot get application list");
  PrintInventory(std::cout, inventory, GetJsonOutput());
  return {};
}

quon::objptr_t<IAction> MakeGetAppListAction(quon::IServiceLocator* locator, bool json) {
  return MakeJsonSwitchAction<GetAppList>(locator, json);
}

}  // namespace vesk::remote_actions
