// A connection factory, connection and remote locator for tests: each writes "<name> released" into a
// shared log when its last reference goes, and the test chooses the results.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quon/remoting/connection_settings.h"
#include "quon/remoting/interfaces.h"
#include "quon/result/codes.h"

namespace vesk::testing {

using Log = std::vector<std::string>;

// Counts references and writes "<name> released" when the last one goes.
class Counted {
 public:
  Counted(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  std::uint32_t Add() { return ++references; }
  std::uint32_t Drop() {
    // Reaching zero writes the entry but deletes nothing: the storage belongs to the test or to
    // the factory's vector, so a fake can still be inspected after its release.
    if (--references == 0) log_.push_back(name_ + " released");
    return references;
  }
  // Starts at zero because the owner of the storage holds no counted reference.
  std::uint32_t references = 0;

 private:
  std::string name_;
  Log& log_;
};

class FakeRemoteLocator final : public quon::IServiceLocator, public Counted {
 public:
  using Counted::Counted;
  std::uint32_t AddRef() override { return Add(); }
  std::uint32_t Release() override { return Drop(); }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t GetInterface(quon::iid_t, std::uint32_t, void**) override { return quon::errNotFound; }
};

class FakeConnection final : public quon::remoting::IRemoteConnection, public Counted {
 public:
  // The name is copied into the base, not moved, because the locator's name is built from it
  // afterwards: "connection 1" gives "connection 1 locator".
  FakeConnection(std::string name, Log& log)
      : Counted(name, log), log_(log), locator(name + " locator", log) {}
  std::uint32_t AddRef() override { return Add(); }
  std::uint32_t Release() override { return Drop(); }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t Ping() override { return quon::sOk; }
  result_t GetServiceLocator(quon::IServiceLocator** out) override {
    // A chosen failure returns before the reference is added and leaves `out` untouched, so the
    // caller has nothing to release.
    if (QUON_FAILED(locatorResult)) return locatorResult;
    // The locator is a member of this connection but has its own count, so both releases appear
    // separately in the log.
    locator.AddRef();
    *out = &locator;
    return quon::sOk;
  }
  result_t SetCallTimeout(std::uint32_t) override { return quon::sOk; }
  result_t GetState() override { return quon::sOk; }
  result_t Disconnect() override {
    log_.push_back("Disconnect");
    return quon::sOk;
  }
  // A second reference to the same log, since the one in the base is private.
  Log& log_;
  FakeRemoteLocator locator;
  result_t locatorResult = quon::sOk;
};

class FakeFactory final : public quon::remoting::IConnectionFactory, public Counted {
 public:
  explicit FakeFactory(Log& log) : Counted("factory", log), log_(log) {}
  std::uint32_t AddRef() override { return Add(); }
  std::uint32_t Release() override { return Drop(); }
  result_t QueryInterface(quon::iid_t, void**) override { return quon::errInterfaceNotSupported; }
  result_t CreateRemoteRpc(const quon::any_ptr_t& settings,
                           quon::remoting::IRemoteConnection** out) override {
    // Recorded before the result is decided, so a refused call still shows what it was given.
    seenSerid = settings.serid;
    seenEndpoint = static_cast<const quon::remoting::ConnectionSettings*>(settings.object)->endpoint.c_str();
    if (QUON_FAILED(result)) return result;
    // Numbered from 1: the empty vector gives "connection 1", the next successful call "connection
    // 2".
    connections.push_back(
        std::make_unique<FakeConnection>("connection " + std::to_string(connections.size() + 1), log_));
    connections.back()->locatorResult = nextLocatorResult;
    connections.back()->AddRef();
    *out = connections.back().get();
    return quon::sOk;
  }
  Log& log_;
  result_t result = quon::sOk;
  result_t nextLocatorResult = quon::sOk;
  quon::types::serid_t seenSerid = 0;
  std::string seenEndpoint;
  // Held through pointers, so growth of the vector leaves the addresses already handed out valid.
  std::vector<std::unique_ptr<FakeConnection>> connections;
};

}  // namespace vesk::testing
