// End-to-end behaviour of the transport over real Unix sockets: argument kinds, handles, callbacks,
// bounds, peer checks and a server that dies.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/remoting/connection.h"
#include "platform/remoting/limits.h"
#include "platform/remoting/server.h"
#include "platform/remoting/tests/test_service.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"

namespace remoting_test {
namespace {

using Clock = std::chrono::steady_clock;
using quon::objptr_t;
using quon::remoting::IRemoteConnection;

// Drives the transport through three fixtures: a server in this process on a socket pair, a server
// listening on a socket file, and a server in a forked child that can be killed. Client bundles
// what a caller needs: it connects, fetches the remote locator and asks it for the service's
// proxy, and lets go in the reverse order. With the server in-process, tests also reach the real
// service through the locator to release a hanging call or send from the server side. Raw-socket
// helpers check connection limits and deadlines without the client code.
template <class T>
objptr_t<T> Adopt(T* object) {
  // The reference added here is the one that Attach hands over to the pointer.
  object->AddRef();
  return objptr_t<T>::Attach(object);
}

// Whole milliseconds, rounded down: 199.9 ms counts as 199. The clock is steady, so setting the
// system time cannot upset the bounds checked with it.
std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// The client end: connection, remote locator and the service's proxy.
struct Client {
  // The client's own locator, separate from the server's. It supplies the type records and the
  // allocator for structures read on this side, and as the first member it is destroyed last.
  objptr_t<TestLocator> types = Adopt(new TestLocator);
  objptr_t<IRemoteConnection> connection;
  objptr_t<quon::IServiceLocator> remote;
  objptr_t<ITestService> service;

  // Takes over the socket. `expectedUid` is the user the peer must run as; when the peer is
  // refused, connection stays empty and nothing is asked of it.
  result_t Attach(remoting::UniqueFd socket, uid_t expectedUid) {
    const result_t made =
        remoting::MakeClientConnection(std::move(socket), expectedUid, types.Get(), connection.Ref());
    if (QUON_FAILED(made)) return made;
    return Open();
  }
  // Needs a connection. Both steps are kept apart from Attach because the socket file tests
  // connect through the factory and then continue here.
  result_t Open() {
    const result_t located = connection->GetServiceLocator(remote.Ref());
    if (QUON_FAILED(located)) return located;
    return quon::GetInterface(remote.Get(), service.Ref());
  }
  ~Client() {
    // The proxies go before the connection they call through.
    service.Reset();
    remote.Reset();
    // Empty when connecting failed, as in the tests of refused peers.
    if (connection) connection->Disconnect();
  }
};

class TransportTest : public ::testing::Test {
 protected:
  // The server takes its end first, so that the requests Attach makes find someone to answer them.
  // Both ends belong to this process, hence getuid as the expected user.
  void SetUp() override {
    RegisterTestInterfaces();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    ASSERT_EQ(server_->Serve(remoting::UniqueFd(fds[0])), quon::sOk);
    ASSERT_EQ(client_->Attach(remoting::UniqueFd(fds[1]), ::getuid()), quon::sOk);
  }
  void TearDown() override {
    // A test may end with Hang still waiting in the server, so it is let go before anything is
    // torn down. Releasing when nothing hangs does no harm.
    locator_->Service().ReleaseHang();
    locator_->Service().ForgetKept();
    client_.reset();
    server_->Stop();
  }

  // The client's proxy, so calls cross the socket; locator_->Service() is the real object behind
  // it.
  ITestService& Service() { return *client_->service; }

