// The app-info action: one line per item under aligned labels, or one JSON object keyed by the labels.
#include "remote_actions/app_info.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>
#include <system_error>
#include <vector>

#include <json/value.h>
#include <json/writer.h>
#include <boost/format.hpp>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/datetime/datetime.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/app_info_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/result_codes.h"
#include "vesk_common/tools/message_helpers.h"

namespace vesk::remote_actions {

namespace {

// Fetches the application's state from the remote service and turns it into one ordered list of
// display texts. AppInfoValues fills the list in the order of kLabels, so position is the sole
// link between a value and its label. TextForm prints the values in groups under padded labels,
// while JsonForm uses the same labels as keys. AppInfoResultCode derives the exit code from the
// same fetched record, so text and code describe one moment.
constexpr const char* kSource = "remote_actions/app_info";
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
// Eleven general values take positions 0 to 10 and the components 11 to 21, which puts the update
// text at 22. An item added before it moves this index, the next one and the groups in TextForm.
constexpr std::size_t kUpdateItem = 22;
constexpr std::size_t kUnstableItem = 23;

// Databases missing, restart of the operating system pending, restart of the application pending.
constexpr result_t kBasesNotLoaded = product_result::BasesNotLoaded;
constexpr result_t kRebootRequired = product_result::RebootRequired;
constexpr result_t kRestartRequired = product_result::RestartRequired;

// Must keep the order of AppInfoValues. A label added without its value at the same position puts
// the following values under the wrong labels.
constexpr Msg kLabels[] = {
    msg::AppInfoName,
    msg::AppInfoVersion,
    msg::AppInfoApplicationManagement,
    msg::AppInfoMdrBlobStatus,
    msg::AppInfoBackupState,
    msg::AppInfoBackupSpaceUsage,
    msg::AppInfoScanMyComputer,
    msg::AppInfoLastBasesReleaseDate,
    msg::AppInfoAVBasesLoaded,
    msg::AppInfoHVNState,
    msg::AppInfoMdrStatus,
    msg::FileMonitoringComponent,
    msg::ContainerMonitoringComponent,
    msg::IntegrityMonitoringComponent,
    msg::FirewallComponent,
    msg::AnticryptorComponent,
    msg::WebThreatProtectionComponent,
    msg::DeviceControlComponent,
    msg::RemovableDrivesScanComponent,
    msg::NetworkThreatProtectionComponent,
    msg::SystemWatcherComponent,
    msg::AppControlComponent,
    msg::AppInfoUpdateState,
    msg::ApplicationUnstable,
};

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

// Columns the text takes on a terminal in the process locale.
std::size_t DisplayWidth(const std::string& text) {
  // Counting bytes would misalign translated labels: two Cyrillic letters are four bytes in UTF-8
  // but take two columns.
  const char* source = text.c_str();
  std::mbstate_t state{};
  std::vector<wchar_t> wide(text.size() + 1, L'\0');
  const std::size_t count = mbsnrtowcs(wide.data(), &source, text.size(), wide.size(), &state);
  // Text that is invalid in the locale's encoding falls back to its byte count.
  if (count == static_cast<std::size_t>(-1)) return text.size();
  const int width = wcswidth(wide.data(), count);
  // wcswidth gives -1 when a character is not printable; one column per converted character is
  // assumed then.
  return width < 0 ? count : static_cast<std::size_t>(width);
}

// The labels and their column, built once: the program runs one command per process.
struct LabelColumn {
  std::vector<std::string> labels;
  std::vector<std::size_t> widths;
  std::size_t widest = 0;
  std::string indentation;

