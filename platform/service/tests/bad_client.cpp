// bad-client: hostile clients of the control socket for the whole-program probe test. Each attack runs
// against the service process PID, watches what the service spends on it while it runs, and fails
// (exit status 1, a line on standard output) when the service takes more than its bounds allow or
// stops answering the attacking connection where it should still answer.
//
//   bad-client PID nesting | half-frames | vector-count | no-read | connections | subscribe | descriptors
//                  | partial-frames
//   bad-client PID idle-accounts READY
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/remoting/frame.h"
#include "platform/remoting/limits.h"
#include "platform/remoting/socket.h"
#include "platform/remoting/wire.h"
#include "platform/remoting/wire_structures.h"
#include "platform/service/tests/service_client.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
using remoting::Frame;
using remoting::FrameHeader;
using remoting::FrameKind;
using remoting::UniqueFd;
using remoting::WireWriter;

constexpr const char* kControlSocket = "/var/run/bl4control";
constexpr std::uint32_t kLocatorSlot = 3;
constexpr std::uint32_t kGetTaskListSlot = 3;
constexpr std::uint32_t kCreateSlot = 15;
constexpr std::uint32_t kPingSlot = 0;

struct Usage {
  long rssKb = 0;
  long threads = 0;
  long descriptors = 0;
};

Usage Measure(pid_t pid) {
  Usage usage;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) usage.rssKb = std::stol(line.substr(6));
    if (line.rfind("Threads:", 0) == 0) usage.threads = std::stol(line.substr(8));
  }
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    ++usage.descriptors;
  return usage;
}

// Fails the attack with a line saying why.
class Verdict {
 public:
  void Expect(bool holds, const std::string& what) {
    if (holds) return;
    std::printf("%s\n", what.c_str());
    failed_ = true;
  }
  // The service's memory and threads while the attack holds, against the start.
  void Within(pid_t pid, const Usage& start, long rssGrowthKb, long threadGrowth, const char* attack) {
    const Usage now = Measure(pid);
    Expect(now.rssKb - start.rssKb <= rssGrowthKb,
           std::string(attack) + ": memory grew by " + std::to_string(now.rssKb - start.rssKb) + " kB");
    Expect(now.threads - start.threads <= threadGrowth,
           std::string(attack) + ": threads grew by " + std::to_string(now.threads - start.threads));
  }
  int Status() const { return failed_ ? 1 : 0; }

 private:
  bool failed_ = false;
};

UniqueFd Connect(bool nonBlocking = false) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, kControlSocket, sizeof(address.sun_path) - 1);
  if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return {};
  return fd;
}

bool Send(int fd, FrameHeader header, WireWriter& writer) {
  remoting::StampFrameHeader(header, &writer.Buffer());
  return QUON_SUCCEEDED(remoting::SendAll(fd, writer.Buffer().data(), writer.Buffer().size()));
}

bool Receive(int fd, Frame* frame, std::chrono::milliseconds bound) {
  pollfd readable{fd, POLLIN, 0};
  if (::poll(&readable, 1, static_cast<int>(bound.count())) != 1) return false;
  remoting::FrameReader reader(fd);
  return QUON_SUCCEEDED(reader.Next(frame));
}

// The answer's result code, or 0 when nothing came back.
std::uint32_t Call(int fd, std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot, WireWriter& request,
                   Frame* answer = nullptr) {
  static std::uint32_t nextCall = 1;
  Frame frame;
  if (!Send(fd, FrameHeader{0, FrameKind::Call, nextCall++, objectId, iid, slot}, request) ||
      !Receive(fd, &frame, std::chrono::seconds(10)) || frame.payload.size() < 4)
    return 0;
  remoting::WireReader reader(frame.payload.data(), frame.payload.size());
  const auto result = reader.GetUnsigned<std::uint32_t>();
  if (answer) *answer = std::move(frame);
  return result;
}

