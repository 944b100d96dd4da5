#include "vesk_common/tools/write_dump.h"

#include <csignal>
#include <string_view>

#include "quon/base/objptr.h"
#include "quon/trace/trace_record.h"

namespace vesk::tools {

result_t WriteDumpAndDie(quon::IServiceLocator* locator) {
  quon::objptr_t<quon::ITracer> tracer;
  if (locator != nullptr) (void)quon::GetInterface(locator, tracer.Ref());
  quon::TraceRecordHolder holder;
  if (tracer && quon::TraceEnabled(&holder, tracer.Get(), quon::traceLevelDetail) != nullptr) {
    quon::TraceRecord record;
    record.Begin(&holder);
    record.AppendText(std::string_view("result_t vesk::tools::WriteDumpAndDie(quon::IServiceLocator*)"))
        .Submit();
  }
  // A handler installed by someone else (a sanitizer, a crash reporter) must not swallow the dump.
  std::signal(SIGSEGV, SIG_DFL);
  std::raise(SIGSEGV);
  return quon::sOk;
}

}  // namespace vesk::tools
