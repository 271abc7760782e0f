#pragma once
// A choice kept in the save (the wallpaper, the chair, a clock...) names an item by its
// index. Content can shrink between versions: an index the content no longer has falls
// back to the default item, said once in the log, so the room is never left empty.
#include <string>

namespace quillow {

// `saved` when it is an index of a list of `count` items; otherwise `fallback` (or -1 when
// the list is empty) with one warning line naming `what`.
int UsableChoice(int saved, int count, const std::string& what, int fallback = 0);

}  // namespace quillow
