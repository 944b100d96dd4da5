// Reading a localization resource file over a copy of the active catalogue, and the conversion of
// its UTF-8 texts to the encoding of the C locale.
#include "localization/resources.h"

#include <sys/stat.h>

#include <climits>
#include <cwchar>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "localization/message_catalogue.h"
#include "localization/resource_document.h"
#include "localization/trace_line.h"
#include "localization/unsafe_directives.h"
#include "quon/base/objptr.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"

namespace vesk::localization {

namespace {

// The character at `position`, which moves past it. Following bytes are not checked; a byte that
// starts no sequence, or a sequence cut short by the end, is '?' and one byte long.
wchar_t DecodeUtf8(std::string_view text, std::size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  const std::size_t left = text.size() - position;
  std::size_t length = 0;
  std::uint32_t character = 0;
  if (lead < 0x80) {
    length = 1;
    character = lead;
  } else if ((lead & 0xe0) == 0xc0 && left > 1) {
    length = 2;
    character = lead & 0x1f;
  } else if ((lead & 0xf0) == 0xe0 && left > 2) {
    length = 3;
    character = lead & 0x0f;
  } else if ((lead & 0xf8) == 0xf0 && left > 3) {
    length = 4;
    character = lead & 0x07;
  } else {
    ++position;
    return L'?';
  }
  for (std::size_t k = 1; k < length; ++k)
    character = (character << 6) | (static_cast<unsigned char>(text[position + k]) & 0x3f);
  position += length;
  return static_cast<wchar_t>(character);
}

// Each character gets a fresh conversion state: the encodings in use are stateless.
std::size_t ToMultibyte(wchar_t character, char* out) {
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(out, character, &state);
  return length == static_cast<std::size_t>(-1) ? 0 : length;
}

void AppendMultibyte(std::string& result, wchar_t character) {
  if (character == 0) {
    result.push_back('\0');
    return;
  }
  char buffer[MB_LEN_MAX];
  std::size_t length = ToMultibyte(character, buffer);
  if (length == 0) length = ToMultibyte(L'?', buffer);
  if (length == 0) throw std::bad_cast();
  result.append(buffer, length);
}

std::string ConvertText(const std::string& text, Charset charset) {
  return charset == CharsetCurrentLocale ? ConvertUtf8ToMultibyte(text) : text;
}

// The text of `value` for `entry`, converted. A text the formatter cannot take safely makes the whole
// file unusable, as a syntax error does.
std::string TakeText(const ResourceDocument& document, ResourceDocument::Node value,
                     const MessageEntry& entry, Charset charset) {
  const std::string text = document.ScalarText(value);
  if (const std::optional<UnsafeDirective> unsafe = FindUnsafeDirective(text))
    throw std::runtime_error("the text of " + entry.name + " has a directive with " + unsafe->reason + ": " +
                             unsafe->text);
  return ConvertText(text, charset);
}

void PadWithFirstForm(MessageEntry& entry, std::uint32_t pluralFormsAmount) {
  while (entry.forms.size() < pluralFormsAmount) entry.forms.push_back(entry.forms.front());
}

// Puts the document's member for `entry` into it; a missing or unfitting member leaves its texts.
void TranslateEntry(quon::ITracer* tracer, const ResourceDocument& document, MessageEntry& entry,
                    std::uint32_t pluralFormsAmount, Charset charset) {
  const std::size_t forms = entry.forms.size();
  const std::optional<ResourceDocument::Node> child = document.Find(entry.name);
  if (!child) {
    Trace(tracer, quon::traceLevelDetail) << "Localization entry not found: " << entry.name;
    if (forms > 1) {
      PadWithFirstForm(entry, pluralFormsAmount);
      entry.forms.resize(pluralFormsAmount);
    }
    return;
  }
  const std::vector<ResourceDocument::Node> members = document.Members(*child);
  if (members.empty() && forms == 1) {
    entry.forms.front() = TakeText(document, *child, entry, charset);
    return;
  }
  if (!members.empty() && members.size() == pluralFormsAmount && forms != 1) {
    std::vector<std::string> translated;
    for (const ResourceDocument::Node member : members)
      translated.push_back(TakeText(document, member, entry, charset));
    entry.forms = std::move(translated);
    return;
  }
  Trace(tracer, quon::traceLevelDetail) << "Entry is not of valid plural form: " << entry.name;
  if (forms > 1) PadWithFirstForm(entry, pluralFormsAmount);
}

MessageCatalogue ReadTranslatedCatalogue(quon::ITracer* tracer, const std::string& path,
                                         std::uint32_t pluralFormsAmount, Charset charset) {
  MessageCatalogue catalogue = ActiveCatalogue();
  const ResourceDocument document = ReadResourceDocument(path);
  for (auto& [id, entry] : catalogue) TranslateEntry(tracer, document, entry, pluralFormsAmount, charset);
  return catalogue;
}

}  // namespace

result_t LoadLocalizationResources(quon::ITracer* tracer, const std::string& path,
                                   std::uint32_t pluralFormsAmount, Charset charset) {
  const quon::objptr_t<quon::ITracer> held(tracer);
  Trace(tracer, quon::traceLevelDetail) << "Loading localization resources from: " << path;
  struct stat status;
  if (QUON_FAILED(quon::LStatLongPath(path.c_str(), status))) {
    Trace(tracer, quon::traceLevelDetail) << path << " doesn't exist";
    return quon::errNotFound;
  }
  MessageCatalogue translated;
  try {
    translated = ReadTranslatedCatalogue(tracer, path, pluralFormsAmount, charset);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    Trace(tracer, quon::traceLevelError) << "Cannot load localization resources: " << error.what();
    return quon::errUnspecified;
  }
  ActiveCatalogue().swap(translated);
  return quon::sOk;
}

std::string ConvertUtf8ToMultibyte(std::string_view text) {
  std::string result;
  for (std::size_t position = 0; position < text.size();) AppendMultibyte(result, DecodeUtf8(text, position));
  return result;
}

}  // namespace vesk::localization
