// The transport over a socket pair whose server end runs in a child process, so that what the client
// process spends is its own: the round trip of one call beside a raw blocking ping-pong of the same
// bytes, events through both kinds of callback, and the events enumerator paging over the transport.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/remoting/connection.h"
#include "platform/remoting/marshal.h"
#include "platform/remoting/server.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/tools/events_enumerator.h"

namespace bench {

// Implemented by Receiver in the client process and by ReceiverProxy in the serving process, where
// the service calls it.
class IBenchReceiver : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e570101;
  virtual result_t OnEvent(std::uint32_t sequence) = 0;
  virtual result_t OnNotice(std::uint32_t sequence) = 0;  // one-way

 protected:
  // Protected and not virtual: nobody can delete an object through the interface, so its lifetime
  // is left to AddRef and Release.
  ~IBenchReceiver() = default;
};

class IBenchService : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x7e570102;
  virtual result_t Echo(std::uint32_t value, std::uint32_t& echoed) = 0;
  virtual result_t Flood(IBenchReceiver* receiver, std::uint32_t count) = 0;
  virtual result_t Notify(IBenchReceiver* receiver, std::uint32_t count) = 0;
  // The same as one batch of writes, as the service delivers a subscriber's events.
  virtual result_t NotifyBatched(IBenchReceiver* receiver, std::uint32_t count) = 0;

 protected:
  ~IBenchService() = default;
};

}  // namespace bench

// Binds each method to its slot number on the wire. The two proxy methods look alike; only the
// OneWaySlot here makes OnNotice a call whose sender does not wait for an answer.
template <>
struct quon::remoting::WireDeclaration<bench::IBenchReceiver> {
  using Slots =
      SlotList<Slot<3, &bench::IBenchReceiver::OnEvent>, OneWaySlot<4, &bench::IBenchReceiver::OnNotice>>;
};
// Client and server are built from this one list, so the numbers agree on both ends. A new method
// needs its own unused slot here as well as an override in ServiceProxy.
template <>
struct quon::remoting::WireDeclaration<bench::IBenchService> {
  using Slots =
      SlotList<Slot<3, &bench::IBenchService::Echo>, Slot<4, &bench::IBenchService::Flood>,
               Slot<5, &bench::IBenchService::Notify>, Slot<6, &bench::IBenchService::NotifyBatched>>;
};

namespace bench {
namespace {

// Both the argument sent to the service and the number of arrivals that Events waits for; the two
// have to stay equal or the wait would not match the burst.
constexpr std::uint32_t kEventsPerBurst = 10000;
// The service hands out this many events and EventsEnumerator checks that it saw as many, so both
// sides have to use the same constant.
constexpr std::uint32_t kStoredEvents = 10000;

// Stands for the client's receiver inside the serving process: when Service calls OnEvent or
// OnNotice on it, the call travels back over the same connection.
class ReceiverProxy final : public remoting::Proxy<IBenchReceiver> {
 public:
  using Proxy::Proxy;
  result_t OnEvent(std::uint32_t sequence) override { return Call<&IBenchReceiver::OnEvent>(sequence); }
  result_t OnNotice(std::uint32_t sequence) override { return Call<&IBenchReceiver::OnNotice>(sequence); }
};

// What the client holds as its IBenchService. A receiver passed as an argument stays in the client
// process and is reached from the service through a ReceiverProxy.
class ServiceProxy final : public remoting::Proxy<IBenchService> {
 public:
  using Proxy::Proxy;
  result_t Echo(std::uint32_t value, std::uint32_t& echoed) override {
    return Call<&IBenchService::Echo>(value, echoed);
  }
  result_t Flood(IBenchReceiver* receiver, std::uint32_t count) override {
    return Call<&IBenchService::Flood>(receiver, count);
  }
  result_t Notify(IBenchReceiver* receiver, std::uint32_t count) override {
    return Call<&IBenchService::Notify>(receiver, count);
  }
  result_t NotifyBatched(IBenchReceiver* receiver, std::uint32_t count) override {
    return Call<&IBenchService::NotifyBatched>(receiver, count);
  }
};

// Lets the events enumerator use the service's storer as if it were local; each page it asks for
// becomes a call over the transport.
class EventStorerProxy final : public remoting::Proxy<vesk::IEventStorer> {
 public:
  using Proxy::Proxy;
  using I = vesk::IEventStorer;
  result_t GetEventsListFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                 vesk::EventList& events, vesk::OptionalEventStorerDetail& detail) override {
    return Call<&I::GetEventsListFromFile>(filter, db, events, detail);
  }
  result_t GetOwnEventsList(const vesk::QueryFilter& filter, vesk::EventList& events,
                            vesk::OptionalEventStorerDetail& detail) override {
    return Call<&I::GetOwnEventsList>(filter, events, detail);
  }
  result_t GetEventsCountFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                  std::uint32_t& count, vesk::OptionalEventStorerDetail& detail) override {
    return Call<&I::GetEventsCountFromFile>(filter, db, count, detail);
  }
  result_t GetOwnEventsCount(const vesk::QueryFilter& filter, std::uint32_t& count,
                             vesk::OptionalEventStorerDetail& detail) override {
    return Call<&I::GetOwnEventsCount>(filter, count, detail);
  }
};

