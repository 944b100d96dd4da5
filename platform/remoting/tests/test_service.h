// A small service interface for the transport tests: one operation per argument kind, handles both
// ways, callbacks into a receiver the client exports, and an operation that never answers on its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/remoting/endpoint.h"
#include "platform/remoting/marshal.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/object/object.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_lookup.h"
#include "quon/serialization/updater.h"
#include "quon/serialization/variant.h"
#include "quon/strings/string.h"
#include "test_support/counting_allocator.h"

namespace remoting_test {

using quon::types::string16_t;
using quon::types::string8_t;
using Numbers = quon::types::vector_t<std::uint64_t, quon::abi_v1_allocator>;

class ITestReceiver : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e570001;
  virtual result_t OnEvent(std::uint32_t sequence, const string16_t& text) = 0;
  // One-way: recorded like an event.
  virtual result_t OnNotice(std::uint32_t sequence) = 0;

 protected:
  ~ITestReceiver() = default;
};

class ITestService : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e570002;
  // joined = narrow + "|" + wide (as UTF-16), *sum = number + every element + maybe (when present).
  virtual result_t Echo(std::int32_t number, bool flag, const string8_t& narrow, const string16_t& wide,
                        const Numbers& numbers, const quon::optional<std::int32_t>& maybe, string16_t& joined,
                        std::int64_t* sum) = 0;
  // Appends one file named after the component and doubles the release date.
  virtual result_t Update(updater::UpdateInfo& info) = 0;
  // `out` becomes a copy of `in` whose component is suffixed "!"; `variant` travels in and back.
  virtual result_t Hold(const quon::any_struct_t& in, quon::any_struct_t& out, quon::Variant& variant) = 0;
  virtual result_t Fire(ITestReceiver* receiver, std::uint32_t count) = 0;
  virtual result_t GetChild(ITestService** child) = 0;
  virtual result_t IsSelf(ITestService* other, bool& same) = 0;
  virtual result_t Hang() = 0;
  virtual result_t WhoCalls(std::uint32_t& uid, std::int32_t& pid) = 0;
  // Keeps the receiver and sends `count` events from a thread of its own, `gapMs` apart.
  virtual result_t Subscribe(ITestReceiver* receiver, std::uint32_t count, std::uint32_t gapMs) = 0;
  // Keeps the receiver, sends it `count` notices 0.. and then the event `count`, which waits.
  virtual result_t Notify(ITestReceiver* receiver, std::uint32_t count) = 0;

 protected:
  ~ITestService() = default;
};

}  // namespace remoting_test

template <>
struct quon::remoting::WireDeclaration<remoting_test::ITestReceiver> {
  using Slots = SlotList<Slot<3, &remoting_test::ITestReceiver::OnEvent>,
                         OneWaySlot<4, &remoting_test::ITestReceiver::OnNotice>>;
};

template <>
struct quon::remoting::WireDeclaration<remoting_test::ITestService> {
  using I = remoting_test::ITestService;
  using Slots = SlotList<Slot<3, &I::Echo>, Slot<4, &I::Update>, Slot<5, &I::Hold>, Slot<6, &I::Fire>,
                         Slot<7, &I::GetChild>, Slot<8, &I::IsSelf>, Slot<9, &I::Hang>,
                         Slot<10, &I::WhoCalls>, Slot<11, &I::Subscribe>, Slot<12, &I::Notify>>;
};

