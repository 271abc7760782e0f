#pragma once
// Replacing a small file whole: readers see the old text or the new one, never a part.
#include <string>

namespace engine {

// Writes `text` beside `path` in a new file readable by its owner only, flushes it to the disk
// and renames it over `path`, the folder's entry flushed too. Returns 0, or the errno of what
// failed; then `path` is unchanged and the half-written file is gone.
int WriteFileAtomically(const std::string& path, const std::string& text);

}  // namespace engine
