// The creating locator of the action tests: a counting allocator and a recording tracer behind a fake
// locator.
#pragma once

#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace vesk::remote_actions::testing {

struct ActionEnvironment {
  ActionEnvironment() {
    locator.Register(&allocator);
    locator.Register(&tracer);
  }

  test_support::CountingAllocator allocator;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator locator;
};

}  // namespace vesk::remote_actions::testing
