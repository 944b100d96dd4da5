// The get-device-list action: each device's details as labelled lines or as one JSON array.
#include "remote_actions/get_device_list.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include <json/value.h>
#include <json/writer.h>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_device_list";

using Labelled = std::array<std::pair<std::string, std::string>, 7>;

// The labels end in their own colon and alignment blanks and serve as JSON member names as they are.
Labelled DeviceLines(const DeviceInfo& device) {
  return {{
      {FormatMessage(msg::DeviceClass, 0),
       types::ToString(static_cast<types::DeviceClass::Type>(device.deviceClass))},
      {FormatMessage(msg::DeviceId, 0), quon::ConvertUtf16ToUtf8(device.id)},
      {FormatMessage(msg::DeviceName, 0), quon::ConvertUtf16ToUtf8(device.name)},
      {FormatMessage(msg::DevicePath, 0), std::string(device.path.view())},
      {FormatMessage(msg::DeviceIsSystemDrive, 0), FormatMessage(device.systemDrive ? msg::Yes : msg::No, 0)},
      {FormatMessage(msg::DeviceBus, 0), types::ToString(static_cast<types::DeviceBus::Type>(device.bus))},
      {FormatMessage(msg::DeviceDriver, 0), std::string(device.driver.view())},
  }};
}

}  // namespace

CommandResult GetDeviceList::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  const quon::objptr_t<IDeviceListProvider> provider = GetServiceInterface<IDeviceListProvider>(
      remote, {kSource, __LINE__}, "Cannot get IDeviceListProvider interface");
  DeviceIdList ids;
  const result_t listed = provider->GetDeviceIds(ids);
  if (QUON_FAILED(listed)) {
    TraceLine(GetTracer(), quon::traceLevelDetail, {"Cannot get device list: ", std::to_string(listed)});
    throw ActionInvalidResultException(FormatMessage(msg::CannotGetDeviceList, 0), listed);
  }
  const bool json = GetJsonOutput();
  Json::Value root;
  std::ostringstream out;
  if (!json) out << FormatMessage(msg::DevicesCount1, 0, static_cast<std::uint64_t>(ids.size())) << '\n';
  for (const std::uint64_t& id : ids) {
    DeviceInfo device;
    const bool known = !QUON_FAILED(provider->GetDeviceInfo(id, device));
    Json::Value entry(Json::objectValue);
    if (!known) {
      const std::string failure = FormatMessage(msg::CannotGetDeviceInfo, 0);
      if (json)
        entry[std::to_string(id)] = failure;
      else
        out << failure << "\n\n";
    } else {
      for (const auto& [label, value] : DeviceLines(device)) {
        if (json)
          entry[label] = value;
        else
          out << label << value << '\n';
      }
      if (!json) out << '\n';
    }
    if (json) root.append(entry);
  }
  if (json) out << Json::StyledWriter().write(root);
  return {out.str(), listed};
}

quon::objptr_t<IAction> MakeGetDeviceListAction(quon::IServiceLocator* locator, bool json) {
  return MakeJsonSwitchAction<GetDeviceList>(locator, json);
}

}  // namespace vesk::remote_actions
