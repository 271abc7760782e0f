#pragma once

#include <string>

namespace app {

// The folder of the game's shipped data (scenes, content, language files, pictures, sounds).
// An installed program finds it beside itself, in PREFIX/share/quillow next to PREFIX/bin;
// a program run from its build folder uses the data of the tree it was built from.
std::string ShippedDataDir();

// The same choice, given where the program lies and the tree's folder: testable without SDL.
std::string ShippedDataDir(const std::string& programDir, const std::string& treeDir);

}  // namespace app
