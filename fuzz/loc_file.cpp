// A .loc resource file of translated messages.
#include "fuzz/fuzz_input.h"
#include "localization/localization.h"
#include "localization/resources.h"
#include "quon/trace/trace_record.h"

// Goes through a file because the loader takes a path. Nothing is caught here, so an exception
// leaving the loader ends the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = fuzz::InputFile(data, size);
  (void)vesk::localization::LoadLocalizationResources(quon::detail::NullTracer::Instance(), path, 3,
                                                      vesk::CharsetUtf8);
  return 0;
}
