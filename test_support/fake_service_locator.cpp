// Fake locator: answers "Not found" for what is not registered, like the framework's locators.
#include "test_support/fake_service_locator.h"

#include "quon/result/codes.h"

namespace test_support {

namespace {
constexpr quon::result_t kNotFound = quon::errNotFound;
constexpr quon::result_t kNoInterface = quon::errInterfaceNotSupported;
}  // namespace

std::uint32_t FakeServiceLocator::AddRef() { return static_cast<std::uint32_t>(++references_); }

// Only counts; reaching zero destroys nothing, so the locator's lifetime is up to the test.
std::uint32_t FakeServiceLocator::Release() { return static_cast<std::uint32_t>(--references_); }

quon::result_t FakeServiceLocator::QueryInterface(quon::iid_t iid, void** object) {
  if (iid != 0 && iid != quon::IServiceLocator::IID) {
    *object = nullptr;
    return kNoInterface;
  }
  AddRef();
  *object = static_cast<quon::IServiceLocator*>(this);
  return quon::sOk;
}

quon::result_t FakeServiceLocator::GetInterface(quon::iid_t iid, std::uint32_t, void** object) {
  std::lock_guard lock(mutex_);
  // Counted before the outcome is known, so injected failures and misses show up in Lookups too.
  ++lookups_[iid];
  // An injected failure wins over a registered object and stays in force, whatever Register or
  // Unregister do later.
  if (auto failure = failures_.find(iid); failure != failures_.end()) return failure->second;
  auto found = objects_.find(iid);
  if (found == objects_.end()) return kNotFound;
  // The reference is taken through the IObject, while the caller gets the separately stored void*,
  // which cannot be counted through. *object is written only on success.
  found->second.object->AddRef();
  *object = found->second.pointer;
  return quon::sOk;
}

void FakeServiceLocator::Register(quon::iid_t iid, quon::IObject* object, void* pointer) {
  std::lock_guard lock(mutex_);
  // A second registration of the same iid replaces the first, and no reference is taken.
  objects_[iid] = {object, pointer};
}

void FakeServiceLocator::Unregister(quon::iid_t iid) {
  std::lock_guard lock(mutex_);
  objects_.erase(iid);
}

void FakeServiceLocator::FailLookup(quon::iid_t iid, quon::result_t result) {
  std::lock_guard lock(mutex_);
  failures_[iid] = result;
}

long FakeServiceLocator::Lookups(quon::iid_t iid) const {
  std::lock_guard lock(mutex_);
  auto found = lookups_.find(iid);
  return found == lookups_.end() ? 0 : found->second;
}

}  // namespace test_support
