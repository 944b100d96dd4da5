// velt-control's command line, one word per line of the input: the command lookup and the command's
// own parser (nothing is carried out).
#include <exception>

#include "control/command_table.h"
#include "fuzz/fuzz_input.h"
#include "test_support/fake_service_locator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const vesk::control::CommandTable table = [] {
    vesk::control::CommandTable built;
    vesk::control::BuildCommandTable(built);
    return built;
  }();
  static test_support::FakeServiceLocator locator;
  std::vector<std::string> words = fuzz::Words(data, size);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  try {
    const auto parser = vesk::control::FindCommandParser(table, &locator, static_cast<int>(words.size()),
                                                         argv.data(), nullptr);
    if (parser) (void)parser->Parse();
  } catch (const std::exception&) {
  }
  return 0;
}