namespace remoting_test {

class TestReceiverProxy final : public remoting::Proxy<ITestReceiver> {
 public:
  using Proxy::Proxy;
  result_t OnEvent(std::uint32_t sequence, const string16_t& text) override {
    return Call<&ITestReceiver::OnEvent>(sequence, text);
  }
  result_t OnNotice(std::uint32_t sequence) override { return Call<&ITestReceiver::OnNotice>(sequence); }
};

class TestServiceProxy final : public remoting::Proxy<ITestService> {
 public:
  using Proxy::Proxy;
  result_t Echo(std::int32_t number, bool flag, const string8_t& narrow, const string16_t& wide,
                const Numbers& numbers, const quon::optional<std::int32_t>& maybe, string16_t& joined,
                std::int64_t* sum) override {
    return Call<&ITestService::Echo>(number, flag, narrow, wide, numbers, maybe, joined, sum);
  }
  result_t Update(updater::UpdateInfo& info) override { return Call<&ITestService::Update>(info); }
  result_t Hold(const quon::any_struct_t& in, quon::any_struct_t& out, quon::Variant& variant) override {
    return Call<&ITestService::Hold>(in, out, variant);
  }
  result_t Fire(ITestReceiver* receiver, std::uint32_t count) override {
    return Call<&ITestService::Fire>(receiver, count);
  }
  result_t GetChild(ITestService** child) override { return Call<&ITestService::GetChild>(child); }
  result_t IsSelf(ITestService* other, bool& same) override {
    return Call<&ITestService::IsSelf>(other, same);
  }
  result_t Hang() override { return Call<&ITestService::Hang>(); }
  result_t WhoCalls(std::uint32_t& uid, std::int32_t& pid) override {
    return Call<&ITestService::WhoCalls>(uid, pid);
  }
  result_t Subscribe(ITestReceiver* receiver, std::uint32_t count, std::uint32_t gapMs) override {
    return Call<&ITestService::Subscribe>(receiver, count, gapMs);
  }
  result_t Notify(ITestReceiver* receiver, std::uint32_t count) override {
    return Call<&ITestService::Notify>(receiver, count);
  }
};

inline void RegisterTestInterfaces() {
  remoting::RegisterRemoteInterface<ITestReceiver, TestReceiverProxy>();
  remoting::RegisterRemoteInterface<ITestService, TestServiceProxy>();
}

// The server's object.
class TestService final : public quon::SimpleObjectBase<quon::NoServiceStrategy, ITestService> {
 public:
  ~TestService() override;

  result_t Echo(std::int32_t number, bool flag, const string8_t& narrow, const string16_t& wide,
                const Numbers& numbers, const quon::optional<std::int32_t>& maybe, string16_t& joined,
                std::int64_t* sum) override;
  result_t Update(updater::UpdateInfo& info) override;
  result_t Hold(const quon::any_struct_t& in, quon::any_struct_t& out, quon::Variant& variant) override;
  result_t Fire(ITestReceiver* receiver, std::uint32_t count) override;
  result_t GetChild(ITestService** child) override;
  result_t IsSelf(ITestService* other, bool& same) override;
  result_t Hang() override;
  result_t WhoCalls(std::uint32_t& uid, std::int32_t& pid) override;
  result_t Subscribe(ITestReceiver* receiver, std::uint32_t count, std::uint32_t gapMs) override;
  result_t Notify(ITestReceiver* receiver, std::uint32_t count) override;

  // Waits up to five seconds for a call to hang.
  bool WaitUntilHanging();
  // Lets a hanging call return.
  void ReleaseHang();
  // One notice to the receiver Notify kept.
  result_t NotifyKept();
  // Lets go of that receiver, whose handle would otherwise keep its connection alive.
  void ForgetKept();

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool hangReleased_ = false;
  std::size_t hanging_ = 0;
  quon::objptr_t<ITestService> child_;
  quon::objptr_t<ITestReceiver> notified_;
  std::thread publisher_;
};

// The client's receiver: records what arrives and on which thread.
class TestReceiver final : public quon::SimpleObjectBase<quon::NoServiceStrategy, ITestReceiver> {
 public:
  result_t OnEvent(std::uint32_t sequence, const string16_t& text) override;
  result_t OnNotice(std::uint32_t sequence) override { return OnEvent(sequence, u""); }
  // Waits up to five seconds for `count` events.
  bool WaitFor(std::size_t count);
  std::vector<std::uint32_t> Sequences();
  std::vector<std::thread::id> Threads();
  std::size_t Count();

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::uint32_t> sequences_;
  std::vector<std::thread::id> threads_;
};

// The service's locator: answers ITestService, the type lookup of the updater records and an allocator.
class TestLocator final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator> {
 public:
  TestLocator();
  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override;
  TestService& Service() { return *service_.Get(); }

  test_support::CountingAllocator& Allocator() { return allocator_; }

 private:
  class TypeLookup final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::ITypeInfoLookup> {
   public:
    result_t GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override;
  };

  test_support::CountingAllocator allocator_;
  quon::objptr_t<TestService> service_;
  quon::objptr_t<TypeLookup> lookup_;
};

}  // namespace remoting_test
