#pragma once
// The numbered text n of the player's language, in the short form the menus, messages and
// their tests write it: T(211).
#include <string>

#include "game/text/Localization.h"

namespace quillow {

inline std::string T(int n) { return Localization::GetText(n); }

}  // namespace quillow
