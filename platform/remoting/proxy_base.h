// The client-side stand-in of an object of the other end: a handle (object id, interface id) on a
// connection, reference counted locally; the last release gives the handle back.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/remoting/endpoint.h"
#include "quon/result/codes.h"

namespace remoting {

class ProxyBase {
 public:
  ProxyBase(std::shared_ptr<Endpoint> endpoint, std::uint32_t objectId, quon::iid_t iid)
      : endpoint_(std::move(endpoint)), objectId_(objectId), iid_(iid) {}
  virtual ~ProxyBase() = default;
  ProxyBase(const ProxyBase&) = delete;
  ProxyBase& operator=(const ProxyBase&) = delete;

  // The proxied interface, as the pointer handed to callers.
  virtual void* Interface() = 0;
  // For the import table: a proxy whose count already reached zero is being destroyed.
  bool TryAddReference() {
    std::uint32_t count = references_.load();
    while (count != 0)
      if (references_.compare_exchange_weak(count, count + 1)) return true;
    return false;
  }

  Endpoint* GetEndpoint() const { return endpoint_.get(); }
  std::uint32_t ObjectId() const { return objectId_; }
  quon::iid_t InterfaceId() const { return iid_; }

 protected:
  std::uint32_t AddReference() { return ++references_; }
  std::uint32_t DropReference() {
    const std::uint32_t remaining = --references_;
    if (remaining == 0) {
      endpoint_->ReleaseImport(objectId_, this);
      delete this;
    }
    return remaining;
  }
  // Only the handle's own interface and IObject are answered: nothing is asked of the other end.
  result_t QueryOwnInterface(quon::iid_t iid, void** object) {
    if (iid != iid_ && iid != quon::IObject::IID) {
      *object = nullptr;
      return quon::errInterfaceNotSupported;
    }
    *object = Interface();
    AddReference();
    return quon::sOk;
  }

  std::shared_ptr<Endpoint> endpoint_;

 private:
  std::atomic<std::uint32_t> references_{1};
  const std::uint32_t objectId_;
  const quon::iid_t iid_;
};

}  // namespace remoting
