// Files and event text that many actions share: reading a whole file, opening the file of an output
// option, and writing one event as key=value lines.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

#include "quon/base/allocator.h"
#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

using FileBytes = quon::types::vector_t<std::uint8_t, quon::abi_v1_allocator>;

// What ReadFileBytes reports for a file that cannot be opened or read.
inline constexpr result_t kFileReadFailed = quon::MakeResult(0xA04C001B);

// The whole file, bytes unchanged, for paths of any length. A file that cannot be opened or read to its
// end, or that ends before the size it had when it was opened (or no path), leaves `out` as it was.
// Never throws.
result_t ReadFileBytes(const char* path, FileBytes& out) noexcept;

// The file emptied or created for writing; later write failures throw std::ios_base::failure.
// InvalidPathException "Invalid path to file: '<path>'" when it cannot be opened.
std::ofstream OpenOutputFile(const std::string& path);

// `text` as the whole content of the file, which is emptied or created first. A file that cannot be
// opened or written throws InvalidPathException "Invalid path to file: '<path>'".
void WriteOutputFile(const std::string& path, const std::string& text);

// The event as key=value lines, the last one ended too. Nothing is flushed.
std::ostream& EventToStream(std::ostream& stream, const Event& event);

}  // namespace vesk::remote_actions
