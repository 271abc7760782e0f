/*
 * Picks the data folder by probing for an installed layout relative to the executable, and falls
 * back to the build tree's folder.
 */
#include "app/ShippedData.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace app {

std::string ShippedDataDir(const std::string& programDir, const std::string& treeDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path installed = fs::path(programDir) / ".." / "share" / "quillow";
  // The error_code overload makes a failed probe count as not installed instead of throwing.
  if (!programDir.empty() && fs::is_directory(installed / "Language", error)) {
    const fs::path clean = fs::weakly_canonical(installed, error);
    return (error ? installed : clean).string();
  }
  return treeDir;
}

std::string ShippedDataDir() {
  std::string programDir;
  if (char* base = SDL_GetBasePath()) {
    programDir = base;
    SDL_free(base);
  }
  return ShippedDataDir(programDir, QUILLOW_ASSETS_DIR);
}

}  // namespace app
