// Settings in JSON form.
#include <json/json.h>

#include <exception>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "vesk_common/settings/settings_json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  vesk::settings::SettingsChangeList list;
  // The reader throws past its nesting limit; the settings loader catches that as it catches a bad tree.
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return 0;
    vesk::tools::json::FlattenJsonToChangeList(root, {}, list, 0);
  } catch (const std::exception&) {
  }
  return 0;
}
