// One end of a connection: the reader thread, the calls waiting for answers, the objects this end
// exported and the handles it holds of the other end's objects. Client and server use the same class.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/remoting/frame.h"
#include "platform/remoting/interface_registry.h"
#include "platform/remoting/socket.h"
#include "platform/remoting/wire.h"
#include "quon/base/objptr.h"

namespace remoting {

class ProxyBase;
class PostBatch;

constexpr std::chrono::milliseconds kDefaultCallBound{30000};
// The slot of IObject::Release: a one-way frame on it gives back handles.
constexpr std::uint32_t kReleaseSlot = 1;
// The slot of IObject::AddRef: a call on it is answered by the endpoint itself, as a round trip.
constexpr std::uint32_t kPingSlot = 0;

// The credentials of the peer whose call runs on this thread; null outside a dispatched call.
const PeerCredentials* CurrentCaller();

// Decides a call before the real object sees it: a code answers the call alone, nullopt lets it run.
// `arguments` reads the call's arguments for the gate alone; the real object reads them afresh. Called
// on the thread that runs the call.
using CallGate = std::function<std::optional<result_t>(quon::iid_t iid, std::uint32_t slot,
                                                       const PeerCredentials& caller, WireReader& arguments)>;

class Endpoint final : public ObjectMarshaller, public std::enable_shared_from_this<Endpoint> {
 public:
  // Each end runs the peer's requests in order on its reader thread, which reads the socket whenever no
  // caller does: a call that calls back into the peer reads its own answer, so a request costs no hand
  // over to another thread.
  enum class Role { Client, Server };

  // `budget` (may be null) pays for the long frames the peer sends while they arrive.
  static std::shared_ptr<Endpoint> Create(UniqueFd socket, Role role, PeerCredentials peer,
                                          PartialFrameBudget* budget = nullptr);
  ~Endpoint();
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  // Object id 0, the first object the peer reaches. Set before Start.
  void SetRootObject(quon::IObject* object, quon::iid_t iid);
  void SetTypeLocator(quon::IServiceLocator* locator);
  // Every call the peer makes passes the gate first. Set before Start.
  void SetCallGate(CallGate gate);
  // Runs once, on the reader thread, after the connection ended.
  void SetOnClosed(std::function<void()> onClosed);
  // Like SetOnClosed, for anyone holding something of the connection (a subscription of the peer):
  // one listener per owner, a later one replacing it; runs at once when the connection already ended.
  void WhenClosed(const void* owner, std::function<void()> listener);
  void SetCallBound(std::chrono::milliseconds bound);
  // A server's connection that has sent no whole request this long after Start is broken.
  void SetFirstRequestDeadline(std::chrono::milliseconds deadline) { firstRequestDeadline_ = deadline; }
  // A server starts its reader thread; a client starts one only once it exported an object, since
  // until then nothing but the answers to its own calls arrives, and each call reads its own.
  // Fails when no thread can be had for the connection; it is then broken.
  result_t Start();
  // Breaks the connection and waits for the reader (unless called from it). Safe to repeat.
  void Close();
  bool IsBroken() const { return broken_.load(); }
  const PeerCredentials& Peer() const { return peer_; }

  // Calls the peer's object and waits within the call bound; `reply` gets the answer payload.
  result_t Invoke(std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot, WireWriter& request,
                  std::vector<std::uint8_t>* reply);
  // A one-way request: sOk once it is sent. It keeps its place among the connection's requests; a peer
  // that takes nothing for a call bound breaks the connection, so a stuck receiver cannot hold the sender.
  result_t Post(std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot, WireWriter& request);
  // A handle of the peer's root object (object id 0), with one new reference.
  void* ImportRoot(quon::iid_t iid) { return ImportHandle(0, iid); }
  // A proxy of ours reached no references: the peer may drop what it exported for it.
  void ReleaseImport(std::uint32_t objectId, ProxyBase* proxy);

  void WriteObject(WireWriter& writer, quon::IObject* object, quon::iid_t iid) override;
  void* ReadObject(WireReader& reader, quon::iid_t iid) override;
  quon::IServiceLocator* TypeLocator() override { return typeLocator_.Get(); }

 private:
  struct Export {
    quon::objptr_t<quon::IObject> object;
    quon::iid_t iid = 0;
    std::uint32_t count = 0;      // handles the peer received and has not given back
    StubFunction stub = nullptr;  // looked up once, not for each request
  };
  struct Import {
    ProxyBase* proxy = nullptr;
    std::uint32_t count = 0;
  };
  // `done` is set last, so a waiter that sees it may read the rest.
  struct Pending {
    std::atomic<bool> done{false};
    result_t result = quon::sOk;
    std::vector<std::uint8_t> payload;
  };

  Endpoint(UniqueFd socket, Role role, PeerCredentials peer, PartialFrameBudget* budget);

