// Client connection and recording receiver of the service's tests.
#include "platform/service/tests/service_client.h"

#include "platform/app_core/settings/type_registry.h"
#include "platform/remoting/connection.h"
#include "quon/encoding/conversions.h"
#include "quon/remoting/connection_settings.h"
#include "quon/result/codes.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/task_settings/task_settings_types.h"
#include "vesk_common/types/enum_name_registry.h"

namespace service_test {
namespace {

namespace kind = quon::variant_kind;

// Numbers of either width and strings become text. A variant of another kind gives a question
// mark, so the event still gets its line.
std::string ValueText(const quon::Variant& value) {
  if (const auto* number = value.GetIf<kind::UInt32>()) return std::to_string(*number);
  if (const auto* number = value.GetIf<kind::UInt64>()) return std::to_string(*number);
  if (const auto* text = value.GetIf<kind::String16>()) return quon::ConvertUtf16ToUtf8Replacing(*text);
  return "?";
}

}  // namespace

// The settings records are registered first, then the root services are created whose locator
// Connect uses by default.
ServiceClient::ServiceClient() {
  for (const quon::SerObjTypeInfo* type : vesk::settings::TaskSettingsTypes())
    platform::settings::RegisterSerializableTypes({type});
  types_ = app_core::platform::RootServices::Create({});
}

// Each step runs only if the one before it succeeded, so the first failure is the one returned.
// What was filled until then stays in the members until Disconnect. Without a typeLocator the
// client's own root services resolve the types.
result_t ServiceClient::Connect(const std::string& socket, uid_t expectedUid,
                                quon::IServiceLocator* typeLocator) {
  quon::objptr_t<remoting::ConnectionFactory> factory(
      new remoting::ConnectionFactory(expectedUid, typeLocator ? typeLocator : types_->Locator()));
  quon::remoting::ConnectionSettings settings;
  settings.endpoint = socket.c_str();
  result_t result = factory->CreateRemoteRpc(quon::utils::MakeAnyptr(settings), connection_.Ref());
  if (QUON_SUCCEEDED(result)) result = connection_->GetServiceLocator(remote_.Ref());
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(remote_.Get(), tasks_.Ref());
  if (QUON_SUCCEEDED(result)) result = quon::GetInterface(remote_.Get(), subscription_.Ref());
  return result;
}

// The interfaces came over the connection, so they are released before it is closed. A second call
// finds connection_ empty and skips the closing, which the destructor needs after an explicit
// Disconnect.
void ServiceClient::Disconnect() {
  subscription_.Reset();
  tasks_.Reset();
  remote_.Reset();
  if (connection_) connection_->Disconnect();
  connection_.Reset();
}

result_t RecordingReceiver::OnMessageReceive(const vesk::Event& event) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  // The lock is already released here, so a woken waiter can take it at once.
  arrived_.notify_all();
  return quon::sOk;
}

result_t RecordingReceiver::GetReceiverName(quon::types::string16_t& name) const {
  name = u"service-probe";
  return quon::sOk;
}

// The copy is made under the lock, so a test can walk through it while further events arrive.
std::vector<vesk::Event> RecordingReceiver::Events() {
  std::lock_guard lock(mutex_);
  return events_;
}

bool RecordingReceiver::WaitUntil(const std::function<bool(const std::vector<vesk::Event>&)>& done,
                                  std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  // The condition is also checked on entry, so events that came before the call count. It runs
  // with mutex_ held and must not call Events(), which would lock the same mutex again.
  return arrived_.wait_for(lock, bound, [&] { return done(events_); });
}

bool RecordingReceiver::WaitForState(vesk::types::TaskState::Type state, std::chrono::milliseconds bound) {
  return WaitUntil(
      [state](const std::vector<vesk::Event>& events) {
        // The search covers the whole record from its start, so an earlier event with this state
        // satisfies it too. To wait for a second occurrence, count events with WaitUntil.
        for (const vesk::Event& event : events)
          if (StateOf(event) == state) return true;
        return false;
      },
      bound);
}

std::optional<vesk::types::TaskState::Type> StateOf(const vesk::Event& event) {
  quon::Variant value;
  // The type is checked first. Another event type, a missing field and a value that is not a
  // UInt32 all give an empty result.
  if (event.EventType != vesk::types::EventName::TaskStateChanged ||
      QUON_FAILED(event.GetAdditionalData(vesk::types::AdditionalName::TaskState, value)))
    return std::nullopt;
  const auto* state = value.GetIf<kind::UInt32>();
  if (!state) return std::nullopt;
  return static_cast<vesk::types::TaskState::Type>(*state);
}

std::string Describe(const vesk::Event& event) {
  std::string text = vesk::types::ToString(event.EventType);
  quon::Variant value;
  if (QUON_SUCCEEDED(event.GetAdditionalData(vesk::types::AdditionalName::TaskName, value)))
    text.append(" ").append(ValueText(value));
  // State events end here; the loop below adds the percentage of a progress event.
  if (const auto state = StateOf(event)) return text + " " + vesk::types::ToString(*state);
  for (const auto field :
       {vesk::types::AdditionalName::ODSProgress, vesk::types::AdditionalName::UpdateProgress})
    if (QUON_SUCCEEDED(event.GetAdditionalData(field, value))) text.append(" ").append(ValueText(value));
  return text;
}

vesk::EventFilter TaskFilter(const std::string& task) {
  vesk::EventFilter filter;
  filter.AddEventType(vesk::types::EventName::ODSProgressChanged, false);
  filter.AddEventType(vesk::types::EventName::UpdateProgressChanged, false);
  // The condition compares the task's name, so callers pass the name here even when they start or
  // stop the task by its id.
  filter.FieldConditions.push_back(
      vesk::EventDataEntry{vesk::types::AdditionalName::TaskName,
                           quon::Variant::Make<kind::String16>(quon::ConvertUtf8ToUtf16(task))});
  return filter;
}

}  // namespace service_test
