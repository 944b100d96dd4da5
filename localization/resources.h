// Loading one localization resource file over the active catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "localization/localization.h"

namespace vesk::localization {

// Reads the JSON resource at `path` into a copy of the active catalogue and puts the copy in force.
// 0; 0x8000004c when the file does not exist; 0x8000004b when it cannot be read, parsed or converted
// (the active catalogue is then untouched).
result_t LoadLocalizationResources(quon::ITracer* tracer, const std::string& path,
                                   std::uint32_t pluralFormsAmount, Charset charset);

// UTF-8 to the multibyte encoding of the current C locale; what the locale cannot represent, and
// undecodable bytes, become '?'. Throws std::bad_cast when even '?' cannot be written.
std::string ConvertUtf8ToMultibyte(std::string_view text);

}  // namespace vesk::localization