  objptr_t<TestLocator> locator_ = Adopt(new TestLocator);
  std::unique_ptr<remoting::Server> server_ = std::make_unique<remoting::Server>(locator_.Get());
  std::unique_ptr<Client> client_ = std::make_unique<Client>();
};

TEST_F(TransportTest, CarriesEveryPlainArgumentKind) {
  Numbers numbers;
  numbers.push_back(10);
  numbers.push_back(0xFFFFFFFFull);
  // Old text in the output shows that the answer replaces it and does not add to it.
  string16_t joined(u"stale");
  std::int64_t sum = 0;
  EXPECT_EQ(
      Service().Echo(-5, true, "ab", u"\u00e9\u4e2d", numbers, quon::optional<std::int32_t>(7), joined, &sum),
      quon::sOk);
  EXPECT_EQ(joined, u"ab|\u00e9\u4e2d");
  // The total is 4294967307, which does not fit in 32 bits, so a sum or an element cut short on
  // the way would show.
  EXPECT_EQ(sum, -5 + 10 + 0xFFFFFFFFll + 7);

  // A positive code is passed on as it is; a null out pointer and an absent optional travel as such.
  EXPECT_EQ(Service().Echo(1, false, "", u"", Numbers(), quon::optional<std::int32_t>(), joined, nullptr),
            quon::sFalse);
  EXPECT_EQ(joined, u"|");
}

TEST_F(TransportTest, StructuresTravelMemberByMemberFromTheirTypeRecord) {
  updater::UpdateInfo info;
  info.component = u"bases";
  info.release_date = 21;
  updater::FileInfo file;
  file.filename = u"a.dat";
  // Update does not touch this file, so the comparison below shows that it went there and back
  // unchanged, negative member included.
  file.apply_period = -3;
  info.files.push_back(file);

  ASSERT_EQ(Service().Update(info), quon::sOk);
  ASSERT_EQ(info.files.size(), 2u);
  EXPECT_EQ(info.files[0], file);
  EXPECT_EQ(info.files[1].filename, u"bases");
  // The service numbers a new file by how many were there before it, here one.
  EXPECT_EQ(info.files[1].status, 1);
  EXPECT_EQ(info.release_date, 42);
}

TEST_F(TransportTest, HeldStructuresAndVariantsTravelBothWays) {
  updater::UpdateInfo info;
  info.component = u"core";
  quon::any_struct_t in;
  quon::any_struct_t::create(in, &info, updater::UpdateInfo::typeInfo,
                             quon::abi_v1_allocator(&client_->types->Allocator()));
  quon::any_struct_t out;
  auto variant = quon::Variant::Make<quon::variant_kind::String16>(string16_t(u"v"));

  ASSERT_EQ(Service().Hold(in, out, variant), quon::sOk);
  ASSERT_NE(out.object(), nullptr);
  EXPECT_EQ(quon::AnyPtrCast<updater::UpdateInfo>(out)->component, u"core!");
  // A holder without allocator is filled in the client locator's allocator.
  EXPECT_EQ(out.allocator().Get(), &client_->types->Allocator());
  EXPECT_EQ(*variant.GetIf<quon::variant_kind::String16>(), u"v?");

  quon::any_struct_t empty;
  // `out` still holds "core!" from the first call; an empty holder sent back has to clear it.
  ASSERT_EQ(Service().Hold(empty, out, variant), quon::sOk);
  EXPECT_EQ(out.object(), nullptr);
}

TEST_F(TransportTest, HandlesTravelBothWaysAndComeBackAsTheRealObject) {
  objptr_t<ITestService> child;
  ASSERT_EQ(Service().GetChild(child.Ref()), quon::sOk);
  ASSERT_TRUE(child);
  objptr_t<ITestService> again;
  ASSERT_EQ(Service().GetChild(again.Ref()), quon::sOk);
  EXPECT_EQ(child.Get(), again.Get());  // one proxy per remote object

  // Set to the opposite of the expected answer, here and by the next call's result, so that an
  // output nobody wrote would be noticed.
  bool same = true;
  ASSERT_EQ(Service().IsSelf(child.Get(), same), quon::sOk);
  EXPECT_FALSE(same);
  // Here the child is asked about itself: its proxy goes out as an argument and must reach the
  // service as the child's own pointer.
  ASSERT_EQ(child->IsSelf(child.Get(), same), quon::sOk);
  EXPECT_TRUE(same);

  void* other = nullptr;
  EXPECT_EQ(child->QueryInterface(ITestReceiver::IID, &other), quon::errInterfaceNotSupported);
  EXPECT_EQ(other, nullptr);
}

TEST_F(TransportTest, UnknownInterfacesAreRefusedByTheRemoteLocator) {
  // A pointer that is not null to start with, so the check below sees that the refusal cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(client_->remote->GetInterface(0x12345678, 0, &object), quon::errInterfaceNotSupported);
  EXPECT_EQ(object, nullptr);
}

TEST_F(TransportTest, CallbacksRunOnTheReaderThreadWhileTheCallWaits) {
  auto receiver = Adopt(new TestReceiver);
  ASSERT_EQ(Service().Fire(receiver.Get(), 3), quon::sOk);
  // No waiting is needed: Fire returns after each OnEvent has been answered.
  ASSERT_EQ(receiver->Count(), 3u);
  for (const auto& thread : receiver->Threads()) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(TransportTest, ManyEventsArriveInOrder) {
  auto receiver = Adopt(new TestReceiver);
  constexpr std::uint32_t kEvents = 2000;
  // Subscribe returns as soon as the publisher thread is started, so the events have to be waited
  // for.
  ASSERT_EQ(Service().Subscribe(receiver.Get(), kEvents, 0), quon::sOk);
  ASSERT_TRUE(receiver->WaitFor(kEvents));
  const auto sequences = receiver->Sequences();
  for (std::uint32_t i = 0; i < kEvents; ++i) ASSERT_EQ(sequences[i], i);
}

// The closing two-way event cannot overtake the notices sent before it: when it has been answered,
// every notice has been handled, in order, on the reader thread.
TEST_F(TransportTest, OneWayCallbacksKeepTheirPlaceAmongTheReceiversCalls) {
  auto receiver = Adopt(new TestReceiver);
  constexpr std::uint32_t kNotices = 5000;
  ASSERT_EQ(Service().Notify(receiver.Get(), kNotices), quon::sOk);
  const auto sequences = receiver->Sequences();
  // Notices 0 to 4999 plus the closing event, which carries the number 5000, make 5001 entries.
  ASSERT_EQ(sequences.size(), kNotices + 1);
  for (std::uint32_t i = 0; i <= kNotices; ++i) ASSERT_EQ(sequences[i], i);
  for (const auto& thread : receiver->Threads()) ASSERT_NE(thread, std::this_thread::get_id());
}

TEST_F(TransportTest, OneWayCallbacksFailOnceTheReceiversConnectionBroke) {
  auto receiver = Adopt(new TestReceiver);
  ASSERT_EQ(Service().Notify(receiver.Get(), 1), quon::sOk);
  ASSERT_EQ(client_->connection->Disconnect(), quon::sOk);
  const std::size_t seen = receiver->Count();

  // The server may not have noticed the break yet, so a first notice can still be sent without
  // error. The loop sends until one fails, for at most five seconds.
  result_t sent = quon::sOk;
  const auto start = Clock::now();
  while (QUON_SUCCEEDED(sent) && Since(start) < std::chrono::seconds(5))
    sent = locator_->Service().NotifyKept();
  EXPECT_EQ(sent, quon::remoting::errConnectionLost);
  // Whatever was sent after Disconnect must not have reached the receiver.
  EXPECT_EQ(receiver->Count(), seen);
}

TEST_F(TransportTest, HandlersSeeTheCallersCredentials) {
  // Starting values that the answer is expected to overwrite.
  std::uint32_t uid = 12345;
  std::int32_t pid = 0;
  ASSERT_EQ(Service().WhoCalls(uid, pid), quon::sOk);
  EXPECT_EQ(uid, ::getuid());
  // Client and server share this process, so the peer's pid is our own.
  EXPECT_EQ(pid, ::getpid());
}

// Echoes the numbers from `first` on, one call each; true when every answer is its own call's.
bool EchoesEachNumber(ITestService& service, int first, int count) {
  for (int number = first; number < first + count; ++number) {
    const std::string narrow = std::to_string(number);
    string16_t joined;
    if (service.Echo(0, true, narrow.c_str(), u"", Numbers(), {}, joined, nullptr) != quon::sOk) return false;
    // With an empty wide string the answer is the number and a bar: 17 comes back as "17|".
    if (joined != string16_t(std::u16string(narrow.begin(), narrow.end()) + u"|")) return false;
  }
  return true;
}

// Without a reader thread the callers take turns at reading: each answer reaches its own caller.
TEST_F(TransportTest, CallsOfManyThreadsAtOnceEachGetTheirOwnAnswer) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 200;
  std::vector<std::future<bool>> callers;
  // Each thread has its own range, for example 600 to 799 for thread 3, so an answer given to the
  // wrong caller cannot match.
  for (int thread = 0; thread < kThreads; ++thread)
    callers.push_back(std::async(
        std::launch::async, [this, thread] { return EchoesEachNumber(Service(), thread * kCalls, kCalls); }));
  for (auto& caller : callers) EXPECT_TRUE(caller.get());
}

// The calls of one connection run one after the other; while one runs (here, waits), a service thread
// that calls the client back still gets its answers.
TEST_F(TransportTest, CallbacksOfAServiceThreadAreAnsweredWhileACallOfTheConnectionRuns) {
  auto receiver = Adopt(new TestReceiver);
  // A million events a millisecond apart outlast the test; the publisher stops when sending fails
  // after the client has gone.
  ASSERT_EQ(Service().Subscribe(receiver.Get(), 1000000, 1), quon::sOk);
  ASSERT_TRUE(receiver->WaitFor(1));
  // Hang blocks its caller, so it runs on another thread while this one watches the events.
  auto hanging = std::async(std::launch::async, [this] { return Service().Hang(); });
  ASSERT_TRUE(locator_->Service().WaitUntilHanging());
  // Counted from now on: twenty more events have to arrive while the call is still held.
  EXPECT_TRUE(receiver->WaitFor(receiver->Count() + 20));
  locator_->Service().ReleaseHang();
  EXPECT_EQ(hanging.get(), quon::sOk);
}

// Calls that call back and plain calls of many client threads at once: requests that arrive while a
// call runs wait their turn, and every answer and callback reaches its own caller and receiver.
TEST_F(TransportTest, CallsWithCallbacksAndPlainCallsOfManyThreadsAtOnceAllComplete) {
  constexpr int kThreads = 4;
  constexpr int kCalls = 50;
  constexpr std::uint32_t kEvents = 20;
  std::vector<objptr_t<TestReceiver>> receivers;
  for (int thread = 0; thread < kThreads; ++thread) receivers.push_back(Adopt(new TestReceiver));
  std::vector<std::future<bool>> callers;
  for (int thread = 0; thread < kThreads; ++thread) {
    // Each of these threads has its own receiver, so the count at the end also shows callbacks
    // that went to the wrong one.
    callers.push_back(std::async(std::launch::async, [this, &receivers, thread] {
      for (int call = 0; call < kCalls; ++call)
        if (Service().Fire(receivers[thread].Get(), kEvents) != quon::sOk) return false;
      return true;
    }));
    callers.push_back(std::async(
        std::launch::async, [this, thread] { return EchoesEachNumber(Service(), thread * kCalls, kCalls); }));
  }
  for (auto& caller : callers) EXPECT_TRUE(caller.get());
  // 50 calls of 20 events each make 1000 per receiver.
  for (auto& receiver : receivers) EXPECT_EQ(receiver->Count(), kCalls * kEvents);
}

TEST_F(TransportTest, BoundsACallThatIsNeverAnswered) {
  // In milliseconds. The bounds below leave room on both sides: a little for an early wake-up,
  // much more for a loaded machine.
  ASSERT_EQ(client_->connection->SetCallTimeout(200), quon::sOk);
  const auto start = Clock::now();
  // Only the client gives up; in the service the call goes on waiting until ReleaseHang.
  EXPECT_EQ(Service().Hang(), quon::remoting::errCallTimeout);
  EXPECT_GE(Since(start).count(), 150);
  EXPECT_LT(Since(start).count(), 2000);

  // The late answer is dropped; the connection keeps serving.
  locator_->Service().ReleaseHang();
  string16_t joined;
  EXPECT_EQ(Service().Echo(0, true, "x", u"y", Numbers(), {}, joined, nullptr), quon::sOk);
  EXPECT_EQ(joined, u"x|y");
}

TEST_F(TransportTest, DisconnectFailsLaterCallsAndStopsCallbacks) {
  auto receiver = Adopt(new TestReceiver);
  ASSERT_EQ(Service().Subscribe(receiver.Get(), 1000000, 1), quon::sOk);
  ASSERT_TRUE(receiver->WaitFor(1));
  ASSERT_EQ(client_->connection->Disconnect(), quon::sOk);
  // Taken after Disconnect has returned. In the 50 ms that follow, the publisher's pace would
  // allow dozens of events, so an unchanged count means callbacks have stopped.
  const std::size_t seen = receiver->Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(receiver->Count(), seen);
  EXPECT_EQ(client_->connection->GetState(), quon::remoting::errConnectionLost);
  EXPECT_EQ(client_->connection->Ping(), quon::remoting::errConnectionLost);
  void* object = nullptr;
  EXPECT_EQ(client_->remote->GetInterface(ITestService::IID, 0, &object), quon::remoting::errConnectionLost);
}

// Both ends of a fresh socket pair, the first served by `server`.
remoting::UniqueFd ServedPair(remoting::Server& server, result_t* served) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return {};
  *served = server.Serve(remoting::UniqueFd(fds[0]));
  // The bare socket, without a client connection on it, so tests can send what they like and see
  // the server close it.
  return remoting::UniqueFd(fds[1]);
}

TEST_F(TransportTest, ServesNoMoreConnectionsThanItsLimit) {
  std::vector<remoting::UniqueFd> clients;
  result_t served = quon::sOk;
  // The fixture's own client already takes one place. With a limit of 10 the loop adds 9, and the
  // next connection is the one too many.
  while (clients.size() + 1 < remoting::limits::kMaxConnections) {
    clients.push_back(ServedPair(*server_, &served));
    ASSERT_EQ(served, quon::sOk) << clients.size();
  }
  remoting::UniqueFd refused = ServedPair(*server_, &served);
  EXPECT_EQ(served, quon::errInsufficientResources);
  char byte = 0;
  EXPECT_EQ(::read(refused.Get(), &byte, 1), 0) << "a refused client sees its connection closed";

  clients.clear();
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  // The server learns of the closed sockets in its own time, so this waits until just the
  // fixture's client is left.
  while (server_->ConnectionCount() > 1 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  remoting::UniqueFd later = ServedPair(*server_, &served);
  EXPECT_EQ(served, quon::sOk) << "connections that ended make room";
}

// True when the other end closes within ten seconds. Waiting data gives false, because the read
// then returns a byte and not 0.
bool Closed(int fd) {
  pollfd ended{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&ended, 1, 10000) == 1 && ::read(fd, &byte, 1) == 0;
}

// Sends one call made by hand, a frame that is header and nothing more, and waits up to ten
// seconds for a Return frame. A closed connection gives false, either in the send or in the read.
bool Pings(int fd) {
  std::vector<std::uint8_t> frame(remoting::kFrameHeaderSize);
  remoting::StampFrameHeader(remoting::FrameHeader{0, remoting::FrameKind::Call, 1, 0,
                                                   quon::IServiceLocator::IID, remoting::kPingSlot},
                             &frame);
  if (QUON_FAILED(remoting::SendAll(fd, frame.data(), frame.size()))) return false;
  remoting::FrameReader reader(fd);
  remoting::Frame answer;
  return QUON_SUCCEEDED(reader.Next(&answer, Clock::now() + std::chrono::seconds(10))) &&
         answer.header.kind == remoting::FrameKind::Return;
}

TEST_F(TransportTest, ClosesAConnectionThatSentNoWholeRequestInTime) {
  // Set before the connections are made, so that it holds for the three below.
  server_->SetFirstRequestDeadline(std::chrono::milliseconds(200));
  result_t served = quon::sOk;
  remoting::UniqueFd asking = ServedPair(*server_, &served);
  // One whole request answered in time frees this connection from the deadline.
  ASSERT_TRUE(Pings(asking.Get()));
  remoting::UniqueFd idle = ServedPair(*server_, &served);
  remoting::UniqueFd halfAsking = ServedPair(*server_, &served);
  // Some bytes but no whole request: sending something must not be enough to stay connected.
  const std::uint8_t halfHeader[8] = {};
  ASSERT_EQ(remoting::SendAll(halfAsking.Get(), halfHeader, sizeof(halfHeader)), quon::sOk);

  EXPECT_TRUE(Closed(idle.Get()));
  EXPECT_TRUE(Closed(halfAsking.Get()));
  // Asked after the other two were closed, when the deadline had passed for this connection as
  // well.
  EXPECT_TRUE(Pings(asking.Get())) << "a connection that asked in time stays";
}

// A client that sends calls and never reads the answers: once the answers fill its socket and the
// request queue is full, the server reads nothing more, so what the client can push in stays bounded.
TEST_F(TransportTest, StopsReadingAClientThatNeverReadsItsAnswers) {
  result_t served = quon::sOk;
  remoting::UniqueFd client = ServedPair(*server_, &served);
  ASSERT_EQ(served, quon::sOk);
  std::vector<std::uint8_t> pings;
  // All frames go into one block, so that a send can pass many of them at a time.
  for (std::uint32_t call = 1; call <= 4096; ++call) {
    std::vector<std::uint8_t> frame(remoting::kFrameHeaderSize);
    remoting::StampFrameHeader(remoting::FrameHeader{0, remoting::FrameKind::Call, call, 0,
                                                     quon::IServiceLocator::IID, remoting::kPingSlot},
                               &frame);
    pings.insert(pings.end(), frame.begin(), frame.end());
  }
  // 64 MiB, the point at which the test gives up. Reaching it would mean the server kept reading.
  constexpr std::size_t kCap = 64u << 20;
  std::size_t written = 0;
  while (written < kCap) {
    // The frames go round: each send goes on where the last one stopped.
    const std::size_t at = written % pings.size();
    // A send may stop in the middle of a frame, and the next one has to go on at that very byte or
    // the server would see broken headers. The flags make a full socket an error to check and keep
    // a closed one from raising SIGPIPE.
    const ssize_t sent =
        ::send(client.Get(), pings.data() + at, pings.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      written += static_cast<std::size_t>(sent);
      continue;
    }
    ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << std::strerror(errno);
    pollfd writable{client.Get(), POLLOUT, 0};
    // Half a second without room for more counts as the server having stopped.
    if (::poll(&writable, 1, 500) == 0) break;  // the server no longer reads
  }
  EXPECT_LT(written, kCap);
}

TEST(TransportPeerTest, RefusesAPeerOfAnotherUser) {
  RegisterTestInterfaces();
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  // Held open but served by nobody: the refusal has to come from the socket's credentials alone,
  // without an answer from the other side.
  remoting::UniqueFd serverSide(fds[0]);
  Client client;
  // One more than our own user id, so the peer, which is this process, cannot match.
  EXPECT_EQ(client.Attach(remoting::UniqueFd(fds[1]), ::getuid() + 1), quon::remoting::errPeerRefused);
  EXPECT_FALSE(client.connection);
}

// A listening server behind a socket file in a private directory.
class SocketFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestInterfaces();
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char pattern[] = "/tmp/remoting-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    path_ = directory_ + "/control";
    ASSERT_EQ(server_->Listen(path_), quon::sOk);
  }
  void TearDown() override {
    server_->Stop();
    std::filesystem::remove_all(directory_);
  }

