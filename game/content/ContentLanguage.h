#pragma once
// The name of the language the game speaks now ("English"), empty before the texts are read.
#include <string>

namespace quillow {

std::string CurrentLanguageName();

}  // namespace quillow
