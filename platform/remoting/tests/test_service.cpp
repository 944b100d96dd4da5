// The transport tests' service, receiver and locator.
#include "platform/remoting/tests/test_service.h"

#include <unistd.h>

#include <chrono>
#include <utility>

#include "quon/result/codes.h"

namespace remoting_test {

// Implements the service the transport tests call, the receiver it calls back and the locator
// through which the service is found. Each operation does something small whose result the caller
// can work out, so a test sees whether arguments and answers arrived whole. The service's mutex_
// guards the child, the kept receiver and the hang state, and callbacks are made without holding
// it. Subscribe sends from the publisher thread, the other callbacks go out on the calling thread.
// The receiver records the number and thread of each event under its own lock and wakes WaitFor.
TestService::~TestService() {
  // The publisher's hold on the receiver can be the last hold on the connection, and with it on this
  // service: then the publisher itself runs this destructor and must not wait for itself.
  if (!publisher_.joinable()) return;
  if (publisher_.get_id() == std::this_thread::get_id())
    publisher_.detach();
  else
    publisher_.join();
}

result_t TestService::Echo(std::int32_t number, bool flag, const string8_t& narrow, const string16_t& wide,
                           const Numbers& numbers, const quon::optional<std::int32_t>& maybe,
                           string16_t& joined, std::int64_t* sum) {
  // Cleared first, because the string may arrive with the caller's old text in it.
  joined.clear();
  // Each char becomes one UTF-16 unit, which gives the same text for ASCII such as "ab".
  for (char c : narrow) joined.push_back(static_cast<char16_t>(c));
  joined.push_back(u'|');
  joined.append(wide);
  if (sum) {
    *sum = number;
    for (std::uint64_t n : numbers) *sum += static_cast<std::int64_t>(n);
    if (maybe.has_value()) *sum += *maybe;
  }
  return flag ? quon::sOk : quon::sFalse;
}

result_t TestService::Update(updater::UpdateInfo& info) {
  updater::FileInfo file;
  file.filename = info.component;
  // Counted before the new file is added: with one file already there, the new one gets status 1.
  file.status = static_cast<std::int32_t>(info.files.size());
  info.files.push_back(file);
  info.release_date *= 2;
  return quon::sOk;
}

result_t TestService::Hold(const quon::any_struct_t& in, quon::any_struct_t& out, quon::Variant& variant) {
  out = in;
  // An empty holder has no object to cast, so it goes back empty.
  if (auto* update = out.object() ? quon::AnyPtrCast<updater::UpdateInfo>(out) : nullptr)
    update->component.append(u"!");
  if (auto* text = variant.GetIf<quon::variant_kind::String16>()) text->append(u"?");
  return quon::sOk;
}

result_t TestService::Fire(ITestReceiver* receiver, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const result_t delivered = receiver->OnEvent(i, u"event");
    if (QUON_FAILED(delivered)) return delivered;
  }
  return quon::sOk;
}

result_t TestService::GetChild(ITestService** child) {
  std::lock_guard lock(mutex_);
  if (!child_) {
    auto* made = new TestService;
    made->AddRef();
    child_ = quon::objptr_t<ITestService>::Attach(made);
  }
  child_->AddRef();
  *child = child_.Get();
  return quon::sOk;
}

result_t TestService::IsSelf(ITestService* other, bool& same) {
  // True only if the handle to this service comes back as the object itself and not as a proxy for
  // it.
  same = other == static_cast<ITestService*>(this);
  return quon::sOk;
}

result_t TestService::Hang() {
  std::unique_lock lock(mutex_);
  ++hanging_;
  // One condition variable serves both waits: this wakes WaitUntilHanging, and ReleaseHang wakes
  // the wait below. The release flag is never reset, so later calls return at once.
  released_.notify_all();
  released_.wait(lock, [this] { return hangReleased_; });
  --hanging_;
  return quon::sOk;
}

bool TestService::WaitUntilHanging() {
  std::unique_lock lock(mutex_);
  return released_.wait_for(lock, std::chrono::seconds(5), [this] { return hanging_ != 0; });
}

void TestService::ReleaseHang() {
  {
    std::lock_guard lock(mutex_);
    hangReleased_ = true;
  }
  released_.notify_all();
}

