// The event subscription of the waiting actions and its waiting loop.
#include "remote_actions/isubscription.h"

#include <signal.h>
#include <time.h>

#include <chrono>
#include <iostream>
#include <string>
#include <utility>

#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/result_codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action.h"
#include "vesk_common/interfaces/task_manager.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/isubscription";

// The source lines that the subscription's checked calls report, fixed by its description.
constexpr std::int32_t kQueueEventLine = 31;
constexpr std::int32_t kUnsubscribeLine = 48;
constexpr std::int32_t kRestoreSigintLine = 53;  // SIGTERM, SIGPIPE and SIGHUP follow on the next lines
constexpr std::int32_t kSubscriptionInterfaceLine = 66;
constexpr std::int32_t kSetSigintLine = 89;  // SIGTERM, SIGPIPE and SIGHUP follow on the next lines
constexpr std::int32_t kSubscribeLine = 94;
constexpr std::int32_t kPreviousHandlerLine = 139;
constexpr std::int32_t kHandlerAlreadySetLine = 145;
constexpr std::int32_t kSetHandlerLine = 153;
constexpr std::int32_t kConnectionCheckLine = 208;

// While events flow the waiting loop looks for more this often instead of being woken for each few.
constexpr std::uint32_t kCollectMs = 1;

// Written by the signal handler, consumed by the waiting loop.
std::atomic<bool> InterruptFlag{false};

void InterruptSignalHandler(int) { InterruptFlag.store(true); }

bool IsDisposition(ISubscription::SaHandler handler) { return handler == SIG_DFL || handler == SIG_IGN; }

[[noreturn]] void ThrowFailed(std::int32_t line, result_t result) {
  throw quon::CheckResultFailedException(kSource, line, result);
}

timespec DeadlineAfter(const timespec& now, std::uint32_t periodMs) {
  timespec deadline = now;
  deadline.tv_sec += periodMs / 1000;
  deadline.tv_nsec += static_cast<long>(periodMs % 1000) * 1000000L;
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  return deadline;
}

}  // namespace

ISubscription::QueueEvent::QueueEvent() {
  pthread_mutex_init(&mutex_, nullptr);
  pthread_condattr_t attributes;
  int error = pthread_condattr_init(&attributes);
  if (error == 0) {
    error = pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    if (error == 0) error = pthread_cond_init(&condition_, &attributes);
    pthread_condattr_destroy(&attributes);
  }
  if (error != 0) {
    pthread_mutex_destroy(&mutex_);
    throw quon::AppendExceptionText(
        quon::CheckResultFailedException(kSource, kQueueEventLine, quon::ErrnoToResultCode(error)),
        "Cannot create queue event");
  }
}

ISubscription::QueueEvent::~QueueEvent() {
  pthread_cond_destroy(&condition_);
  pthread_mutex_destroy(&mutex_);
}

void ISubscription::QueueEvent::Set() {
  pthread_mutex_lock(&mutex_);
  signalled_ = true;
  pthread_cond_signal(&condition_);
  pthread_mutex_unlock(&mutex_);
}

void ISubscription::QueueEvent::WaitUntil(const timespec& deadline) {
  pthread_mutex_lock(&mutex_);
  while (!signalled_) {
    if (pthread_cond_timedwait(&condition_, &mutex_, &deadline) != 0) break;
  }
  signalled_ = false;
  pthread_mutex_unlock(&mutex_);
}

ISubscription::ISubscription(quon::IServiceLocator* locator)
    : quon::LocatorObjectRoot(locator), receiverName_(u"velt-control") {
  TraceSignature(GetTracer(), "vesk::remote_actions::ISubscription::ISubscription(quon::IServiceLocator*)");
}

ISubscription::~ISubscription() = default;