  result_t Connect(uid_t expectedUid, const std::string& path, Client& client) {
    remoting::ConnectionFactory factory(expectedUid, client.types.Get());
    quon::remoting::ConnectionSettings settings;
    // Points into `path`, which the caller keeps alive for the whole call.
    settings.endpoint = path.c_str();
    const result_t made = factory.CreateRemoteRpc(quon::utils::MakeAnyptr(settings), client.connection.Ref());
    return QUON_FAILED(made) ? made : client.Open();
  }

  objptr_t<TestLocator> locator_ = Adopt(new TestLocator);
  std::unique_ptr<remoting::Server> server_ = std::make_unique<remoting::Server>(locator_.Get());
  std::string directory_;
  std::string path_;
};

TEST_F(SocketFileTest, TrustsASocketOfTheExpectedOwnerInADirectoryNobodyElseMayWrite) {
  struct Case {
    const char* name;
    mode_t socketMode;
    mode_t directoryMode;
    // Added to our own user id to form the expected owner: 0 matches, 1 asks for somebody else.
    uid_t uidOffset;
    result_t expected;
  };
  // Write permission on the directory for group or others is enough for a refusal, and the sticky
  // bit in 01757 does not make up for it.
  const Case cases[] = {
      {"as the server makes it", 0666, 0755, 0, quon::sOk},
      {"owner only", 0600, 0700, 0, quon::sOk},
      {"another owner", 0666, 0755, 1, quon::remoting::errPeerRefused},
      {"directory group writable", 0666, 0775, 0, quon::remoting::errPeerRefused},
      {"directory others writable", 0666, 01757, 0, quon::remoting::errPeerRefused},
  };
  struct stat made {};
  ASSERT_EQ(::stat(path_.c_str(), &made), 0);
  // Any user may connect to the socket the server makes; the checks in the cases above fall on its
  // owner and its directory.
  EXPECT_EQ(made.st_mode & 0777, 0666u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chmod(path_.c_str(), c.socketMode), 0);
    ASSERT_EQ(::chmod(directory_.c_str(), c.directoryMode), 0);
    Client client;
    EXPECT_EQ(Connect(::getuid() + c.uidOffset, path_, client), c.expected);
    EXPECT_EQ(static_cast<bool>(client.service), c.expected == quon::sOk);
  }
}