// The object id of the task manager on this connection.
std::uint32_t TaskManager(int fd) {
  WireWriter request;
  request.PutUnsigned(vesk::IVeskTaskManager::IID);
  request.PutUnsigned(std::uint32_t{0});
  Frame answer;
  if (Call(fd, 0, quon::IServiceLocator::IID, kLocatorSlot, request, &answer) != 0 ||
      answer.payload.size() < 13)
    return 0;
  remoting::WireReader reader(answer.payload.data() + 5, answer.payload.size() - 5);
  return reader.GetUnsigned<std::uint32_t>();
}

bool ListsTasks(int fd, std::uint32_t tasks) {
  WireWriter request;
  request.PutUnsigned(std::uint32_t{0});  // the list travels in empty
  request.PutUnsigned(std::uint8_t{0});   // no detail
  return Call(fd, tasks, vesk::IVeskTaskManager::IID, kGetTaskListSlot, request) == quon::sOk;
}

// A Create request whose validation outcome carries `messages` as its encoded message list.
WireWriter CreateRequest(const std::vector<std::uint8_t>& messages) {
  WireWriter request;
  remoting::WriteValue(request, vesk::TaskInfo());
  request.PutUnsigned(std::uint32_t{0});  // the outcome's result
  request.PutBytes(messages.data(), messages.size());
  request.PutUnsigned(std::uint8_t{0});  // no detail
  return request;
}

