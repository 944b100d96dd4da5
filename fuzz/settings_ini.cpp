// Settings in ini form, as --set-settings and the import read them.
#include <exception>
#include <sstream>

#include "fuzz/fuzz_input.h"
#include "quon/trace/trace_record.h"
#include "vesk_common/settings/settings_ini_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream input(fuzz::Text(data, size));
  vesk::settings::SettingsChangeList list;
  try {
    vesk::tools::ReadIniImpl(quon::detail::NullTracer::Instance(), input, "", list);
  } catch (const std::exception&) {
  }
  return 0;
}