result_t ISubscription::Subscribe(quon::IServiceLocator* remote, const EventFilter& filter) {
  TraceSignature(GetTracer(),
                 "result_t vesk::remote_actions::ISubscription::Subscribe(quon::IServiceLocator*, "
                 "const vesk::EventFilter&)");
  quon::objptr_t<IRemoteEventsSubscription> subscription;
  const result_t found = quon::GetInterface(remote, subscription.Ref());
  if (QUON_FAILED(found))
    throw quon::AppendExceptionText(
        quon::CheckResultFailedException(kSource, kSubscriptionInterfaceLine, found),
        "Cannot get IEventSubscriber");
  subscription_.Swap(subscription);
  return Subscribe(filter);
}

result_t ISubscription::Subscribe(IRemoteEventsSubscription* subscription, const EventFilter& filter) {
  TraceSignature(GetTracer(),
                 "result_t vesk::remote_actions::ISubscription::Subscribe(vesk::IRemoteEventsSubscription*, "
                 "const vesk::EventFilter&)");
  subscription_ = quon::objptr_t<IRemoteEventsSubscription>(subscription);
  return Subscribe(filter);
}

result_t ISubscription::Subscribe(const EventFilter& filter) {
  TraceSignature(GetTracer(),
                 "result_t vesk::remote_actions::ISubscription::Subscribe(const vesk::EventFilter&)");
  InterruptFlag.store(false);
  stop_.store(false);

  const std::pair<int, SaHandler> dispositions[] = {{SIGINT, InterruptSignalHandler},
                                                    {SIGTERM, InterruptSignalHandler},
                                                    {SIGPIPE, SIG_IGN},
                                                    {SIGHUP, SIG_IGN}};
  std::int32_t line = kSetSigintLine;
  for (const auto& [signal, handler] : dispositions) {
    const result_t set = SetSignalHandler(signal, handler);
    if (QUON_FAILED(set)) ThrowFailed(line, set);
    ++line;
  }

  OptionalSubscriptionNote note;
  const result_t subscribed = subscription_->Subscribe(this, filter, note);
  if (QUON_FAILED(subscribed))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, kSubscribeLine, subscribed),
                                    "Cannot subscribe");
  return quon::sOk;
}

result_t ISubscription::SetSignalHandler(int signal, SaHandler handler) {
  TraceSignature(GetTracer(),
                 "result_t vesk::remote_actions::ISubscription::SetSignalHandler(int, SaHandler)");
  const auto fail = [&](std::int32_t line, const char* text) {
    quon::TraceFailedCheck(GetTracer(), quon::traceLevelError,
                           {kSource, line, "quon::eFail", "QUON_SUCCEEDED(_result)"}, quon::eFail,
                           std::string(text) + std::to_string(signal));
    return quon::eFail;
  };
  // No SA_RESTART: the transport retries interrupted calls itself.
  struct sigaction wanted {};
  sigemptyset(&wanted.sa_mask);
  wanted.sa_flags = 0;
  wanted.sa_handler = handler;
  if (!IsDisposition(handler)) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0)
      return fail(kPreviousHandlerLine, "Cannot get prev signal handler for signum=");
    if ((previous.sa_flags & SA_SIGINFO) != 0 || !IsDisposition(previous.sa_handler))
      return fail(kHandlerAlreadySetLine, "Signal handler is already set for signum=");
  }
  if (sigaction(signal, &wanted, nullptr) != 0)
    return fail(kSetHandlerLine, "Cannot set signal handler for signum=");
  return quon::sOk;
}

result_t ISubscription::OnMessageReceive(const Event& event) {
  TraceSignature(
      GetTracer(),
      "virtual result_t vesk::remote_actions::ISubscription::OnMessageReceive(const vesk::Event&)");
  try {
    // Signalled under the queue's lock: the waiting thread can take the event, finish and release
    // this object only once the lock is given back, and nothing here touches the object after that.
    std::lock_guard lock(queueLock_);
    if (queue_.count < queue_.events.size())
      queue_.events[queue_.count] = event;
    else
      queue_.events.push_back(event);
    // Events that join a waiting batch were signalled with its first one; while events flow the loop
    // comes for them unasked.
    if (++queue_.count == 1 && !flowing_) queueEvent_.Set();
    return quon::sOk;
  } catch (...) {
    return quon::CurrentExceptionToResult(GetTracer(), quon::traceLevelError, "Cannot queue event: ");
  }
}