result_t TestService::WhoCalls(std::uint32_t& uid, std::int32_t& pid) {
  const remoting::PeerCredentials* caller = remoting::CurrentCaller();
  // Without a caller, uid and pid stay as they were.
  if (!caller) return quon::errNotFound;
  uid = caller->uid;
  pid = caller->pid;
  return quon::sOk;
}

result_t TestService::Subscribe(ITestReceiver* receiver, std::uint32_t count, std::uint32_t gapMs) {
  // Assigning to a thread that is still joinable ends the program, so an earlier publisher is
  // waited for first.
  if (publisher_.joinable()) publisher_.join();
  publisher_ = std::thread([held = quon::objptr_t<ITestReceiver>(receiver), count, gapMs] {
    for (std::uint32_t i = 0; i < count; ++i) {
      if (QUON_FAILED(held->OnEvent(i, u"published"))) return;
      if (gapMs) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
  });
  return quon::sOk;
}

result_t TestService::Notify(ITestReceiver* receiver, std::uint32_t count) {
  {
    std::lock_guard lock(mutex_);
    notified_ = quon::objptr_t<ITestReceiver>(receiver);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const result_t sent = receiver->OnNotice(i);
    if (QUON_FAILED(sent)) return sent;
  }
  return receiver->OnEvent(count, u"last");
}

result_t TestService::NotifyKept() {
  quon::objptr_t<ITestReceiver> receiver;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called after it, so a slow callback does not hold up other users
    // of mutex_.
    receiver = notified_;
  }
  return receiver ? receiver->OnNotice(0) : quon::errNotFound;
}

void TestService::ForgetKept() {
  // Declared before the lock and so destroyed after it: the release, which can take down a
  // connection, runs with mutex_ free.
  quon::objptr_t<ITestReceiver> receiver;
  std::lock_guard lock(mutex_);
  std::swap(receiver, notified_);
}

result_t TestReceiver::OnEvent(std::uint32_t sequence, const string16_t&) {
  {
    std::lock_guard lock(mutex_);
    // Both lists grow under one lock, so entry i of each belongs to the same event.
    sequences_.push_back(sequence);
    threads_.push_back(std::this_thread::get_id());
  }
  arrived_.notify_all();
  return quon::sOk;
}

// A bound for a loaded machine (sanitizers, parallel tests), not a figure the transport must meet.
bool TestReceiver::WaitFor(std::size_t count) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return sequences_.size() >= count; });
}

std::vector<std::uint32_t> TestReceiver::Sequences() {
  std::lock_guard lock(mutex_);
  return sequences_;
}

std::vector<std::thread::id> TestReceiver::Threads() {
  std::lock_guard lock(mutex_);
  return threads_;
}

std::size_t TestReceiver::Count() {
  std::lock_guard lock(mutex_);
  return sequences_.size();
}

result_t TestLocator::TypeLookup::GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) {
  // Any other id is refused, and *info is then left alone.
  if (type == updater::UpdateInfo::SERID)
    *info = updater::UpdateInfo::typeInfo;
  else if (type == updater::FileInfo::SERID)
    *info = updater::FileInfo::typeInfo;
  else
    return quon::errNotFound;
  return quon::sOk;
}

TestLocator::TestLocator() {
  auto* service = new TestService;
  service->AddRef();
  service_ = quon::objptr_t<TestService>::Attach(service);
  auto* lookup = new TypeLookup;
  lookup->AddRef();
  lookup_ = quon::objptr_t<TypeLookup>::Attach(lookup);
}

result_t TestLocator::GetInterface(quon::iid_t iid, std::uint32_t, void** object) {
  quon::IObject* found = nullptr;
  if (iid == ITestService::IID) {
    // The cast goes to the interface that was asked for, so the void pointer handed out is that
    // interface's address.
    found = static_cast<ITestService*>(service_.Get());
  } else if (iid == quon::ITypeInfoLookup::IID) {
    found = static_cast<quon::ITypeInfoLookup*>(lookup_.Get());
  } else if (iid == quon::IAllocator::IID) {
    found = &allocator_;
  } else {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  found->AddRef();
  *object = found;
  return quon::sOk;
}

}  // namespace remoting_test