// One message whose one argument is a message, `depth` times over.
std::vector<std::uint8_t> NestedMessages(int depth) {
  std::vector<std::uint8_t> bytes{1, 0, 0, 0};  // one message in the list
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {7, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  bytes.insert(bytes.end(), {7, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

// A Create call with a hostile message list: refused as invalid data, with the connection still
// answering and the service's memory and threads within bounds meanwhile.
int RefusedCreate(pid_t pid, const std::string& attack, const std::vector<std::uint8_t>& messages) {
  Verdict verdict;
  const Usage start = Measure(pid);
  UniqueFd fd = Connect();
  const std::uint32_t tasks = TaskManager(fd.Get());
  verdict.Expect(tasks != 0, attack + ": no task manager");
  WireWriter request = CreateRequest(messages);
  const std::uint32_t result = Call(fd.Get(), tasks, vesk::IVeskTaskManager::IID, kCreateSlot, request);
  verdict.Expect(result == static_cast<std::uint32_t>(quon::errInvalidArgument),
                 attack + ": answered " + std::to_string(result));
  verdict.Within(pid, start, 64 * 1024, 4, attack.c_str());
  verdict.Expect(ListsTasks(fd.Get(), tasks), attack + ": the connection no longer answers");
  return verdict.Status();
}

// About 2 MB of messages inside messages.
int Nesting(pid_t pid) { return RefusedCreate(pid, "nesting", NestedMessages(200000)); }

// Connections that announce a long frame and send only a little of it: nothing is allocated ahead of
// the bytes, and each is cut off at the partial frame deadline.
int HalfFrames(pid_t pid) {
  Verdict verdict;
  const Usage start = Measure(pid);
  std::vector<UniqueFd> clients;
  for (int i = 0; i < 64; ++i) {
    UniqueFd fd = Connect();
    WireWriter header;
    header.Buffer().resize(remoting::kFrameHeaderSize + remoting::limits::kMaxRequestPayload);
    remoting::StampFrameHeader(
        FrameHeader{0, FrameKind::Call, 1, 0, quon::IServiceLocator::IID, kLocatorSlot}, &header.Buffer());
    verdict.Expect(
        QUON_SUCCEEDED(remoting::SendAll(fd.Get(), header.Buffer().data(), remoting::kFrameHeaderSize + 8)),
        "half-frames: cannot send");
    clients.push_back(std::move(fd));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  verdict.Within(pid, start, 32 * 1024, 64 + 4, "half-frames");
  const auto deadline = Clock::now() + remoting::limits::kPartialFrameDeadline + std::chrono::seconds(5);
  std::size_t closed = 0;
  for (UniqueFd& fd : clients) {
    pollfd ended{fd.Get(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    char byte = 0;
    if (::poll(&ended, 1, static_cast<int>(std::max<long>(left, 0))) == 1 && ::read(fd.Get(), &byte, 1) <= 0)
      ++closed;
  }
  verdict.Expect(closed == clients.size(), "half-frames: " + std::to_string(closed) + " of " +
                                               std::to_string(clients.size()) + " cut off at the deadline");
  return verdict.Status();
}

// A vector count as large as the bytes left, of elements that take eight bytes each at the least.
int VectorCount(pid_t pid) {
  std::vector<std::uint8_t> messages(remoting::limits::kMaxRequestPayload - 4096);
  const auto count = static_cast<std::uint32_t>(messages.size() - 4);
  for (int i = 0; i < 4; ++i) messages[i] = static_cast<std::uint8_t>(count >> (8 * i));
  return RefusedCreate(pid, "vector-count", messages);
}

// Calls sent for three seconds and no answer ever read.
int NoRead(pid_t pid) {
  Verdict verdict;
  const Usage start = Measure(pid);
  UniqueFd fd = Connect();
  const std::uint32_t tasks = TaskManager(fd.Get());
  WireWriter request;
  request.PutUnsigned(std::uint32_t{0});
  request.PutUnsigned(std::uint8_t{0});
  remoting::StampFrameHeader(
      FrameHeader{0, FrameKind::Call, 1, tasks, vesk::IVeskTaskManager::IID, kGetTaskListSlot},
      &request.Buffer());
  std::vector<std::uint8_t> calls;
  for (int i = 0; i < 1024; ++i) calls.insert(calls.end(), request.Buffer().begin(), request.Buffer().end());
  const auto end = Clock::now() + std::chrono::seconds(3);
  std::size_t written = 0;
  while (Clock::now() < end) {
    const std::size_t at = written % calls.size();
    const ssize_t sent = ::send(fd.Get(), calls.data() + at, calls.size() - at, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      written += static_cast<std::size_t>(sent);
    } else {
      pollfd writable{fd.Get(), POLLOUT, 0};
      ::poll(&writable, 1, 50);
    }
  }
  verdict.Within(pid, start, 64 * 1024, 4, "no-read");
  verdict.Expect(written < (64u << 20), "no-read: the service read " + std::to_string(written) + " bytes");
  return verdict.Status();
}

// Far more connections than the service serves at once.
int Connections(pid_t pid) {
  Verdict verdict;
  const Usage start = Measure(pid);
  rlimit descriptors{4096, 4096};
  ::setrlimit(RLIMIT_NOFILE, &descriptors);
  std::vector<UniqueFd> clients;
  const auto end = Clock::now() + std::chrono::seconds(20);
  while (clients.size() < 1500 && Clock::now() < end) {
    UniqueFd fd = Connect();
    if (fd)
      clients.push_back(std::move(fd));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the backlog is full for a moment
  }
  verdict.Expect(clients.size() == 1500,
                 "connections: only " + std::to_string(clients.size()) + " connected");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  verdict.Within(pid, start, 128 * 1024, static_cast<long>(remoting::limits::kMaxConnections) + 4,
                 "connections");
  const Usage held = Measure(pid);
  verdict.Expect(
      held.descriptors - start.descriptors <= static_cast<long>(remoting::limits::kMaxConnections) + 4,
      "connections: descriptors grew by " + std::to_string(held.descriptors - start.descriptors));
  return verdict.Status();
}

// Clients that subscribe to events and leave without unsubscribing, fifty at a time.
int Subscribe(pid_t) {
  Verdict verdict;
  for (int round = 0; round < 6; ++round) {
    std::vector<std::unique_ptr<service_test::ServiceClient>> clients;
    std::vector<quon::objptr_t<service_test::RecordingReceiver>> receivers;
    for (int i = 0; i < 50; ++i) {
      auto& client = clients.emplace_back(std::make_unique<service_test::ServiceClient>());
      verdict.Expect(QUON_SUCCEEDED(client->Connect(kControlSocket, 0)), "subscribe: cannot connect");
      if (!client->Subscription()) continue;
      auto& receiver = receivers.emplace_back(new service_test::RecordingReceiver);
      vesk::OptionalSubscriptionNote note;
      verdict.Expect(QUON_SUCCEEDED(client->Subscription()->Subscribe(
                         receiver.Get(), service_test::TaskFilter("No_Such_Task"), note)),
                     "subscribe: refused");
    }
    for (auto& client : clients) client->Disconnect();
  }
  return verdict.Status();
}

bool StillOpen(int fd) {
  pollfd ended{fd, POLLIN, 0};
  return ::poll(&ended, 1, 0) == 0;
}

std::size_t CountOpen(const std::vector<UniqueFd>& clients) {
  std::size_t open = 0;
  for (const UniqueFd& fd : clients) open += StillOpen(fd.Get()) ? 1 : 0;
  return open;
}

// One byte with room for one descriptor beside it, to hand a connection from process to process.
struct DescriptorMessage {
  DescriptorMessage() {
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
  }
  DescriptorMessage(const DescriptorMessage&) = delete;
  DescriptorMessage& operator=(const DescriptorMessage&) = delete;

  char byte = 0;
  iovec data{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
};

bool SendDescriptor(int channel, int fd) {
  DescriptorMessage sent;
  cmsghdr* rights = CMSG_FIRSTHDR(&sent.message);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  rights->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(rights), &fd, sizeof(int));
  return fd >= 0 && ::sendmsg(channel, &sent.message, 0) == 1;
}

UniqueFd ReceiveDescriptor(int channel) {
  DescriptorMessage received;
  if (::recvmsg(channel, &received.message, MSG_CMSG_CLOEXEC) != 1) return {};
  const cmsghdr* rights = CMSG_FIRSTHDR(&received.message);
  if (!rights || rights->cmsg_type != SCM_RIGHTS) return {};
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(rights), sizeof(int));
  return UniqueFd(fd);
}

// `count` connections made as account `uid` by a child process, which hands them over and ends: the
// service knows each by the credentials of the process that connected it.
std::vector<UniqueFd> ConnectAs(uid_t uid, std::size_t count) {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return {};
  UniqueFd parentEnd(pair[0]);
  UniqueFd childEnd(pair[1]);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(2);
    for (std::size_t i = 0; i < count; ++i)
      if (!SendDescriptor(childEnd.Get(), Connect().Get())) ::_exit(3);
    ::_exit(0);
  }
  childEnd.Reset();
  std::vector<UniqueFd> clients;
  for (std::size_t i = 0; child > 0 && i < count; ++i) {
    UniqueFd fd = ReceiveDescriptor(parentEnd.Get());
    if (!fd) break;
    clients.push_back(std::move(fd));
  }
  if (child > 0) ::waitpid(child, nullptr, 0);
  return clients;
}

// Waits until `settled` holds of the service's answer to the connections (refused ones see their end).
bool WaitUntil(const std::function<bool()>& settled, std::chrono::seconds bound) {
  const auto end = Clock::now() + bound;
  while (!settled()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// A call answered by the transport itself: true when the connection is served.
bool Pings(int fd) {
  WireWriter request;
  Frame answer;
  return Send(fd, FrameHeader{0, FrameKind::Call, 1, 0, quon::IServiceLocator::IID, kPingSlot}, request) &&
         Receive(fd, &answer, std::chrono::seconds(10)) && answer.header.kind == FrameKind::Return;
}

// The connections that the service serves, each having asked once.
std::vector<UniqueFd> Served(std::vector<UniqueFd> clients) {
  std::erase_if(clients, [](const UniqueFd& fd) { return !Pings(fd.Get()); });
  return clients;
}

// Ordinary accounts open every connection they can, ask once on each and then hold them: one account
// is served only its share, all of them together leave the kept slots free, and root is answered
// while they hold theirs. READY is created while they hold them; once it is removed, what they held
// must still be served. Then connections that never ask are cut off at the first request's deadline.
int IdleAccounts(pid_t, const std::string& ready) {
  Verdict verdict;
  rlimit descriptors{4096, 4096};
  ::setrlimit(RLIMIT_NOFILE, &descriptors);
  constexpr std::size_t kEach = remoting::limits::kMaxConnections;
  const std::size_t share = remoting::limits::kMaxConnectionsPerAccount;
  const std::size_t ordinary = remoting::limits::kMaxConnections - remoting::limits::kKeptConnections;

  std::vector<UniqueFd> held = Served(ConnectAs(65534, kEach));
  verdict.Expect(held.size() == share, "idle-accounts: one account holds " + std::to_string(held.size()));
  for (uid_t uid = 65533; uid > 65529; --uid)
    for (UniqueFd& fd : Served(ConnectAs(uid, kEach))) held.push_back(std::move(fd));
  verdict.Expect(held.size() == ordinary,
                 "idle-accounts: ordinary accounts hold " + std::to_string(held.size()));

  UniqueFd root = Connect();
  const std::uint32_t tasks = TaskManager(root.Get());
  verdict.Expect(tasks != 0 && ListsTasks(root.Get(), tasks), "idle-accounts: root is not answered");
  std::ofstream(ready).put('\n');
  verdict.Expect(WaitUntil([&] { return !std::filesystem::exists(ready); }, std::chrono::seconds(60)),
                 "idle-accounts: READY was not removed");
  verdict.Expect(CountOpen(held) == ordinary && Pings(held.front().Get()) && Pings(held.back().Get()),
                 "idle-accounts: the connections held were cut off");
  held.clear();

  std::vector<UniqueFd> silent = ConnectAs(65534, 8);
  const auto bound =
      std::chrono::duration_cast<std::chrono::seconds>(remoting::limits::kFirstRequestDeadline) +
      std::chrono::seconds(5);
  verdict.Expect(
      WaitUntil([&] { return CountOpen(silent) == 0; }, bound),
      "idle-accounts: " + std::to_string(CountOpen(silent)) + " silent connections outlived the deadline");
  return verdict.Status();
}

// The service's resident size, sampled while it lives.
class PeakRss {
 public:
  explicit PeakRss(pid_t pid)
      : sampler_([this, pid] {
          while (!stop_) {
            peak_ = std::max(peak_.load(), Measure(pid).rssKb);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~PeakRss() { Stop(); }
  long Stop() {
    stop_ = true;
    if (sampler_.joinable()) sampler_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> peak_{0};
  std::thread sampler_;
};

// What AddressSanitizer holds beyond the service's own memory: for the connections' reader threads at
// the peak, and in its quarantine of freed memory (bad_clients.sh sets it to 16 MB) after the close.
// It gives what it freed back to the system every few seconds, not at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSanitizerPeakKb = 32 * 1024;
constexpr long kSanitizerKeptKb = 16 * 1024;
#else
constexpr long kSanitizerPeakKb = 0;
constexpr long kSanitizerKeptKb = 0;
#endif

// Each connection sends all but the last 100 kB of a request of the longest length, so every one holds
// an unfinished frame: together they may hold no more than the service's budget, and what they held
// is given back when they end. The figures go to standard output.
int PartialFrames(pid_t pid) {
  Verdict verdict;
  const Usage start = Measure(pid);
  PeakRss peak(pid);
  constexpr std::size_t kConnections = remoting::limits::kMaxConnections;
  const std::size_t sent = remoting::limits::kMaxRequestPayload - 100 * 1024;
  std::vector<std::uint8_t> frame(remoting::kFrameHeaderSize + sent, 0x5a);
  frame.resize(remoting::kFrameHeaderSize + remoting::limits::kMaxRequestPayload);
  remoting::StampFrameHeader(FrameHeader{0, FrameKind::Call, 1, 0, quon::IServiceLocator::IID, kLocatorSlot},
                             &frame);
  frame.resize(remoting::kFrameHeaderSize + sent);
  std::vector<UniqueFd> clients;
  std::vector<std::size_t> done;
  for (std::size_t i = 0; i < kConnections; ++i) {
    clients.push_back(Connect(true));
    done.push_back(0);
  }
  // Round after round, each connection sends what its socket takes; a refused one is cut off.
  const auto end = Clock::now() + std::chrono::seconds(30);
  for (bool sending = true; sending && Clock::now() < end;) {
    sending = false;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      if (!clients[i] || done[i] == frame.size()) continue;
      const ssize_t moved = ::send(clients[i].Get(), frame.data() + done[i], frame.size() - done[i],
                                   MSG_DONTWAIT | MSG_NOSIGNAL);
      if (moved > 0) done[i] += static_cast<std::size_t>(moved);
      if (moved < 0 && errno != EAGAIN && errno != EWOULDBLOCK) clients[i].Reset();
      sending = sending || (clients[i] && done[i] < frame.size());
    }
    if (sending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  clients.clear();
  verdict.Expect(
      WaitUntil([&] { return Measure(pid).descriptors <= start.descriptors; }, std::chrono::seconds(20)),
      "partial-frames: the connections did not end");
  const long peakKb = peak.Stop();
  const long keptKb = 16 * 1024 + kSanitizerKeptKb;
  WaitUntil([&] { return Measure(pid).rssKb - start.rssKb <= keptKb; }, std::chrono::seconds(15));
  const Usage after = Measure(pid);
  std::printf("partial-frames: resident at the start %ld kB, at the peak %ld kB, after the close %ld kB\n",
              start.rssKb, peakKb, after.rssKb);
  const long budgetKb = static_cast<long>(remoting::limits::kPartialFramesBudget / 1024);
  verdict.Expect(peakKb - start.rssKb <= budgetKb + 32 * 1024 + kSanitizerPeakKb,
                 "partial-frames: the peak passed the budget");
  verdict.Expect(after.rssKb - start.rssKb <= keptKb, "partial-frames: the memory was not given back");
  return verdict.Status();
}

// Many idle connections at once, for a service whose descriptor limit was lowered: it runs out of
// descriptors while they are held.
int Descriptors(pid_t) {
  std::vector<UniqueFd> clients;
  for (int i = 0; i < 100; ++i)
    if (UniqueFd fd = Connect(true)) clients.push_back(std::move(fd));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, std::function<int(pid_t)>> attacks{
      {"nesting", Nesting},         {"half-frames", HalfFrames},       {"vector-count", VectorCount},
      {"no-read", NoRead},          {"connections", Connections},      {"subscribe", Subscribe},
      {"descriptors", Descriptors}, {"partial-frames", PartialFrames},
  };
  if (argc == 4 && std::string(argv[2]) == "idle-accounts")
    return IdleAccounts(static_cast<pid_t>(std::stol(argv[1])), argv[3]);
  const auto attack = argc == 3 ? attacks.find(argv[2]) : attacks.end();
  if (attack == attacks.end()) {
    std::fprintf(stderr,
                 "usage: bad-client PID nesting|half-frames|vector-count|no-read|connections|"
                 "subscribe|descriptors|partial-frames\n"
                 "       bad-client PID idle-accounts READY\n");
    return 2;
  }
  return attack->second(static_cast<pid_t>(std::stol(argv[1])));
}
