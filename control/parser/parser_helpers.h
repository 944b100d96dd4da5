// What the command parsers share: telling option words from other words, the checks of task
// identifiers and names, absolute paths, the common syntax errors and the signature trace.
#pragma once

#include <cstdint>
#include <string>

#include "control/parser/command_list.h"
#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/messages/tr_message.h"

namespace vesk::control {

// At least two bytes, both '-': "--file" and the bare "--", but not "-W", "-" or "".
bool IsOptionWord(const char* word);

// `word` is `option` or a shorter beginning of it ("", "-", "--", "--f" ... "--file").
bool IsBeginningOf(const std::string& word, const char* option);

// A text that begins with a digit must be a task ID of 1 to 19 digits without a leading zero; any other
// text names a task. Throws InvalidTaskIdentifierException.
void CheckTaskIdentifier(const char* text);

// Letters, digits and '_', not empty and not beginning with a digit. Throws InvalidSyntaxException.
void CheckTaskName(const std::string& name);

// The working directory; on failure `directory` is unchanged and the result is the system error's code.
result_t GetCurrentDirectory(std::string& directory);

// Puts the working directory in front of a relative path and normalises it lexically, in place.
// An empty path gives 0x80010109; a failure leaves the path unchanged.
result_t MakeAbsolutePath(std::string& path);

// InvalidSyntaxException "Incorrect number of arguments" unless `count` lies within the bounds.
void CheckWordCount(const WordBounds& bounds, int count);

// InvalidSyntaxException with the translated message `id`.
[[noreturn]] void ThrowSyntaxError(Msg id);
// InvalidSyntaxException "Unknown argument: '<word>'".
[[noreturn]] void ThrowUnknownArgument(const std::string& word);
// InvalidSyntaxException "Missing required value for argument <option>".
[[noreturn]] void ThrowMissingValue(const char* option);
// InvalidSyntaxException "Option '<option>' is already set".
[[noreturn]] void ThrowOptionIsAlreadySet(const char* option);

// The detail record that opens the parsers which trace their Parse signature.
void TraceParseSignature(quon::ITracer* tracer, std::uint32_t clsid) noexcept;

}  // namespace vesk::control
