/*
 * Keeps one shared list of living MenuEntryLooks objects: construction adds the object and
 * destruction removes it, so All() holds no pointer to a destroyed one.
 */
#include "game/room/MenuEntryLooks.h"

#include <algorithm>

namespace quillow {

namespace {
std::vector<MenuEntryLooks*>& Registry() {
  static std::vector<MenuEntryLooks*> all;
  return all;
}
}  // namespace

MenuEntryLooks::MenuEntryLooks() { Registry().push_back(this); }

MenuEntryLooks::~MenuEntryLooks() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<MenuEntryLooks*>& MenuEntryLooks::All() { return Registry(); }

}  // namespace quillow
