// The settings storage's locale-free UTF-8 and text forms, with times in the form events show them.
#include "platform/service/store/stored_text.h"

#include "platform/app_core/settings/value_text.h"
#include "quon/datetime/datetime.h"

namespace service::store {

std::string ToStoredText(const quon::types::string16_t& text) { return platform::settings::Utf8Text(text); }

quon::types::string16_t FromStoredText(const std::string& text) {
  return platform::settings::Utf16Text(text);
}

std::string ValueText(const quon::Variant& value) {
  if (value.Kind() != quon::variant_kind::DateTime) return platform::settings::ValueText(value);
  try {
    return quon::datetime::FormatLocalDatetime(*value.GetIf<quon::variant_kind::DateTime>(),
                                               "%Y-%m-%d %H:%M:%S");
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace service::store
