// Measures the transport over a socket pair: the round trip of one call, and events per second
// delivered to a receiver the client exported.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/remoting/connection.h"
#include "platform/remoting/marshal.h"
#include "platform/remoting/server.h"
#include "quon/object/object.h"

namespace bench {

class IBenchReceiver : public quon::IObject {
public:
    static constexpr quon::iid_t IID = 0x7e570101;
    virtual result_t OnEvent(std::uint32_t sequence) = 0;
    virtual result_t OnNotice(std::uint32_t sequence) = 0;  // one-way

protected:
    ~IBenchReceiver() = default;
};

class IBenchService : public quon::IObject {
public:
    static constexpr quon::iid_t IID = 0x7e570102;
    virtual result_t Echo(std::uint32_t value, std::uint32_t& echoed) = 0;
    virtual result_t Flood(IBenchReceiver* receiver, std::uint32_t count) = 0;
    virtual result_t Notify(IBenchReceiver* receiver, std::uint32_t count) = 0;

protected:
    ~IBenchService() = default;
};

}  // namespace bench

// Ties each method to its slot number. OnNotice is declared one-way, so its sender gets no answer
// from the receiver; that is why Run has to watch the receiver's count to know when the notices
// arrived.
template <>
struct quon::remoting::WireDeclaration<bench::IBenchReceiver> {
    using Slots = SlotList<Slot<3, &bench::IBenchReceiver::OnEvent>, OneWaySlot<4, &bench::IBenchReceiver::OnNotice>>;
};
template <>
struct quon::remoting::WireDeclaration<bench::IBenchService> {
    using Slots = SlotList<Slot<3, &bench::IBenchService::Echo>, Slot<4, &bench::IBenchService::Flood>,
                           Slot<5, &bench::IBenchService::Notify>>;
};

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// What the service holds in place of the client's Receiver: each call made on it travels back over
// the socket to the exported object.
class ReceiverProxy final : public remoting::Proxy<IBenchReceiver> {
public:
    using Proxy::Proxy;
    result_t OnEvent(std::uint32_t sequence) override { return Call<&IBenchReceiver::OnEvent>(sequence); }
    result_t OnNotice(std::uint32_t sequence) override { return Call<&IBenchReceiver::OnNotice>(sequence); }
};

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
};

// It is also a service locator because the server is given one as its root object, and the client
// reaches IBenchService by asking that root for it.
class Service final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IBenchService, quon::IServiceLocator> {
public:
    result_t Echo(std::uint32_t value, std::uint32_t& echoed) override {
        echoed = value;
        return quon::sOk;
    }
    // Each OnEvent waits for the receiver's answer before the next is sent, so the time measured
    // is that of `count` round trips nested in one outer call. The first failure ends the run and
    // becomes the result of Flood.
    result_t Flood(IBenchReceiver* receiver, std::uint32_t count) override {
        for (std::uint32_t i = 0; i < count; ++i) {
            const result_t delivered = receiver->OnEvent(i);
            if (QUON_FAILED(delivered)) return delivered;
        }
        return quon::sOk;
    }
    // Success means that every notice was handed to the transport, not that the receiver has run
    // for it.
    result_t Notify(IBenchReceiver* receiver, std::uint32_t count) override {
        for (std::uint32_t i = 0; i < count; ++i) {
            const result_t delivered = receiver->OnNotice(i);
            if (QUON_FAILED(delivered)) return delivered;
        }
        return quon::sOk;
    }
    // The object answers for its own interfaces; the second argument plays no part.
    result_t GetInterface(quon::iid_t iid, std::uint32_t, void** object) override {
        return QueryInterface(iid, object);
    }
};

class Receiver final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IBenchReceiver> {
public:
    result_t OnEvent(std::uint32_t) override {
        ++count;
        return quon::sOk;
    }
    result_t OnNotice(std::uint32_t) override { return OnEvent(0); }
    // Atomic because the events arrive on the client connection's reader thread, while Run resets
    // and polls the count on the main thread.
    std::atomic<std::uint32_t> count{0};
};

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