result_t ISubscription::GetReceiverName(quon::types::string16_t& name) const {
  TraceSignature(GetTracer(),
                 "virtual result_t vesk::remote_actions::ISubscription::GetReceiverName(string16_t&) const");
  return quon::CatchAllToResult([&] {
    name = receiverName_;
    return quon::sOk;
  });
}

void ISubscription::HandleInterrupt() {
  TraceSignature(GetTracer(), "virtual void vesk::remote_actions::ISubscription::HandleInterrupt()");
  Stop();
}

void ISubscription::Stop() {
  TraceSignature(GetTracer(), "void vesk::remote_actions::ISubscription::Stop()");
  stop_.store(true, std::memory_order_relaxed);
}

result_t ISubscription::Wait(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "result_t vesk::remote_actions::ISubscription::Wait(quon::IServiceLocator*)");
  using Clock = std::chrono::steady_clock;
  result_t waitResult = quon::sOk;
  auto lastPing = Clock::now();
  EventBatch owned;
  try {
    while (!stop_.load()) {
      timespec now{};
      if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
        queueEvent_.WaitUntil(DeadlineAfter(now, flowing_ ? kCollectMs : pollPeriodMs_));

      TakeQueue(owned);
      for (std::size_t i = 0; i < owned.count; ++i) {
        const result_t handled = HandleEvent(owned.events[i]);
        if (handled < 0) {
          Unsubscribe();
          return handled;
        }
        if (handled > 0) waitResult = handled;
      }
      // The handlers' output is written once for all the events that came together.
      if (owned.count != 0) std::cout.flush();

      bool interrupted = true;
      if (InterruptFlag.compare_exchange_strong(interrupted, false)) {
        HandleInterrupt();
        continue;
      }
      const auto checked = Clock::now();
      if (remote != nullptr && checked - lastPing > std::chrono::nanoseconds(1999999999)) {
        quon::objptr_t<IVeskTaskManager> manager;
        const result_t pinged = quon::GetInterface(remote, manager.Ref());
        if (QUON_FAILED(pinged))
          throw quon::AppendExceptionText(
              quon::CheckResultFailedException(kSource, kConnectionCheckLine, pinged),
              "Cannot ping connection");
        lastPing = checked;
      }
    }
  } catch (...) {
    Unsubscribe();
    throw;
  }
  Unsubscribe();
  return waitResult;
}

void ISubscription::TakeQueue(EventBatch& handled) {
  std::lock_guard lock(queueLock_);
  handled.count = 0;
  std::swap(handled, queue_);
  flowing_ = handled.count != 0;
}

void ISubscription::RestoreDefaultDisposition(int signal, std::int32_t line) {
  const result_t restored = SetSignalHandler(signal, SIG_DFL);
  if (QUON_FAILED(restored)) ThrowFailed(line, restored);
}

result_t ISubscription::Unsubscribe() {
  TraceSignature(GetTracer(), "result_t vesk::remote_actions::ISubscription::Unsubscribe()");
  if (subscription_) {
    const result_t cancelled = subscription_->Unsubscribe(this);
    if (QUON_FAILED(cancelled))
      quon::TraceFailedCheck(
          GetTracer(), quon::traceLevelError,
          {kSource, kUnsubscribeLine, "subscription->Unsubscribe(this)", "QUON_SUCCEEDED(_result)"},
          cancelled, "Cannot unsubscribe");
    subscription_.Reset();
  }
  RestoreDefaultDisposition(SIGINT, kRestoreSigintLine);
  RestoreDefaultDisposition(SIGTERM, kRestoreSigintLine + 1);
  RestoreDefaultDisposition(SIGPIPE, kRestoreSigintLine + 2);
  RestoreDefaultDisposition(SIGHUP, kRestoreSigintLine + 3);
  return quon::sOk;
}

}  // namespace vesk::remote_actions
