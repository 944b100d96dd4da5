// An application controller for loader tests: records what the loader handed it and runs a body.
#pragma once

#include <functional>

#include "quon/app_core/interfaces.h"
#include "quon/object/object.h"

// Run counts the call, reports the Starting state through the reporter, keeps that answer, and
// only then hands the loader to the body given at construction, whose result it returns; a test
// reads the two public fields afterwards.
class TestController final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, app_core::loader::IApplicationController> {
 public:
  using Body = std::function<result_t(app_core::loader::IApplicationInfrastructureLoader*)>;

  explicit TestController(Body body) : body_(std::move(body)) {}

  result_t Run(app_core::loader::IApplicationInfrastructureLoader* loader,
               app_core::loader::IApplicationStateReporter* reporter) override {
    ++runs;
    reportResult = reporter->StateChanged(app_core::loader::application_state::Starting, 1000,
                                          app_core::loader::application_control_code::None, 0);
    return body_(loader);
  }
  result_t Terminate() override { return 0; }

  int runs = 0;
  // Stays -1 until Run has stored the reporter's answer.
  result_t reportResult = -1;

 private:
  Body body_;
};
