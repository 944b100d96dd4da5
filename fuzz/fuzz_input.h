// What the fuzz targets share: the input as text, as words, or as the content of a file for parsers
// that read files by path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

std::string Text(const std::uint8_t* data, std::size_t size);

// The input split at line ends (and NUL bytes): one word per line, as a command line would hold them.
std::vector<std::string> Words(const std::uint8_t* data, std::size_t size);

// A file of this process holding exactly the input, rewritten on every call; its path.
const std::string& InputFile(const std::uint8_t* data, std::size_t size);

// A private directory of this process, made on first use.
const std::string& WorkDirectory();

}  // namespace fuzz

// The entry point every target defines (libFuzzer's, or the corpus driver's).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
