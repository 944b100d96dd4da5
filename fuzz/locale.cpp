// Locale names from LANG.
#include <string>

#include "fuzz/fuzz_input.h"
#include "localization/localization.h"

// Passes the text as a C string, so parsing sees only the bytes before the first NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  std::string language;
  std::string languageAndTerritory;
  (void)vesk::tools::ParseLocale(text.c_str(), language, languageAndTerritory);
  return 0;
}