// Connections of one ordinary account, made in a child process running as that account: as many as
// its share are served, the others closed at once.
TEST_F(SocketFileTest, ServesOneOrdinaryAccountNoMoreThanItsShareOfTheConnections) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to connect as another account";
  // mkdtemp makes the directory for its owner alone, so the other account could not reach the
  // socket in it.
  ASSERT_EQ(::chmod(directory_.c_str(), 0755), 0);
  int answered[2];
  ASSERT_EQ(::pipe(answered), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first, because the right to change it is lost with the root user. Each
    // later failure has its own exit code, so the status tells which step went wrong.
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    std::vector<remoting::UniqueFd> clients;
    // Eight more than the share. The vector keeps them all open, so they count against the share
    // at the same time.
    for (std::size_t i = 0; i < remoting::limits::kMaxConnectionsPerAccount + 8; ++i) {
      remoting::UniqueFd fd;
      // The server runs as root here, so 0 is the owner to expect. Connecting works even for those
      // above the share; they are found out by the ping.
      if (QUON_FAILED(remoting::SocketConnector(0).Connect(path_, std::chrono::seconds(5), &fd))) ::_exit(3);
      clients.push_back(std::move(fd));
    }
    std::uint32_t pinged = 0;
    for (auto& client : clients) pinged += Pings(client.Get()) ? 1 : 0;
    ::_exit(::write(answered[1], &pinged, sizeof(pinged)) == sizeof(pinged) ? 0 : 4);
  }
  ::close(answered[1]);
  std::uint32_t pinged = 0;
  // The parent has closed its own write end, so if the child exits without a word this read
  // returns 0 and does not wait for ever.
  EXPECT_EQ(::read(answered[0], &pinged, sizeof(pinged)), static_cast<ssize_t>(sizeof(pinged)));
  ::close(answered[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pinged, remoting::limits::kMaxConnectionsPerAccount);
  Client root;
  EXPECT_EQ(Connect(0, path_, root), quon::sOk) << "another account is still served";
}

