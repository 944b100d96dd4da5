// Message rendering with catalogue texts: the input is the text of four entries of a .loc file, which
// the translator reads and the formatter then fills with text, number and nested message arguments.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "localization/localization.h"
#include "localization/message_catalogue.h"
#include "localization/message_format.h"
#include "localization/resources.h"

namespace {

// Entries whose English texts take no, one, two and three arguments.
const char* const kEntries[] = {"RequestTimeout", "PlainText1", "ApplicationError2",
                                "NetworkPortNameValueOutOfRangeInt3"};
constexpr vesk::Msg kIds[] = {2, 36, 11, 44};
const char* const kArguments[] = {"first", "second", "third"};

std::string JsonString(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20) {
      quoted += "\\u00";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xf];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string ResourceFile(const std::string& text) {
  std::string file = "{";
  for (const char* entry : kEntries)
    file += std::string(file.size() > 1 ? ", " : "") + "\"" + entry + "\": " + JsonString(text);
  return file + "}";
}

vesk::TrMessage Message(vesk::Msg id, int texts) {
  vesk::TrMessage message(id);
  for (int k = 0; k < texts; ++k) vesk::AddMessageArgument(message, string8_t(kArguments[k]));
  return message;
}

void Render(vesk::Msg id) {
  (void)vesk::FormatMessage(id, 0);
  (void)vesk::FormatMessage(id, 0, std::string("text"));
  (void)vesk::FormatMessage(id, 0, std::string("text"), 255);
  (void)vesk::FormatMessage(id, 0, -1, std::string("text"), 3.5);
  for (int texts = 0; texts <= 3; ++texts) (void)vesk::tr(Message(id, texts));
  vesk::TrMessage nesting(id);
  nesting.arguments.emplace_back(Message(id, 1));
  vesk::AddMessageArgument(nesting, string8_t("last"));
  vesk::ValidationMessages list;
  list.push_back(nesting);
  list.push_back(Message(id, 2));
  (void)vesk::tr(list);
}

// The file names only the four entries, so putting their English texts back undoes the last load.
void RestoreEnglish() {
  using vesk::localization::MessageEntry;
  static const std::vector<MessageEntry> english = [] {
    std::vector<MessageEntry> entries;
    for (const vesk::Msg id : kIds) entries.push_back(*vesk::localization::FindMessage(id));
    return entries;
  }();
  for (const MessageEntry& entry : english) vesk::localization::ActiveCatalogue()[entry.id] = entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreEnglish();
  const std::string file = ResourceFile(fuzz::Text(data, size));
  const std::string& path = fuzz::InputFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  // No tracer: the entries the file lacks are not traced one by one, which would slow every run.
  (void)vesk::localization::LoadLocalizationResources(nullptr, path, 2, vesk::CharsetUtf8);
  for (const vesk::Msg id : kIds) Render(id);
  return 0;
}
