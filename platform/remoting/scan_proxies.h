// The client's stand-ins of the service's scan factories and scan tasks.
#pragma once

#include <cstdint>

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/scan_task.h"

namespace remoting {

// Forwards the creation and control of scans. A factory's Create hands back, through its task
// parameter, an IVeskScanTask, the interface ScanTaskProxy implements for Start, Stop, statistics
// and the events subscription. The classes keep no record of whether a scan runs, so repeated or
// out-of-order calls are forwarded like others.
class ScanTaskProxy final : public Proxy<vesk::IVeskScanTask> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskScanTask;

  result_t GetEventsSubscription(vesk::IRemoteEventsSubscription** subscription) override {
    return Call<&I::GetEventsSubscription>(subscription);
  }
  result_t Start() override { return Call<&I::Start>(); }
  result_t Stop() override { return Call<&I::Stop>(); }
  result_t GetStatistics(quon::any_struct_t& statistics) override {
    return Call<&I::GetStatistics>(statistics);
  }
};

class ScanFileFactoryProxy final : public Proxy<vesk::IVeskScanFileFactory> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskScanFileFactory;

  // An empty action is forwarded as empty and not replaced by a number, so "no action given" stays
  // distinct from an action of 0.
  result_t Create(const quon::any_struct_t& settings, const vesk::ScanPathList& paths,
                  const quon::optional<std::int32_t>& action, vesk::IVeskScanTask** task,
                  vesk::OptionalScanCreateNote& note) override {
    return Call<&I::Create>(settings, paths, action, task, note);
  }
};

class ScanContainerFactoryProxy final : public Proxy<vesk::IVeskScanContainerFactory> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskScanContainerFactory;

  result_t Create(const quon::types::string8_t& name, vesk::IVeskScanTask** task,
                  vesk::OptionalScanCreateNote& note) override {
    return Call<&I::Create>(name, task, note);
  }
};

}  // namespace remoting