int Run() {
    // Both ends live in this process, so one registration of each interface serves the proxy side
    // and the stub side. It comes before any object is exported or imported.
    remoting::RegisterRemoteInterface<IBenchReceiver, ReceiverProxy>();
    remoting::RegisterRemoteInterface<IBenchService, ServiceProxy>();
    auto* service = new Service;
    // Run's own reference, given back at the very end, keeps the service alive for as long as the
    // server may call it.
    service->AddRef();
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 1;
    remoting::Server server(static_cast<quon::IServiceLocator*>(service));
    server.Serve(remoting::UniqueFd(fds[0]));

    quon::objptr_t<quon::remoting::IRemoteConnection> connection;
    quon::objptr_t<quon::IServiceLocator> remote;
    quon::objptr_t<IBenchService> proxy;
    // The peer of the socket pair is this same process, so its own user id is the one to expect.
    if (QUON_FAILED(remoting::MakeClientConnection(remoting::UniqueFd(fds[1]), ::getuid(), nullptr, connection.Ref())) ||
        QUON_FAILED(connection->GetServiceLocator(remote.Ref())) || QUON_FAILED(quon::GetInterface(remote.Get(), proxy.Ref())))
        return 1;

    constexpr std::uint32_t kCalls = 20000;
    std::uint32_t echoed = 0;
    // Sized before the clock starts, so that no allocation falls into the timed loop.
    std::vector<double> calls(kCalls);
    auto start = Clock::now();
    for (std::uint32_t i = 0; i < kCalls; ++i) {
        // Each call is timed by itself for the median and the percentile, while the outer start
        // time gives the mean. The mean therefore also contains the cost of these clock reads.
        const auto begun = Clock::now();
        proxy->Echo(i, echoed);
        calls[i] = Seconds(Clock::now() - begun);
    }
    const double call = Seconds(Clock::now() - start) / kCalls;
    // Sorting turns a percentile into an index: of 20000 calls the median is element 10000 and the
    // 99th percentile element 19800.
    std::sort(calls.begin(), calls.end());

    constexpr std::uint32_t kEvents = 100000;
    auto* receiver = new Receiver;
    receiver->AddRef();
    start = Clock::now();
    // Passing the receiver exports it, which starts the client's reader thread. The events are
    // handled there while this thread waits for the answer to Flood.
    const result_t flooded = proxy->Flood(receiver, kEvents);
    const double flood = Seconds(Clock::now() - start);

    // One-way events count once they all arrived, not once they were sent.
    receiver->count = 0;
    start = Clock::now();
    // The wait that follows is entered only if Notify succeeded; after a failure the count might
    // never reach kEvents and the loop would not end.
    const result_t notified = proxy->Notify(receiver, kEvents);
    while (QUON_SUCCEEDED(notified) && receiver->count.load() < kEvents) std::this_thread::yield();
    const double notice = Seconds(Clock::now() - start);

    std::printf("round trip of one call: %.1f us (%u calls; median %.1f us, 99th percentile %.1f us)\n", call * 1e6,
                kCalls, calls[kCalls / 2] * 1e6, calls[kCalls * 99 / 100] * 1e6);
    std::printf("events through a callback: %.0f per second (%u events, result %d)\n", kEvents / flood,
                kEvents, flooded);
    // Prints the count that really arrived, which can be lower than kEvents when Notify failed.
    std::printf("events through a one-way callback: %.0f per second (%u events, result %d)\n", kEvents / notice,
                receiver->count.load(), notified);

    // The proxies go first, while the connection still works, so that their handles can be given
    // back to the server; on a broken connection no release is sent. The references to the
    // receiver and the service are dropped last, after both ends have been shut down.
    proxy.Reset();
    remote.Reset();
    connection->Disconnect();
    server.Stop();
    receiver->Release();
    service->Release();
    return 0;
}

}  // namespace
}  // namespace bench

int main() { return bench::Run(); }