// An event of the size the service stores: a few named fields besides the fixed ones.
vesk::Event StoredEvent(std::int64_t id) {
  vesk::Event event;
  event.EventId = id;
  event.Date = 1700000000 + id;
  for (std::uint32_t field = 0; field < 4; ++field)
    event.AdditionalData.push_back(vesk::EventDataEntry{
        static_cast<vesk::types::AdditionalName::Type>(field),
        quon::Variant::Make<quon::variant_kind::String16>(quon::types::string16_t(u"Nightly_Scan"))});
  return event;
}

// One object plays every server-side part. It is the root locator given to the server, and its
// GetInterface answers with its own interfaces, so the client finds both IBenchService and
// IEventStorer on it.
class Service final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IBenchService,
                                                    vesk::IEventStorer, quon::IServiceLocator> {
 public:
  result_t Echo(std::uint32_t value, std::uint32_t& echoed) override {
    echoed = value;
    return quon::sOk;
  }
  // Each OnEvent returns only after the client's receiver has answered, so a burst costs one round
  // trip per event. The first failed delivery ends the burst and becomes the result of the call.
  result_t Flood(IBenchReceiver* receiver, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) {
      const result_t delivered = receiver->OnEvent(i);
      if (QUON_FAILED(delivered)) return delivered;
    }
    return quon::sOk;
  }
  // Success here means that the notices were posted, not that the receiver has counted them; the
  // client has to wait for its own count.
  result_t Notify(IBenchReceiver* receiver, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) {
      const result_t delivered = receiver->OnNotice(i);
      if (QUON_FAILED(delivered)) return delivered;
    }
    return quon::sOk;
  }
  result_t NotifyBatched(IBenchReceiver* receiver, std::uint32_t count) override {
    // A named local, so that the batch stays open until Notify has returned. An unnamed temporary
    // would end before the first notice was posted.
    remoting::PostBatch batch;
    return Notify(receiver, count);
  }
  result_t GetEventsListFromFile(const vesk::QueryFilter& filter, const vesk::NativePath&,
                                 vesk::EventList& events, vesk::OptionalEventStorerDetail& detail) override {
    return GetOwnEventsList(filter, events, detail);
  }
  result_t GetOwnEventsList(const vesk::QueryFilter& filter, vesk::EventList& events,
                            vesk::OptionalEventStorerDetail&) override {
    // Serves one page, cut off at the end of the store: offset 9990 with count 100 gives the ten
    // ids 9990 to 9999. An offset of 10000 or more gives an empty list with success. The other
    // fields of the filter play no part.
    for (std::int64_t id = filter.offset; id < filter.offset + filter.count && id < kStoredEvents; ++id)
      events.push_back(StoredEvent(id));
    return quon::sOk;
  }
  result_t GetEventsCountFromFile(const vesk::QueryFilter&, const vesk::NativePath&, std::uint32_t& count,
                                  vesk::OptionalEventStorerDetail&) override {
    // The total of the whole store, whatever offset and count the filter carries.
    count = kStoredEvents;
    return quon::sOk;
  }
  result_t GetOwnEventsCount(const vesk::QueryFilter&, std::uint32_t& count,
                             vesk::OptionalEventStorerDetail&) override {
    count = kStoredEvents;
    return quon::sOk;
  }
  // The instance number is ignored, since there is just this one object; an interface is found if
  // QueryInterface knows it.
  result_t GetInterface(quon::iid_t iid, std::uint32_t, void** object) override {
    return QueryInterface(iid, object);
  }
};

