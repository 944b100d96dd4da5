// The service root of framework objects: the allocator, tracer and locator that an object keeps from
// the locator that created it, and the lookup that throws when a service is missing.
#pragma once

#include <cstddef>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/exceptions/exceptions.h"

namespace quon {

// The throwing form of GetInterface: the pointer carries a reference for the caller.
template <class T>
objptr_t<T> GetInterfaceOrThrow(IServiceLocator* locator) {
  objptr_t<T> object;
  const result_t result = GetInterface(locator, object.Ref());
  if (QUON_FAILED(result)) throw GetInterfaceException(T::IID, "objclient", 55, result);
  return object;
}

struct NoServiceStrategy {
  NoServiceStrategy() = default;
  explicit NoServiceStrategy(IServiceLocator*) {}
};

class AllocatorProvider {
 public:
  explicit AllocatorProvider(IServiceLocator* locator)
      : allocator_(GetInterfaceOrThrow<IAllocator>(locator)) {}
  IAllocator* GetAllocator() const { return allocator_.Get(); }

 private:
  objptr_t<IAllocator> allocator_;
};

class TracerProvider {
 public:
  explicit TracerProvider(IServiceLocator* locator) : tracer_(GetInterfaceOrThrow<ITracer>(locator)) {}
  ITracer* GetTracer() const { return tracer_.Get(); }

 private:
  objptr_t<ITracer> tracer_;
};

class ServiceLocatorProvider {
 public:
  explicit ServiceLocatorProvider(IServiceLocator* locator) : locator_(locator) {}
  IServiceLocator* GetServiceLocator() const { return locator_.Get(); }

 private:
  objptr_t<IServiceLocator> locator_;
};

template <class Provider>
struct ServiceStrategyAdapter : Provider {
  explicit ServiceStrategyAdapter(IServiceLocator* locator) : Provider(locator) {}
};

namespace detail {

// Numbered so that one strategy (NoServiceStrategy) may fill several places.
template <std::size_t Place, class Strategy>
struct StrategyPlace : Strategy {
  explicit StrategyPlace(IServiceLocator* locator) : Strategy(locator) {}
};

}  // namespace detail

// Strategies are built in argument order and released in the reverse order.
template <class S1, class S2, class S3, class S4, class S5>
struct CompositeServiceStrategyHelper : detail::StrategyPlace<1, S1>,
                                        detail::StrategyPlace<2, S2>,
                                        detail::StrategyPlace<3, S3>,
                                        detail::StrategyPlace<4, S4>,
                                        detail::StrategyPlace<5, S5> {
  explicit CompositeServiceStrategyHelper(IServiceLocator* locator)
      : detail::StrategyPlace<1, S1>(locator),
        detail::StrategyPlace<2, S2>(locator),
        detail::StrategyPlace<3, S3>(locator),
        detail::StrategyPlace<4, S4>(locator),
        detail::StrategyPlace<5, S5>(locator) {}
};

template <class Strategy>
class ObjectRootEx : public Strategy {
 public:
  explicit ObjectRootEx(IServiceLocator* locator) : Strategy(locator) {}
};

template <>
class ObjectRootEx<NoServiceStrategy> : public NoServiceStrategy {
 public:
  ObjectRootEx() = default;
  explicit ObjectRootEx(IServiceLocator*) {}
};

// The root of every component created from a locator: allocator, tracer and locator, in that order.
using LocatorServiceStrategy = CompositeServiceStrategyHelper<
    ServiceStrategyAdapter<AllocatorProvider>, ServiceStrategyAdapter<TracerProvider>,
    ServiceStrategyAdapter<ServiceLocatorProvider>, NoServiceStrategy, NoServiceStrategy>;
using LocatorObjectRoot = ObjectRootEx<LocatorServiceStrategy>;

class NonCopyable {
 protected:
  NonCopyable() = default;
  ~NonCopyable() = default;

 public:
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};

}  // namespace quon
