// The network query action: the web traffic exclusion lists as bracketed sections.
#include "remote_actions/network_query.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/interfaces/web_av_info_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/task_settings/task_settings.h"
#include "vesk_common/types/task_names.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/network_query";
constexpr const char* kIndent = "    ";
constexpr std::array<const char*, 3> kWords = {"user", "qm", "auto"};

std::string EmptyMarker() { return "<" + FormatMessage(msg::Empty, 0) + ">"; }

void WriteEntries(std::ostream& out, const ExclusionList& entries) {
  if (entries.empty()) out << kIndent << EmptyMarker() << '\n';
  for (const auto& entry : entries) out << kIndent << quon::ConvertUtf16ToUtf8(entry) << '\n';
}

void WriteSection(std::ostream& out, const std::string& separator, Msg title, const ExclusionList& entries) {
  out << separator << '[' << FormatMessage(title, 0) << "]\n";
  WriteEntries(out, entries);
}

template <std::size_t N>
ExclusionList Fetch(IWebAvInfoProvider& provider, result_t (IWebAvInfoProvider::*list)(ExclusionList&),
                    std::int32_t line, const char (&failure)[N]) {
  ExclusionList entries;
  CheckServiceResult((provider.*list)(entries), {kSource, line}, failure);
  return entries;
}

// The trusted addresses of the web threat protection task are listed whether or not they are in use;
// the header tells which.
void WriteTrustedSection(std::ostream& out, const std::string& separator, quon::IServiceLocator* remote) {
  const quon::objptr_t<IVeskTaskManager> manager = GetServiceInterface<IVeskTaskManager>(
      remote, {kSource, __LINE__}, "Cannot get interface IVeskTaskManager");
  quon::any_struct_t held;
  CheckServiceResult(manager->GetSettings(PredefinedTaskName::WebThreatProtection, held), {kSource, __LINE__},
                     "Cannot get task settings");
  const settings::WtpTaskSettings& wtp = HeldStructure<settings::WtpTaskSettings>(held);
  out << separator << '[' << FormatMessage(msg::TrustedAddressesHeader, 0) << ']';
  if (!wtp.UseTrustedAddresses) out << " (" << FormatMessage(msg::disabled, 0) << ')';
  out << '\n';
  WriteEntries(out, wtp.TrustedAddresses);
}

}  // namespace

NetworkQuery::NetworkQuery(quon::IServiceLocator* locator) : PlainAction(locator) {}

void NetworkQuery::SetCommand(const std::string& section) {
  TraceSignature(GetTracer(), "SetCommand");
  command_ = section;
}

CommandResult NetworkQuery::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  const std::string& word = command_;
  if (!word.empty() && std::find(kWords.begin(), kWords.end(), word) == kWords.end())
    throw InvalidSyntaxException(FormatMessage(msg::UnknownArgument1, 0, word));
  const quon::objptr_t<IWebAvInfoProvider> provider = GetServiceInterface<IWebAvInfoProvider>(
      remote, {kSource, __LINE__}, "Cannot get interface IWebAvInfoProvider");
  const std::string separator = word.empty() ? "\n" : "";
  std::ostringstream out;
  if (word.empty() || word == "user") {
    WriteSection(
        out, "", msg::UserExclusionsHeader,
        Fetch(*provider, &IWebAvInfoProvider::GetUserExclusions, __LINE__, "Cannot get user ssl excludes"));
    WriteTrustedSection(out, separator, remote);
  }
  if (word.empty() || word == "qm")
    WriteSection(out, separator, msg::BuiltinSslExlusions,
                 Fetch(*provider, &IWebAvInfoProvider::GetBuiltinExclusions, __LINE__,
                       "Cannot get trafmon ssl excludes"));
  if (word.empty() || word == "auto")
    WriteSection(
        out, separator, msg::AutoSslExclusionsHeader,
        Fetch(*provider, &IWebAvInfoProvider::GetAutoExclusions, __LINE__, "Cannot get auto ssl excludes"));
  return {out.str(), 0};
}

quon::objptr_t<IAction> MakeNetworkQueryAction(quon::IServiceLocator* locator, const std::string& section) {
  return MakeConfiguredAction<NetworkQuery>(locator,
                                            [&section](NetworkQuery& action) { action.SetCommand(section); });
}

}  // namespace vesk::remote_actions
