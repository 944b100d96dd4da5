// A service locator over a table of registered interfaces, with injectable lookup failures.
#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "quon/base/interfaces.h"

namespace test_support {

class FakeServiceLocator : public quon::IServiceLocator {
 public:
  FakeServiceLocator() = default;
  FakeServiceLocator(const FakeServiceLocator&) = delete;
  FakeServiceLocator& operator=(const FakeServiceLocator&) = delete;

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  quon::result_t QueryInterface(quon::iid_t iid, void** object) override;
  quon::result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override;

  // The locator does not own what it hands out; the test keeps the objects alive.
  template <class T>
  void Register(T* object) {
    Register(T::IID, object, static_cast<void*>(object));
  }
  // `pointer` is what the caller receives; `object` is counted.
  void Register(quon::iid_t iid, quon::IObject* object, void* pointer);
  void Unregister(quon::iid_t iid);
  // The next lookups of `iid` fail with `result`.
  void FailLookup(quon::iid_t iid, quon::result_t result);

  long References() const { return references_; }
  long Lookups(quon::iid_t iid) const;

 private:
  std::atomic<long> references_{0};
  mutable std::mutex mutex_;
  struct Entry {
    quon::IObject* object;
    void* pointer;
  };
  std::map<quon::iid_t, Entry> objects_;
  std::map<quon::iid_t, quon::result_t> failures_;
  std::map<quon::iid_t, long> lookups_;
};

}  // namespace test_support