  LabelColumn() {
    for (const Msg id : kLabels) {
      labels.push_back(Tr(id));
      widths.push_back(DisplayWidth(labels.back()));
      if (widths.back() > widest) widest = widths.back();
    }
    // The two extra columns are the colon and the space before the value. With a widest label of
    // 20, values start after 22 columns, and so do their continuation lines.
    indentation.assign(widest + 2, ' ');
  }
};

const LabelColumn& Labels() {
  static const LabelColumn column;
  return column;
}

const std::string& NotAvailable() {
  static const std::string text = Tr(msg::N_A);
  return text;
}

std::string LocalDate(datetime_t value) { return quon::datetime::FormatLocalDatetime(value, kDateFormat); }

std::string LastFullScan(std::int64_t seconds) {
  // Zero stands for no scan at all and must be caught here, or it would be printed as a date in
  // 1970 or thereabouts.
  if (seconds == 0) return Tr(msg::NeverRun);
  const std::time_t when = static_cast<std::time_t>(seconds);
  struct tm local {};
  // Null means that the time has no representable calendar date; without the check the zeroed
  // struct would be formatted as if it were one.
  if (localtime_r(&when, &local) == nullptr)
    throw std::system_error(errno, std::generic_category(), "localtime_r");
  return quon::datetime::FormatTime(local, kDateFormat);
}

std::string PolicyText(std::uint32_t state) {
  if (state == 0) return Tr(msg::AppInfoPolicyNotApplied);
  if (state == 1) return Tr(msg::AppInfoPolicyORVAK);
  // An unknown state gives an empty value: JsonForm leaves the item out, TextForm prints its label
  // with nothing after it.
  return {};
}

std::string StorageStateText(const ApplicationInfo& info) {
  if (info.storageTimeMode == 1) return Tr(msg::AppInfoDaysToLiveInBackupUnlimited);
  if (info.storageTimeMode != 0) return {};
  // Asked before the date is formatted, since an empty storage has no oldest object to be deleted.
  if (info.storageEmpty) return Tr(msg::AppInfoBackupIsEmpty);
  return FormatMessage(msg::AppInfoNextDeleteionDateInBackup1, 0, LocalDate(info.oldestObjectDeletion));
}

std::string StorageUsageText(const ApplicationInfo& info) {
  if (info.storageSizeMode == 1) return Tr(msg::AppInfoBackupSizeUnlimited);
  if (info.storageSizeMode != 0) return {};
  if (info.storageEmpty) return Tr(msg::AppInfoBackupIsEmpty);
  return FormatMessage(msg::AppInfoBackupFillPercentage1, 0, std::to_string(info.storageFilledPercentage));
}

std::string ChoiceText(std::uint32_t value, std::initializer_list<Msg> texts) {
  // The value is a position in the list. With the two MDR texts, 1 gives MdrStatusActive and 2 is
  // already past the end, so it gives the "not available" text.
  if (value >= texts.size()) return NotAvailable();
  return Tr(*(texts.begin() + value));
}

std::string ComponentText(const ComponentState& component) {
  switch (component.state) {
    case 1:
      return FormatMessage(msg::ComponentIsEnabled, 0,
                           Tr(component.running ? msg::ComponentIsRunning : msg::ComponentIsNotRunning));
    case 4:
      return Tr(msg::ComponentDisabledByBasesIssue);
    case 5:
      return Tr(msg::ComponentDisabledByInterceptorConfigureError);
    case 6:
      return Tr(msg::ComponentDisabledByInterceptorDriverError);
    case 7:
      return Tr(msg::ComponentDisabledByNetworkServicesError);
    case 8:
      return Tr(msg::ComponentDisabledByNetworkInterceptorError);
    case 9:
      return Tr(msg::ComponentDisabledByCertifiedProduct);
    case 10:
      return Tr(msg::ComponentDisabledByContainerEnvironment);
    // Also takes the numbers skipped above, such as 0, 2 and 3.
    default:
      return Tr(msg::ComponentDisabledByUnknownReason);
  }
}

std::string InstalledUpdateText(const ApplicationInfo& info) {
  // A pending restart of the operating system is reported ahead of the restart command, even when
  // both are set.
  if (info.osRestartRequired) return Tr(msg::AppInfoUpdateInstalledNeedReboot);
  if (!info.restartCommand.empty())
    return FormatMessage(msg::AppInfoUpdateInstalledNeedRestart2, 0,
                         std::string(info.restartCommand.c_str()));
  return Tr(msg::AppInfoUpdateInstalledNeedRestart);
}

std::string UpdateText(const ApplicationInfo& info) {
  const std::string version(info.updateVersion.c_str());
  switch (info.updateState) {
    case 1:
      return Tr(msg::AppInfoNoUpdatesAvailable);
    case 2:
      return FormatMessage(msg::AppInfoUpdateIsReadyToInstall2, 0, version,
                           std::string("velt-control --update-application"));
    case 3:
      return InstalledUpdateText(info);
    case 4:
      return FormatMessage(
          info.osRestartRequired ? msg::AppInfoUpdateFailedNeedReboot1 : msg::AppInfoUpdateFailed1, 0,
          version);
    case 5:
      return Tr(msg::AppInfoSslModuleUpdatedNeedRestart);
    case 6:
      return Tr(msg::AppInfoPatchCorrupted);
    default:
      return NotAvailable();
  }
}

ComponentState ComponentAt(const ApplicationInfo& info, std::size_t index) {
  // A list shorter than expected yields a default state, so the number of values stays the same
  // and the update text keeps its position.
  return index < info.componentStates.size() ? info.componentStates[index] : ComponentState{};
}

std::string TextForm(const std::vector<std::string>& values, bool unstable) {
  const LabelColumn& column = Labels();
  std::string text;
  const auto item = [&](std::size_t index) {
    std::string value = values[index];
    if (index == kUpdateItem) {
      // The inserted text is spaces alone, so searching on from at + 1 finds the next original
      // line break and the loop ends.
      for (std::size_t at = value.find('\n'); at != std::string::npos; at = value.find('\n', at + 1))
        value.insert(at + 1, column.indentation);
    }
    // Padding follows the colon, so the values line up, not the colons: a label 5 columns wide
    // beside a widest one of 20 gets 15 spaces.
    const std::string entry =
        column.labels[index] + ":" + std::string(column.widest - column.widths[index], ' ');
    // The value goes in as an argument, so a percent sign inside it is not read as a format
    // directive.
    text += (boost::format("%1% %2%\n") % entry % value).str();
  };
  const auto blank = [&] { text += '\n'; };
  item(0), item(1), item(2), blank();
  item(3), blank();
  item(4), item(5), blank();
  item(6), blank();
  item(7), item(8), blank();
  item(9), blank();
  item(10), blank();
  for (std::size_t index = 11; index < kUpdateItem; ++index) item(index), blank();
  item(kUpdateItem);
  // The flag decides here, because an empty value would still print its label.
  if (unstable) blank(), item(kUnstableItem);
  return text;
}

std::string JsonForm(const std::vector<std::string>& values) {
  Json::Value object(Json::objectValue);
  // Empty values get no key. Keys are translated labels, so they change with the language, and
  // Json::Value orders them by key, not by position in the list.
  for (std::size_t index = 0; index < values.size(); ++index)
    if (!values[index].empty()) object[Labels().labels[index]] = values[index];
  return Json::StyledWriter().write(object);
}

}  // namespace

AppInfo::AppInfo(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::AppInfo::Exec(quon::IServiceLocator*)") {}

ApplicationInfo FetchApplicationInfo(quon::IServiceLocator* remote) {
  ApplicationInfo info;
  const quon::objptr_t<AppInfoProvider> provider =
      GetServiceInterface<AppInfoProvider>(remote, {kSource, __LINE__}, "Cannot get AppInfoProvider");
  CheckServiceResult(provider->GetApplicationInfo(&info), {kSource, __LINE__}, "Cannot get application info");
  return info;
}

std::vector<std::string> AppInfoValues(const ApplicationInfo& info) {
  std::vector<std::string> values{
      tr(info.productName),
      info.productVersion.c_str(),
      PolicyText(info.policyState),
      tr(MdrBlobStatusMessage(info.mdrBlobState)),
      StorageStateText(info),
      StorageUsageText(info),
      LastFullScan(info.lastFullScan),
      info.basesLoaded != 0 ? LocalDate(info.basesReleaseDate) : NotAvailable(),
      Tr(info.basesLoaded != 0 ? msg::Yes : msg::No),
      ChoiceText(info.cloudNetworkState, {msg::Off, msg::ExtendedHvn, msg::BasicHvn}),
      ChoiceText(info.mdrState, {msg::MdrStatusInactive, msg::MdrStatusActive}),
  };
  // The components must fill exactly the positions between the general values and kUpdateItem, so
  // kComponentCount has to match the component labels in kLabels.
  for (std::size_t index = 0; index < kComponentCount; ++index)
    values.push_back(ComponentText(ComponentAt(info, index)));
  values.push_back(UpdateText(info));
  // The empty text still takes its place, which keeps the list as long as kLabels.
  values.push_back(info.unstable ? Tr(msg::CoreDumpGenerated) : std::string());
  return values;
}

// The first match wins. With databases loaded, a system restart pending and updateState 3, the
// result is kRebootRequired; with no databases it is kBasesNotLoaded whatever else is pending.
result_t AppInfoResultCode(const ApplicationInfo& info) {
  if (info.basesLoaded == 0) return kBasesNotLoaded;
  if (info.osRestartRequired) return kRebootRequired;
  if (info.updateState == 3 || info.updateState == 5) return kRestartRequired;
  return 0;
}

CommandResult AppInfo::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const ApplicationInfo info = FetchApplicationInfo(remote);
  const std::vector<std::string> values = AppInfoValues(info);
  CommandResult result;
  result.text = GetJsonOutput() ? JsonForm(values) : TextForm(values, info.unstable);
  result.code = AppInfoResultCode(info);
  return result;
}

quon::objptr_t<IAction> MakeAppInfoAction(quon::IServiceLocator* locator, bool json) {
  return MakeJsonSwitchAction<AppInfo>(locator, json);
}

}  // namespace vesk::remote_actions
