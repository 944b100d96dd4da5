// Replacing the whole content of a setting file so that a reader, or the next run after a crash, finds
// the old content or the new one and never a part of either.
#pragma once

#include <functional>
#include <ostream>

#include "supervisor/product_paths.h"

namespace vesk::supervisor {

// `write` fills a stream; its text goes to a temporary file in the file's own directory, which is
// flushed to disk, closed, checked and then renamed over the file. Every failure (of the writer, the
// temporary file or the rename) throws std::ios_base::failure or the writer's error, and leaves the
// file as it was. An existing file keeps its mode and owner; a link is followed; an entry that is not
// a regular file is refused.
void ReplaceFileContent(const Path& path, const std::function<void(std::ostream&)>& write);

}  // namespace vesk::supervisor
