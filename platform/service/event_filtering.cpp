// Filter evaluation of the stand-in service.
#include "platform/service/event_filtering.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "quon/encoding/conversions.h"

namespace service {
namespace {

namespace kind = quon::variant_kind;

// Decides whether an event passes a subscriber's filter. EventPasses checks the event's type
// first, then asks ConditionHolds about each field condition, which looks up the event's field and
// compares it through VariantsEqual. That comparison brings both values to a common form, a sign
// with a magnitude for integers or a UTF-8 string for texts, so that kinds of different width or
// encoding can meet. Nothing here keeps state, so the outcome depends on the arguments alone.
struct Integer {
  bool negative = false;
  std::uint64_t magnitude = 0;
  bool operator==(const Integer&) const = default;
};

// Splits a value into sign and magnitude, so the full signed and unsigned 64-bit ranges fit one
// type. Adding 1 before negating avoids overflow at the lowest value: for -9223372036854775808 it
// negates -9223372036854775807, then adds the 1 back as unsigned, giving 9223372036854775808.
template <class T>
Integer MakeInteger(T value) {
  if constexpr (std::is_signed_v<T>) {
    if (value < 0) return {true, static_cast<std::uint64_t>(-(static_cast<std::int64_t>(value) + 1)) + 1};
  }
  return {false, static_cast<std::uint64_t>(value)};
}

// Nullopt means the kind is not integral. Booleans count as 0 or 1, so true equals an integer 1 of
// any width.
std::optional<Integer> AsInteger(const quon::Variant& v) {
  switch (v.Kind()) {
    case kind::Byte:
      return MakeInteger(*v.GetIf<kind::Byte>());
    case kind::Bool:
      return MakeInteger(static_cast<int>(*v.GetIf<kind::Bool>()));
    case kind::Int8:
      return MakeInteger(*v.GetIf<kind::Int8>());
    case kind::Int16:
      return MakeInteger(*v.GetIf<kind::Int16>());
    case kind::Int32:
      return MakeInteger(*v.GetIf<kind::Int32>());
    case kind::Int64:
      return MakeInteger(*v.GetIf<kind::Int64>());
    case kind::UInt8:
      return MakeInteger(*v.GetIf<kind::UInt8>());
    case kind::UInt16:
      return MakeInteger(*v.GetIf<kind::UInt16>());
    case kind::UInt32:
      return MakeInteger(*v.GetIf<kind::UInt32>());
    case kind::UInt64:
      return MakeInteger(*v.GetIf<kind::UInt64>());
    default:
      return std::nullopt;
  }
}

bool IsAscii(const quon::types::string16_t& text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; });
}

// Texts in UTF-16 compare as they are when that settles it: the same units give the same multibyte
// text, and ASCII texts stay themselves in every locale. Others may still meet in their multibyte
// forms, where a character the locale cannot write becomes "?".
std::optional<bool> Utf16Equal(const quon::Variant& a, const quon::Variant& b) {
  const auto* x = a.GetIf<kind::String16>();
  const auto* y = b.GetIf<kind::String16>();
  if (!x || !y) return std::nullopt;
  if (*x == *y) return true;
  if (IsAscii(*x) && IsAscii(*y)) return false;
  return std::nullopt;
}

std::optional<std::string> AsText(const quon::Variant& v) {
  if (const auto* narrow = v.GetIf<kind::String8>()) return std::string(narrow->data(), narrow->size());
  if (const auto* wide = v.GetIf<kind::String16>()) return quon::ConvertUtf16ToUtf8Replacing(*wide);
  return std::nullopt;
}

// The pointer leads into the event and is good only while the event's field list stays unchanged.
// Later fields of the same name are not looked at.
const quon::Variant* FirstField(const vesk::Event& event, vesk::types::AdditionalName::Type name) {
  for (const vesk::EventDataEntry& entry : event.AdditionalData)
    if (entry.Name == name) return &entry.Value;
  return nullptr;
}

// Compares the decimal spelling exactly: an id of 42 matches the text "42" but not "042" or " 42".
// A negative id, or a condition that is not a text, never matches.
bool TaskIdMatches(const vesk::Event& event, const quon::Variant& condition) {
  const quon::Variant* id = FirstField(event, vesk::types::AdditionalName::TaskId);
  const auto text = AsText(condition);
  const auto number = id ? AsInteger(*id) : std::nullopt;
  return text && number && !number->negative && *text == std::to_string(number->magnitude);
}

// A TaskName condition can hold through the id even when the event has no TaskName field at all.
bool ConditionHolds(const vesk::Event& event, const vesk::EventDataEntry& condition) {
  const quon::Variant* value = FirstField(event, condition.Name);
  if (value && VariantsEqual(*value, condition.Value)) return true;
  return condition.Name == vesk::types::AdditionalName::TaskName && TaskIdMatches(event, condition.Value);
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool VariantsEqual(const quon::Variant& a, const quon::Variant& b) {
  // Needs both sides integral. Int8 -1 and UInt8 255 differ by sign, while an integer 5 against
  // the text "5" falls through every step to false.
  if (const auto x = AsInteger(a), y = AsInteger(b); x && y) return *x == *y;
  if (const auto equal = Utf16Equal(a, b)) return *equal;
  if (const auto x = AsText(a), y = AsText(b); x && y) return *x == *y;
  if (a.Kind() == kind::DateTime && b.Kind() == kind::DateTime)
    return *a.GetIf<kind::DateTime>() == *b.GetIf<kind::DateTime>();
  return false;
}

bool EventPasses(const vesk::EventFilter& filter, const vesk::Event& event) {
  if (Contains(filter.ExcludedEventTypes, event.EventType)) return false;
  // An empty included list lets through every type that was not excluded above; likewise, a filter
  // without field conditions passes here on type alone.
  if (!filter.IncludedEventTypes.empty() && !Contains(filter.IncludedEventTypes, event.EventType))
    return false;
  return std::all_of(filter.FieldConditions.begin(), filter.FieldConditions.end(),
                     [&](const vesk::EventDataEntry& condition) { return ConditionHolds(event, condition); });
}

}  // namespace service
