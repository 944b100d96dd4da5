// Locale-free UTF-8 and the text form of values.
#include "platform/service/store/stored_text.h"

#include <cstdint>

#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"

namespace service::store {
namespace {

namespace kind = quon::variant_kind;

void AppendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xc0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xe0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (point & 0x3f));
    }
}

bool IsHigh(char16_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool IsLow(char16_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

}  // namespace

std::string ToStoredText(const quon::types::string16_t& text) {
    std::string stored;
    stored.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
            AppendUtf8(stored, 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (char32_t(text[i + 1]) - 0xdc00));
            ++i;
        } else {
            AppendUtf8(stored, IsHigh(unit) || IsLow(unit) ? U'\ufffd' : char32_t(unit));
        }
    }
    return stored;
}

quon::types::string16_t FromStoredText(const std::string& text) {
    quon::types::string16_t decoded;
    if (QUON_FAILED(quon::DecodeUtf8ToUtf16(text.data(), text.size(), decoded))) return {};
    return decoded;
}

std::string ValueText(const quon::Variant& value) {
    switch (value.Kind()) {
        case kind::Bool: return *value.GetIf<kind::Bool>() ? "Yes" : "No";
        case kind::Byte: return std::to_string(*value.GetIf<kind::Byte>());
        case kind::Int8: return std::to_string(*value.GetIf<kind::Int8>());
        case kind::Int16: return std::to_string(*value.GetIf<kind::Int16>());
        case kind::Int32: return std::to_string(*value.GetIf<kind::Int32>());
        case kind::Int64: return std::to_string(*value.GetIf<kind::Int64>());
        case kind::UInt8: return std::to_string(*value.GetIf<kind::UInt8>());
        case kind::UInt16: return std::to_string(*value.GetIf<kind::UInt16>());
        case kind::UInt32: return std::to_string(*value.GetIf<kind::UInt32>());
        case kind::UInt64: return std::to_string(*value.GetIf<kind::UInt64>());
        case kind::Qword: return std::to_string(*value.GetIf<kind::Qword>());
        case kind::String8: return quon::ToStdString(*value.GetIf<kind::String8>());
        case kind::String16: return ToStoredText(*value.GetIf<kind::String16>());
        case kind::DateTime:
            try {
                return quon::datetime::FormatLocalDatetime(*value.GetIf<kind::DateTime>(), "%Y-%m-%d %H:%M:%S");
            } catch (const std::exception&) {
                return "";
            }
        default: return "";
    }
}

}  // namespace service::store
