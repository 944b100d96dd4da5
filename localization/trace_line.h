// A trace record of the translator, written piece by piece and submitted when the statement ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "quon/base/interfaces.h"
#include "quon/trace/trace_record.h"

namespace vesk::localization {

class Trace {
 public:
  Trace(quon::ITracer* tracer, std::uint32_t level) : holder_(quon::TraceEnabled(&storage_, tracer, level)) {
    if (holder_) record_.Begin(holder_);
  }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace() {
    if (holder_) record_.Submit();
  }

  Trace& operator<<(std::string_view text) {
    if (holder_) record_.AppendText(text);
    return *this;
  }
  Trace& FailedCheck(const quon::TraceCheckLocation& location) {
    if (holder_) record_.AppendCheckLocation(location);
    return *this;
  }

 private:
  quon::TraceRecordHolder storage_;
  quon::TraceRecordHolder* holder_;
  quon::TraceRecord record_;
};

}  // namespace vesk::localization
