// The connection end shared by client and server: framing, waiting calls, exported objects and handles.
#include "platform/remoting/endpoint.h"

#include <malloc.h>
#include <sys/socket.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/remoting/interface_registry.h"
#include "platform/remoting/proxy_base.h"
#include "quon/exceptions/boundaries.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"

namespace remoting {
namespace {

thread_local const PeerCredentials* currentCaller = nullptr;
thread_local PostBatch* currentBatch = nullptr;

// Enough frames to fill a socket buffer's worth in one write, few enough to keep the receiver busy.
constexpr std::size_t kBatchBytes = 64 * 1024;
// A waiting receive wakes this often to look at its deadline; a call bound longer than it waits in the
// receive alone.
constexpr std::chrono::milliseconds kReceiveSlice{5000};

class CallerScope {
 public:
  explicit CallerScope(const PeerCredentials* caller) : previous_(std::exchange(currentCaller, caller)) {}
  ~CallerScope() { currentCaller = previous_; }
  CallerScope(const CallerScope&) = delete;
  CallerScope& operator=(const CallerScope&) = delete;

 private:
  const PeerCredentials* previous_;
};

// Handle tags: whose export table the object id belongs to, seen from the writer.
constexpr std::uint8_t kNullObject = 0;
constexpr std::uint8_t kWritersObject = 1;
constexpr std::uint8_t kReadersObject = 2;

void JoinUnlessSelf(std::thread& thread) {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

}  // namespace

const PeerCredentials* CurrentCaller() { return currentCaller; }

std::shared_ptr<Endpoint> Endpoint::Create(UniqueFd socket, Role role, PeerCredentials peer,
                                           PartialFrameBudget* budget) {
  return std::shared_ptr<Endpoint>(new Endpoint(std::move(socket), role, peer, budget));
}

Endpoint::Endpoint(UniqueFd socket, Role role, PeerCredentials peer, PartialFrameBudget* budget)
    : socket_(std::move(socket)),
      role_(role),
      peer_(peer),
      frames_(std::make_unique<FrameReader>(
          socket_.Get(), role == Role::Server ? limits::kMaxRequestPayload : limits::kMaxFramePayload,
          limits::kPartialFrameDeadline, budget)) {
  if (SetReceiveSlice(socket_.Get(), kReceiveSlice)) frames_->SetReceiveSlice(kReceiveSlice);
}

Endpoint::~Endpoint() {
  Break();
  JoinUnlessSelf(reader_);
}

void Endpoint::SetRootObject(quon::IObject* object, quon::iid_t iid) {
  const StubFunction stub = FindInterfaceBinding(iid).stub;
  std::lock_guard lock(objectsMutex_);
  Export& root = exports_[0];
  root.object = quon::objptr_t<quon::IObject>(object);
  root.iid = iid;
  root.stub = stub;
}

void Endpoint::SetTypeLocator(quon::IServiceLocator* locator) { typeLocator_ = quon::objptr_t(locator); }

void Endpoint::SetCallGate(CallGate gate) { callGate_ = std::move(gate); }

void Endpoint::SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

void Endpoint::SetCallBound(std::chrono::milliseconds bound) { callBoundMs_ = bound.count(); }

void Endpoint::WhenClosed(const void* owner, std::function<void()> listener) {
  {
    std::lock_guard lock(listenersMutex_);
    if (!closed_) {
      closedListeners_[owner] = std::move(listener);
      return;
    }
  }
  listener();
}

void Endpoint::RunClosedListeners() {
  std::map<const void*, std::function<void()>> listeners;
  {
    std::lock_guard lock(listenersMutex_);
    closed_ = true;
    listeners.swap(closedListeners_);
  }
  for (auto& [owner, listener] : listeners) listener();
}

result_t Endpoint::Start() { return role_ == Role::Server ? StartReader() : quon::sOk; }

result_t Endpoint::StartReader() {
  {
    std::lock_guard lock(callsMutex_);
    if (readerThread_ || broken_) return quon::sOk;
    readerThread_ = true;
  }
  // The reader keeps the endpoint alive until the connection ended.
  try {
    std::lock_guard lock(closeMutex_);
    reader_ = std::thread([self = shared_from_this()] { self->ReaderLoop(); });
  } catch (const std::system_error&) {
    Break();
    return quon::errInsufficientResources;
  }
  return quon::sOk;
}

void Endpoint::Close() {
  Break();
  if (readerId_.load() == std::this_thread::get_id()) return;
  {
    std::lock_guard lock(closeMutex_);
    if (reader_.joinable()) {
      reader_.join();
      return;
    }
  }
  // No reader thread ran: what it does when the connection ended is done here, and none starts now.
  bool withoutReader = false;
  {
    std::lock_guard lock(callsMutex_);
    withoutReader = !std::exchange(readerThread_, true);
  }
  if (withoutReader) Finish();
}

void Endpoint::Break() {
  if (broken_.exchange(true)) return;
  // Wakes the reader; the descriptor itself is closed only when the endpoint goes.
  ::shutdown(socket_.Get(), SHUT_RDWR);
  {
    std::lock_guard lock(callsMutex_);
    for (auto& [id, pending] : pending_) {
      pending->result = quon::remoting::errConnectionLost;
      pending->done.store(true, std::memory_order_release);
    }
    pending_.clear();
  }
  answers_.notify_all();
  readerTurn_.notify_all();
}

void Endpoint::ReaderLoop() {
  readerId_ = std::this_thread::get_id();
  // A server's first request is bounded like a frame begun: an idle connection holds a slot no longer.
  auto until = role_ == Role::Server ? std::chrono::steady_clock::now() + firstRequestDeadline_
                                     : std::chrono::steady_clock::time_point::max();
  std::unique_lock lock(callsMutex_);
  while (!broken_) {
    if (!requests_.empty()) {
      Frame frame = std::move(requests_.front());
      requests_.pop_front();
      queuedBytes_ -= frame.payload.size();
      running_ = true;
      const bool callerMayRead = role_ == Role::Server && callersWaiting_ != 0;
      lock.unlock();
      if (callerMayRead) answers_.notify_all();
      HandleRequest(frame);
      lock.lock();
      running_ = false;
      until = std::chrono::steady_clock::time_point::max();
    } else if (reading_) {
      readerTurn_.wait(lock);
    } else if (QUON_FAILED(ReadFrame(lock, until))) {
      break;
    } else {
      until = std::chrono::steady_clock::time_point::max();
    }
  }
  lock.unlock();
  Break();
  Finish();
}

// What a connection's end gives back: the listeners run, the peer's handles of our objects go, and a
// server lets the allocator return what the connection's long frames took.
void Endpoint::Finish() {
  if (finished_.exchange(true)) return;
  RunClosedListeners();
  std::map<std::uint32_t, Export> exports;
  {
    std::lock_guard lock(objectsMutex_);
    exports.swap(exports_);
    exportIds_.clear();
  }
  exports.clear();
  {
    // The connection broke, so a caller still reading returns soon and nobody reads after it.
    std::unique_lock lock(callsMutex_);
    ++callersWaiting_;
    answers_.wait(lock, [this] { return !reading_; });
    --callersWaiting_;
    requests_.clear();
    queuedBytes_ = 0;
  }
  if (role_ == Role::Server) {
    const bool heldALongFrame = frames_->HeldALongFrame();
    frames_.reset();
    if (heldALongFrame) ::malloc_trim(0);
  }
  if (onClosed_) onClosed_();
}

// With callsMutex_ held. A caller reads only while the reader thread cannot: there is none, or it runs a
// request (which may be this very call). A client's callers never read for its reader thread, so that
// a stream of callbacks does not cross from one thread to the other. A server holds a bounded number
// of requests (one is always let in).
bool Endpoint::CallerMayRead() const {
  if (reading_ || broken_) return false;
  if (readerThread_ && readerId_.load() != std::this_thread::get_id() && !(role_ == Role::Server && running_))
    return false;
  return role_ == Role::Client || requests_.empty() ||
         (requests_.size() < limits::kMaxPendingRequests && queuedBytes_ < limits::kMaxPendingBytes);
}

// Takes the reading (with callsMutex_ held and nobody reading), reads one frame and routes it; the
// lock is held again on return. errCallTimeout when `until` passed first; any other failure ends the
// connection, which the caller breaks.
result_t Endpoint::ReadFrame(std::unique_lock<std::mutex>& lock,
                             std::chrono::steady_clock::time_point until) {
  reading_ = true;
  lock.unlock();
  Frame frame;
  const result_t got = frames_->Next(&frame, until);
  lock.lock();
  reading_ = false;
  if (QUON_FAILED(got)) return got;
  return Route(frame, lock) ? quon::sOk : quon::remoting::errConnectionLost;
}

// With callsMutex_ held, which a request run on this thread gives up meanwhile. False when the frame
// ends the connection.
bool Endpoint::Route(Frame& frame, std::unique_lock<std::mutex>& lock) {
  if (frame.header.kind == IncomingReplyKind()) {
    DeliverReply(frame);
    return true;
  }
  // A peer that sends our own kinds does not speak this protocol.
  if (frame.header.kind != IncomingRequestKind()) return false;
  if (readerThread_) {
    queuedBytes_ += frame.payload.size();
    requests_.push_back(std::move(frame));
    if (readerId_.load() != std::this_thread::get_id()) readerTurn_.notify_one();
    return true;
  }
  // Before a client exported anything nothing of it can be called: the caller answers at once.
  lock.unlock();
  HandleRequest(frame);
  lock.lock();
  return true;
}

// Waits asleep for the answer: read by the reader thread, by another caller, or by this one.
result_t Endpoint::AwaitReply(Pending& pending, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(callsMutex_);
  while (!pending.done.load(std::memory_order_acquire)) {
    if (CallerMayRead()) {
      const result_t read = ReadFrame(lock, deadline);
      // The reading is free again: for the reader thread, or for another caller.
      if (readerThread_) readerTurn_.notify_one();
      if (callersWaiting_ != 0) answers_.notify_all();
      if (read == quon::remoting::errCallTimeout) break;
      if (QUON_FAILED(read)) {
        lock.unlock();
        Break();
        lock.lock();
      }
    } else {
      ++callersWaiting_;
      const std::cv_status woken = answers_.wait_until(lock, deadline);
      --callersWaiting_;
      if (woken == std::cv_status::timeout) break;
    }
  }
  return pending.done.load(std::memory_order_acquire) ? quon::sOk : quon::remoting::errCallTimeout;
}

// With callsMutex_ held.
void Endpoint::DeliverReply(Frame& frame) {
  const auto found = pending_.find(frame.header.callId);
  // A call that timed out is no longer waited for: its late answer is dropped.
  if (found == pending_.end()) return;
  Pending* pending = found->second;
  pending_.erase(found);
  pending->payload = std::move(frame.payload);
  pending->done.store(true, std::memory_order_release);
  if (callersWaiting_ != 0) answers_.notify_all();
}

void Endpoint::HandleRequest(const Frame& frame) {
  const FrameHeader& header = frame.header;
  WireWriter out(this);
  if (header.callId == 0) {
    if (header.slot != kReleaseSlot) {
      Dispatch(frame, out);  // a one-way request: nobody waits for the answer
    } else if (frame.payload.size() == 4) {
      WireReader in(frame.payload.data(), frame.payload.size());
      DropExport(header.objectId, in.GetUnsigned<std::uint32_t>());
    }
    return;
  }
  const result_t result = Dispatch(frame, out);
  if (QUON_FAILED(result) && out.PayloadSize() == 0) WriteValue(out, result);
  FrameHeader reply = header;
  reply.kind = OutgoingReplyKind();
  Send(reply, out);
}

result_t Endpoint::Dispatch(const Frame& frame, WireWriter& out) {
  quon::objptr_t<quon::IObject> object;
  quon::iid_t iid = 0;
  StubFunction stub = nullptr;
  if (!FindExport(frame.header.objectId, &object, &iid, &stub)) return quon::errNotFound;
  if (iid != frame.header.interfaceId) return quon::errInterfaceNotSupported;
  if (frame.header.slot == kPingSlot) {
    WriteValue(out, quon::sOk);
    return quon::sOk;
  }
  // An interface registered after its object was exported is looked up now.
  if (!stub) stub = FindInterfaceBinding(iid).stub;
  if (!stub) return quon::errNotImplemented;
  try {
    CallerScope caller(&peer_);
    if (callGate_) {
      WireReader arguments(frame.payload.data(), frame.payload.size(), this);
      if (const std::optional<result_t> answer = callGate_(iid, frame.header.slot, peer_, arguments)) {
        WriteValue(out, *answer);
        return *answer;
      }
    }
    WireReader in(frame.payload.data(), frame.payload.size(), this);
    return stub(object.Get(), frame.header.slot, in, out);
  } catch (const WireError&) {
    out.Buffer().resize(kFrameHeaderSize);
    return quon::errInvalidArgument;
  } catch (...) {
    out.Buffer().resize(kFrameHeaderSize);
    return quon::CurrentExceptionToResult();
  }
}

result_t Endpoint::Send(FrameHeader header, WireWriter& frame) {
  if (frame.PayloadSize() > kMaxFramePayload) return quon::errInvalidSize;
  StampFrameHeader(header, &frame.Buffer());
  return SendBytes(frame.Buffer());
}

result_t Endpoint::SendBytes(const std::vector<std::uint8_t>& bytes) {
  std::lock_guard lock(sendMutex_);
  if (broken_) return quon::remoting::errConnectionLost;
  const result_t sent =
      SendAll(socket_.Get(), bytes.data(), bytes.size(), std::chrono::milliseconds(callBoundMs_.load()));
  if (QUON_FAILED(sent)) Break();
  return sent;
}

result_t Endpoint::Invoke(std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot, WireWriter& request,
                          std::vector<std::uint8_t>* reply) {
  if (broken_) return quon::remoting::errConnectionLost;
  Pending pending;
  FrameHeader header{0, RequestKind(), 0, objectId, iid, slot};
  {
    std::lock_guard lock(callsMutex_);
    if (broken_) return quon::remoting::errConnectionLost;
    header.callId = nextCallId_++;
    if (nextCallId_ == 0) nextCallId_ = 1;
    pending_[header.callId] = &pending;
  }
  // What this thread posted to the peer before goes first.
  if (PostBatch* batch = PostBatch::Current()) batch->Flush(*this);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(callBoundMs_.load());
  const result_t sent = Send(header, request);
  if (QUON_FAILED(sent)) {
    std::lock_guard lock(callsMutex_);
    pending_.erase(header.callId);
    return pending.done ? pending.result : sent;
  }
  if (QUON_FAILED(AwaitReply(pending, deadline))) {
    std::lock_guard lock(callsMutex_);
    pending_.erase(header.callId);
    // The answer may have come in the meantime.
    if (!pending.done) return quon::remoting::errCallTimeout;
  }
  if (QUON_FAILED(pending.result)) return pending.result;
  *reply = std::move(pending.payload);
  return quon::sOk;
}

result_t Endpoint::Post(std::uint32_t objectId, quon::iid_t iid, std::uint32_t slot, WireWriter& request) {
  // Slot and call id 0 together mean a handle given back.
  if (slot == kReleaseSlot) return quon::errInvalidArgument;
  if (broken_) return quon::remoting::errConnectionLost;
  const FrameHeader header{0, RequestKind(), 0, objectId, iid, slot};
  if (PostBatch* batch = PostBatch::Current()) return batch->Add(*this, header, request);
  return Send(header, request);
}

void Endpoint::ReleaseImport(std::uint32_t objectId, ProxyBase* proxy) {
  std::uint32_t count = 0;
  {
    std::lock_guard lock(objectsMutex_);
    const auto found = imports_.find(objectId);
    if (found == imports_.end() || found->second.proxy != proxy) return;
    count = found->second.count;
    imports_.erase(found);
  }
  if (broken_) return;
  WireWriter frame;
  frame.PutUnsigned(count);
  Send(FrameHeader{0, RequestKind(), 0, objectId, proxy->InterfaceId(), kReleaseSlot}, frame);
}

// A client's exported object may be called at any time from then on, so a thread now reads for it.
std::uint32_t Endpoint::AddExport(quon::IObject* object, quon::iid_t iid) {
  if (role_ == Role::Client) StartReader();
  const StubFunction stub = FindInterfaceBinding(iid).stub;
  std::lock_guard lock(objectsMutex_);
  const auto known = exportIds_.find({object, iid});
  if (known != exportIds_.end()) {
    ++exports_[known->second].count;
    return known->second;
  }
  const std::uint32_t id = nextObjectId_++;
  Export& entry = exports_[id];
  entry.object = quon::objptr_t<quon::IObject>(object);
  entry.iid = iid;
  entry.count = 1;
  entry.stub = stub;
  exportIds_[{object, iid}] = id;
  return id;
}

void Endpoint::DropExport(std::uint32_t objectId, std::uint32_t count) {
  quon::objptr_t<quon::IObject> released;
  {
    std::lock_guard lock(objectsMutex_);
    const auto found = exports_.find(objectId);
    if (objectId == 0 || found == exports_.end()) return;
    Export& entry = found->second;
    entry.count -= std::min(count, entry.count);
    if (entry.count != 0) return;
    released = std::move(entry.object);
    exportIds_.erase({released.Get(), entry.iid});
    exports_.erase(found);
  }
  // `released` lets go of the object outside the lock: its destructor may call anything.
}

bool Endpoint::FindExport(std::uint32_t objectId, quon::objptr_t<quon::IObject>* object, quon::iid_t* iid,
                          StubFunction* stub) {
  std::lock_guard lock(objectsMutex_);
  const auto found = exports_.find(objectId);
  if (found == exports_.end() || !found->second.object) return false;
  *object = found->second.object;
  *iid = found->second.iid;
  if (stub) *stub = found->second.stub;
  return true;
}

void Endpoint::WriteObject(WireWriter& writer, quon::IObject* object, quon::iid_t iid) {
  if (!object) {
    writer.PutUnsigned(kNullObject);
    return;
  }
  auto* proxy = dynamic_cast<ProxyBase*>(object);
  if (proxy && proxy->GetEndpoint() == this && proxy->InterfaceId() == iid) {
    writer.PutUnsigned(kReadersObject);
    writer.PutUnsigned(proxy->ObjectId());
  } else {
    writer.PutUnsigned(kWritersObject);
    writer.PutUnsigned(AddExport(object, iid));
  }
  writer.PutUnsigned(iid);
}

void* Endpoint::ReadObject(WireReader& reader, quon::iid_t iid) {
  const auto tag = reader.GetUnsigned<std::uint8_t>();
  if (tag == kNullObject) return nullptr;
  const auto objectId = reader.GetUnsigned<std::uint32_t>();
  if (reader.GetUnsigned<std::uint32_t>() != iid || tag > kReadersObject)
    throw WireError("bad object handle");
  if (tag == kWritersObject) return ImportHandle(objectId, iid);
  quon::objptr_t<quon::IObject> object;
  quon::iid_t exported = 0;
  if (!FindExport(objectId, &object, &exported) || exported != iid) throw WireError("unknown object");
  return object.Detach();
}

void* Endpoint::ImportHandle(std::uint32_t objectId, quon::iid_t iid) {
  const InterfaceBinding binding = FindInterfaceBinding(iid);
  if (binding.proxy) {
    std::lock_guard lock(objectsMutex_);
    std::uint32_t inherited = 0;
    const auto found = imports_.find(objectId);
    if (found != imports_.end()) {
      if (found->second.proxy->TryAddReference()) {
        ++found->second.count;
        return found->second.proxy->Interface();
      }
      // The old proxy is going; the new one gives back its handles too.
      inherited = found->second.count;
    }
    ProxyBase* proxy = binding.proxy(shared_from_this(), objectId);
    imports_[objectId] = Import{proxy, inherited + 1};
    return proxy->Interface();
  }
  // Nobody here can use it: give it back at once.
  WireWriter frame;
  frame.PutUnsigned(std::uint32_t{1});
  Send(FrameHeader{0, RequestKind(), 0, objectId, iid, kReleaseSlot}, frame);
  throw WireError("interface not registered");
}

PostBatch::PostBatch() : outer_(std::exchange(currentBatch, this)) {}

PostBatch::~PostBatch() {
  for (Gathered& gathered : gathered_)
    if (!gathered.bytes.empty()) gathered.endpoint->SendBytes(gathered.bytes);
  currentBatch = outer_;
}

PostBatch* PostBatch::Current() { return currentBatch; }

result_t PostBatch::Add(Endpoint& endpoint, FrameHeader header, WireWriter& frame) {
  if (frame.PayloadSize() > kMaxFramePayload) return quon::errInvalidSize;
  StampFrameHeader(header, &frame.Buffer());
  auto found = std::find_if(gathered_.begin(), gathered_.end(),
                            [&](const Gathered& gathered) { return gathered.endpoint.get() == &endpoint; });
  if (found == gathered_.end())
    found = gathered_.insert(gathered_.end(), Gathered{endpoint.shared_from_this(), {}});
  found->bytes.insert(found->bytes.end(), frame.Buffer().begin(), frame.Buffer().end());
  if (found->bytes.size() < kBatchBytes) return quon::sOk;
  const result_t sent = endpoint.SendBytes(found->bytes);
  found->bytes.clear();
  return sent;
}

void PostBatch::Flush(Endpoint& endpoint) {
  for (Gathered& gathered : gathered_) {
    if (gathered.endpoint.get() != &endpoint || gathered.bytes.empty()) continue;
    endpoint.SendBytes(gathered.bytes);
    gathered.bytes.clear();
  }
}

}  // namespace remoting
