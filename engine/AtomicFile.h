#pragma once
// Replacing a small file whole: readers see the old text or the new one, never a part.
#include <string>

namespace engine {

// Writes `text` beside `path` in a new file, flushes it to the disk and renames it over
// `path`. On failure `path` is unchanged, the half-written file is removed and `error` says why.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace engine