// Calls from the service may arrive on another thread than the benchmark's, hence the atomic
// counter. The release increment pairs with the acquire load in Events.
class Receiver final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IBenchReceiver> {
 public:
  result_t OnEvent(std::uint32_t) override {
    count.fetch_add(1, std::memory_order_release);
    return quon::sOk;
  }
  // Both kinds of delivery raise the same counter, so Events can wait in one way for all its
  // variants.
  result_t OnNotice(std::uint32_t) override { return OnEvent(0); }
  std::atomic<std::uint32_t> count{0};
};

// The benchmark library may call a benchmark function several times; the static makes the
// registration happen once per process. It has to be called before a Peer is made, because the
// forked child only inherits what was registered by then.
void RegisterInterfaces() {
  static const bool registered = [] {
    remoting::RegisterRemoteInterface<IBenchReceiver, ReceiverProxy>();
    remoting::RegisterRemoteInterface<IBenchService, ServiceProxy>();
    remoting::RegisterRemoteInterface<vesk::IEventStorer, EventStorerProxy>();
    return true;
  }();
  (void)registered;
}

// A child process that serves one end of a socket pair until the parent lets go of it.
class Peer {
 public:
  explicit Peer(const std::function<void(int socket)>& serve) {
    int fds[2];
    // On failure pid_ and socket_ both stay -1, so Ok() is false and the destructor has nothing to
    // do.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    pid_ = ::fork();
    // The child closes its copy of the client end, or it would never see the end of the stream
    // once the parent closes its own. It leaves through _exit, so it neither returns into the
    // benchmark nor runs the exit handlers and destructors copied from the parent.
    if (pid_ == 0) {
      ::close(fds[1]);
      serve(fds[0]);
      ::_exit(0);
    }
    ::close(fds[0]);
    socket_ = fds[1];
  }
  ~Peer() {
    // Closing comes before waiting: the child ends only when its peer is gone, so the other order
    // would wait forever. After TakeSocket there is nothing to close here, and whoever took the
    // socket must have dropped it first. That is why the benchmarks declare Client after Peer,
    // which destroys Client earlier.
    if (socket_ >= 0) ::close(socket_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  // A copy would close the same descriptor and wait for the same child a second time.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // To be asked before TakeSocket, which sets socket_ to -1 and so makes this false.
  bool Ok() const { return pid_ > 0 && socket_ >= 0; }
  // The client end, handed over once.
  int TakeSocket() { return std::exchange(socket_, -1); }
  int Socket() const { return socket_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int socket_ = -1;
};

// The transport's server over the child's end; it ends when the client's connection is gone.
void ServeTransport(int socket) {
  auto* service = new Service;
  // This function's own reference keeps the service alive while the server uses it. The inner
  // block destroys the server before that reference is given up.
  service->AddRef();
  {
    remoting::Server server(static_cast<quon::IServiceLocator*>(service));
    // The connection is served on other threads, so this thread only polls the connection count;
    // returning earlier would end the child while the client still needs it.
    server.Serve(remoting::UniqueFd(socket));
    while (server.ConnectionCount() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    server.Stop();
  }
  service->Release();
}

// Every thread of process `pid` (0: this one) together.
double ProcessCpuSeconds(pid_t pid = 0) {
  clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
  // Without a clock for the process the result is 0, which a caller cannot tell from no time
  // spent.
  if (pid != 0 && ::clock_getcpuclockid(pid, &clock) != 0) return 0;
  timespec spent{};
  ::clock_gettime(clock, &spent);
  // Seconds and nanoseconds join into one number: 2 s and 500000000 ns give 2.5.
  return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the whole client process and the serving process spent (every thread of each) against the
// wall time, per iteration.
class CpuMeter {
 public:
  // Members are initialised in the order of their declaration, so server_ has to stay declared
  // before serverCpu_, which reads it. Made after connecting, the meter leaves the set-up out of
  // its figures.
  explicit CpuMeter(const Peer& peer)
      : server_(peer.Pid()),
        cpu_(ProcessCpuSeconds()),
        serverCpu_(ProcessCpuSeconds(server_)),
        wall_(WallSeconds()) {}
  // Half a second of CPU over 10000 iterations gives process_cpu_us 50; if the wall time was one
  // second, cpu_per_wall is 0.5. That ratio can pass 1 when several threads run at once. The
  // conditions avoid dividing by zero when nothing ran.
  void Report(benchmark::State& state) const {
    const double cpu = ProcessCpuSeconds() - cpu_;
    const double serverCpu = ProcessCpuSeconds(server_) - serverCpu_;
    const double wall = WallSeconds() - wall_;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["process_cpu_us"] = iterations > 0 ? cpu / iterations * 1e6 : 0;
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
    state.counters["server_cpu_us"] = iterations > 0 ? serverCpu / iterations * 1e6 : 0;
    state.counters["server_cpu_per_wall"] = wall > 0 ? serverCpu / wall : 0;
  }

 private:
  pid_t server_;
  double cpu_;
  double serverCpu_;
  double wall_;
};

struct Client {
  quon::objptr_t<quon::remoting::IRemoteConnection> connection;
  quon::objptr_t<quon::IServiceLocator> remote;
  quon::objptr_t<IBenchService> service;

  // Each step needs the one before it, and && stops at the first failure. What was obtained until
  // then is left to the destructor, which copes with a null connection.
  bool Connect(int socket) {
    return QUON_SUCCEEDED(remoting::MakeClientConnection(remoting::UniqueFd(socket), ::getuid(), nullptr,
                                                         connection.Ref())) &&
           QUON_SUCCEEDED(connection->GetServiceLocator(remote.Ref())) &&
           QUON_SUCCEEDED(quon::GetInterface(remote.Get(), service.Ref()));
  }
  // The proxies are released while the connection they call through still stands, and only then is
  // it cut. Disconnecting is also what lets the serving child finish, so that the wait in ~Peer
  // returns.
  ~Client() {
    service.Reset();
    remote.Reset();
    if (connection) connection->Disconnect();
  }
};

// A call frame's header and a 32-bit argument, bounced back by a blocking reader.
constexpr std::size_t kPingBytes = 28;

// Moves exactly kPingBytes in one direction, however the kernel splits them. False means an error
// or a closed peer; for the echoing child that is the normal way to stop.
bool Transfer(int fd, char* bytes, bool send) {
  std::size_t done = 0;
  while (done < kPingBytes) {
    const ssize_t moved = send ? ::send(fd, bytes + done, kPingBytes - done, MSG_NOSIGNAL)
                               : ::recv(fd, bytes + done, kPingBytes - done, 0);
    if (moved <= 0) return false;
    done += static_cast<std::size_t>(moved);
  }
  return true;
}

void RawPingPong(benchmark::State& state) {
  // The child sends each message back unchanged until the parent closes its end in ~Peer. The
  // socket is never taken from the peer here, so ~Peer is what closes it.
  Peer peer([](int socket) {
    char bytes[kPingBytes];
    while (Transfer(socket, bytes, false) && Transfer(socket, bytes, true)) {
    }
  });
  if (!peer.Ok()) return state.SkipWithError("no peer process");
  char bytes[kPingBytes] = {};
  CpuMeter meter(peer);
  for (auto _ : state) {
    if (!Transfer(peer.Socket(), bytes, true) || !Transfer(peer.Socket(), bytes, false))
      return state.SkipWithError("the peer went away");
  }
  meter.Report(state);
}
// Much of an iteration is spent waiting for the other process, which CPU time would not show; real
// time therefore decides the number of iterations and the rates. The same holds for the benchmarks
// below.
BENCHMARK(RawPingPong)->UseRealTime();

void TransportRoundTrip(benchmark::State& state) {
  RegisterInterfaces();
  Peer peer(ServeTransport);
  Client client;
  if (!peer.Ok() || !client.Connect(peer.TakeSocket())) return state.SkipWithError("cannot connect");
  std::uint32_t echoed = 0;
  // Started only after the connection stands, so that connecting and the first interface lookups
  // are not charged to the calls.
  CpuMeter meter(peer);
  for (auto _ : state) {
    if (QUON_FAILED(client.service->Echo(7, echoed))) return state.SkipWithError("call failed");
  }
  meter.Report(state);
}
BENCHMARK(TransportRoundTrip)->UseRealTime();

enum class Delivery { Callback, OneWay, Batched };

// Events through a callback the service waits on, through a one-way callback, and through one-way
// callbacks written in batches; an iteration is a burst, counted once every event of it arrived.
void Events(benchmark::State& state, Delivery delivery) {
  RegisterInterfaces();
  Peer peer(ServeTransport);
  Client client;
  if (!peer.Ok() || !client.Connect(peer.TakeSocket())) return state.SkipWithError("cannot connect");
  auto* receiver = new Receiver;
  // The benchmark's own reference, given back at the end of the function; without it the receiver
  // could be gone as soon as the remote side let go of it, while the counter is still read.
  receiver->AddRef();
  CpuMeter meter(peer);
  for (auto _ : state) {
    // Reset before the call, since events can arrive while the call is still running; resetting
    // afterwards would lose them and the wait would not end.
    receiver->count.store(0);
    const result_t sent = delivery == Delivery::Callback ? client.service->Flood(receiver, kEventsPerBurst)
                          : delivery == Delivery::OneWay
                              ? client.service->Notify(receiver, kEventsPerBurst)
                              : client.service->NotifyBatched(receiver, kEventsPerBurst);
    // Leaves the loop instead of the function, so that the Release at the end is still reached.
    if (QUON_FAILED(sent)) {
      state.SkipWithError("burst failed");
      break;
    }
    while (receiver->count.load(std::memory_order_acquire) < kEventsPerBurst) std::this_thread::yield();
  }
  meter.Report(state);
  // An iteration is a whole burst, so 3 iterations count as 30000 items and the rate is in events
  // per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEventsPerBurst);
  receiver->Release();
}
BENCHMARK_CAPTURE(Events, callback, Delivery::Callback)->UseRealTime();
BENCHMARK_CAPTURE(Events, one_way, Delivery::OneWay)->UseRealTime();
BENCHMARK_CAPTURE(Events, one_way_batched, Delivery::Batched)->UseRealTime();

void EventsEnumerator(benchmark::State& state) {
  RegisterInterfaces();
  Peer peer(ServeTransport);
  Client client;
  if (!peer.Ok() || !client.Connect(peer.TakeSocket())) return state.SkipWithError("cannot connect");
  // Allocator and tracer are declared before the locator that hands them out, so they outlive it.
  test_support::CountingAllocator allocator;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator local;
  local.Register(&allocator);
  local.Register(&tracer);
  for (auto _ : state) {
    // Tools such as the allocator come from the local locator, the events from the remote one. A
    // new enumerator for each iteration starts again at the first event, and it is destroyed
    // before the client disconnects.
    auto enumerator = vesk::tools::CreateEventsEnumerator(&local, client.remote.Get(), vesk::QueryFilter{});
    vesk::Event event;
    std::uint32_t seen = 0;
    while (enumerator->Next(event) == quon::sOk) ++seen;
    // Next stops the loop on a failure as well as at the end. The count tells the two apart, so
    // that a run cut short does not pass as a fast one.
    if (seen != kStoredEvents) return state.SkipWithError("events missing");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStoredEvents);
}
BENCHMARK(EventsEnumerator)->UseRealTime();

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