TEST_F(SocketFileTest, ReportsAMissingSocketAsNoConnection) {
  Client client;
  // The directory is there and passes, but no socket has this name.
  EXPECT_EQ(Connect(::getuid(), directory_ + "/absent", client), quon::remoting::errCannotConnect);
}

// The service in a child process, so that it can die as a real server does.
class DyingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestInterfaces();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    child_ = ::fork();
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      ::close(fds[1]);
      auto locator = Adopt(new TestLocator);
      remoting::Server server(locator.Get());
      server.Serve(remoting::UniqueFd(fds[0]));
      // The child must not return into the test program; it sits here until it is killed, while
      // the server's threads do the work.
      for (;;) ::pause();
    }
    ::close(fds[0]);
    // The parent has closed its copy of the server's end. With that copy open, the child's death
    // would not end the connection and the client would not notice it.
    ASSERT_EQ(client_.Attach(remoting::UniqueFd(fds[1]), ::getuid()), quon::sOk);
  }
  void TearDown() override { Kill(); }

  void Kill() {
    // Guards kill against 0 and -1, which do not name one process but a whole group or all that
    // may be signalled. It also makes the second call, from TearDown, do nothing.
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = 0;
  }

  pid_t child_ = 0;
  Client client_;
};

TEST_F(DyingServerTest, PendingAndLaterCallsFailAtOnceWhenTheServerDiesDuringACall) {
  auto pending = std::async(std::launch::async, [this] { return client_.service->Hang(); });
  // Time for the call to reach the service. The service lives in the child, so WaitUntilHanging
  // cannot be asked from here.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto killed = Clock::now();
  Kill();
  ASSERT_EQ(pending.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_EQ(pending.get(), quon::remoting::errConnectionLost);
  EXPECT_LT(Since(killed).count(), 2000);

  const auto later = Clock::now();
  string16_t joined;
  EXPECT_EQ(client_.service->Echo(0, true, "", u"", Numbers(), {}, joined, nullptr),
            quon::remoting::errConnectionLost);
  EXPECT_EQ(client_.connection->GetState(), quon::remoting::errConnectionLost);
  // A connection known to be lost has to fail the call at once, without waiting out any timeout.
  EXPECT_LT(Since(later).count(), 100);
}

std::size_t ThreadsOfThisProcess() {
  std::size_t threads = 0;
  // Linux lists one entry per thread in this directory.
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// A one-shot call reads its own answer; only an exported object, which the service may call at any
// time, needs a thread to read for it.
TEST_F(DyingServerTest, OnlyAClientWithAnExportedObjectHasAReaderThread) {
  // Taken when the client is already connected, so a thread started by connecting would not be
  // counted as new.
  const std::size_t before = ThreadsOfThisProcess();
  string16_t joined;
  for (int call = 0; call < 3; ++call)
    ASSERT_EQ(client_.service->Echo(0, true, "x", u"y", Numbers(), {}, joined, nullptr), quon::sOk);
  EXPECT_EQ(ThreadsOfThisProcess(), before);

  auto receiver = Adopt(new TestReceiver);
  // Passing the receiver exports it, and from then on one more thread is expected.
  ASSERT_EQ(client_.service->Fire(receiver.Get(), 2), quon::sOk);
  EXPECT_EQ(receiver->Count(), 2u);
  EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
}

TEST_F(DyingServerTest, ThePingFailsAtOnceWhenTheServerDiesDuringASubscription) {
  auto receiver = Adopt(new TestReceiver);
  ASSERT_EQ(client_.service->Subscribe(receiver.Get(), 1000000, 1), quon::sOk);
  // Five events prove that the subscription is running before the server is killed.
  ASSERT_TRUE(receiver->WaitFor(5));
  Kill();
  // Leaves the client a moment to see the end of the connection before the call is timed.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  const auto ping = Clock::now();
  objptr_t<ITestService> again;
  // Asking the locator again needs the server's answer, so it has to report the loss and leave
  // `again` empty.
  EXPECT_EQ(quon::GetInterface(client_.remote.Get(), again.Ref()), quon::remoting::errConnectionLost);
  EXPECT_FALSE(again);
  EXPECT_LT(Since(ping).count(), 100);
}

}  // namespace
}  // namespace remoting_test
