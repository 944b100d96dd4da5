// The one optional word of the listing commands, which can only ask for JSON output.
#pragma once

namespace vesk::control {

// How the word must select "--json": byte for byte, or as any beginning of it (the empty word and a
// single '-' included).
enum class JsonWord { Exact, Beginning };

// True for the one word that selects "--json", false without words (at most one word, counted before);
// a word that does not select it is an unknown argument.
bool TakeJsonSwitch(int argc, const char** argv, JsonWord form);

}  // namespace vesk::control
