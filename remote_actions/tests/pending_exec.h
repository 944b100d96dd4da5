// The check shared by the actions whose service calls are still to come: Exec traces the action's own
// signature and ends with the "not implemented" code and no text.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "remote_actions/action.h"
#include "test_support/recording_tracer.h"

namespace vesk::remote_actions::testing {

struct PendingExecCase {
  quon::objptr_t<IAction> action;
  const char* name;  // the class name in the Exec signature
};

inline void ExpectPendingExec(std::span<const PendingExecCase> cases, quon::IServiceLocator* remote,
                              const test_support::RecordingTracer& tracer) {
  for (const PendingExecCase& c : cases) {
    const CommandResult result = c.action->Exec(remote);
    EXPECT_EQ(result.text, "") << c.name;
    EXPECT_EQ(result.code, quon::errNotImplemented) << c.name;
    EXPECT_EQ(tracer.Records().back(), std::string("virtual vesk::CommandResult vesk::remote_actions::") +
                                           c.name + "::Exec(quon::IServiceLocator*)");
  }
}

}  // namespace vesk::remote_actions::testing