  result_t StartReader();
  void ReaderLoop();
  bool CallerMayRead() const;
  result_t ReadFrame(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point until);
  bool Route(Frame& frame, std::unique_lock<std::mutex>& lock);
  result_t AwaitReply(Pending& pending, std::chrono::steady_clock::time_point deadline);
  void Finish();
  void RunClosedListeners();
  void Break();
  void DeliverReply(Frame& frame);
  void HandleRequest(const Frame& frame);
  result_t Dispatch(const Frame& frame, WireWriter& out);
  result_t Send(FrameHeader header, WireWriter& frame);
  result_t SendBytes(const std::vector<std::uint8_t>& bytes);
  std::uint32_t AddExport(quon::IObject* object, quon::iid_t iid);
  void DropExport(std::uint32_t objectId, std::uint32_t count);
  bool FindExport(std::uint32_t objectId, quon::objptr_t<quon::IObject>* object, quon::iid_t* iid,
                  StubFunction* stub = nullptr);
  void* ImportHandle(std::uint32_t objectId, quon::iid_t iid);
  FrameKind RequestKind() const { return role_ == Role::Client ? FrameKind::Call : FrameKind::Callback; }
  FrameKind OutgoingReplyKind() const {
    return role_ == Role::Client ? FrameKind::CallbackReturn : FrameKind::Return;
  }
  FrameKind IncomingRequestKind() const {
    return role_ == Role::Client ? FrameKind::Callback : FrameKind::Call;
  }
  FrameKind IncomingReplyKind() const {
    return role_ == Role::Client ? FrameKind::Return : FrameKind::CallbackReturn;
  }

  UniqueFd socket_;
  const Role role_;
  const PeerCredentials peer_;
  std::atomic<bool> broken_{false};
  std::atomic<std::int64_t> callBoundMs_{kDefaultCallBound.count()};
  quon::objptr_t<quon::IServiceLocator> typeLocator_;
  CallGate callGate_;
  std::function<void()> onClosed_;

  std::mutex sendMutex_;

  // Guards the calls waiting for answers, who reads, and the requests waiting to run.
  std::mutex callsMutex_;
  // Callers hear of answers that arrived and of the reading they may take; the reader thread of
  // requests queued and of the reading given back. Both hear of the connection's end.
  std::condition_variable answers_;
  std::condition_variable readerTurn_;
  std::map<std::uint32_t, Pending*> pending_;
  std::uint32_t nextCallId_ = 1;
  // One thread reads the socket at a time: the reader thread while nobody else does, else a caller
  // waiting for its answer. The requests read go to the reader thread, which runs them one after the
  // other; without one (a client that exported nothing) the caller that read a request runs it.
  bool reading_ = false;
  bool readerThread_ = false;
  bool running_ = false;            // the reader thread runs a request
  std::size_t callersWaiting_ = 0;  // on answers_
  // A server reads nothing more while this many requests or bytes wait: a peer that sends calls faster
  // than they are answered waits in its own socket.
  std::deque<Frame> requests_;
  std::size_t queuedBytes_ = 0;
  std::unique_ptr<FrameReader> frames_;
  std::chrono::milliseconds firstRequestDeadline_ = limits::kFirstRequestDeadline;
  std::atomic<bool> finished_{false};

  std::mutex objectsMutex_;
  std::map<std::uint32_t, Export> exports_;
  std::map<std::pair<quon::IObject*, quon::iid_t>, std::uint32_t> exportIds_;
  std::map<std::uint32_t, Import> imports_;
  std::uint32_t nextObjectId_ = 1;

  std::mutex listenersMutex_;
  std::map<const void*, std::function<void()>> closedListeners_;
  bool closed_ = false;  // the listeners ran

  std::mutex closeMutex_;  // one joiner at a time
  std::thread reader_;
  std::atomic<std::thread::id> readerId_{};

  friend class PostBatch;
};

// While one lives on a thread, the one-way requests that thread posts are gathered per connection and
// written together, so that a stream of events costs one write per batch instead of one per event:
// when the batch ends, when a connection gathered enough, or before that thread calls the same peer.
// A write that fails breaks the connection, so the next post to it answers "connection lost".
class PostBatch {
 public:
  PostBatch();
  ~PostBatch();
  PostBatch(const PostBatch&) = delete;
  PostBatch& operator=(const PostBatch&) = delete;

 private:
  friend class Endpoint;
  struct Gathered {
    std::shared_ptr<Endpoint> endpoint;
    std::vector<std::uint8_t> bytes;
  };

  static PostBatch* Current();
  result_t Add(Endpoint& endpoint, FrameHeader header, WireWriter& frame);
  void Flush(Endpoint& endpoint);

  std::vector<Gathered> gathered_;
  PostBatch* outer_;
};

}  // namespace remoting
