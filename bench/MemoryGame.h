#pragma once
// A started game whose data folder lives in memory when the machine has one, so that the
// figures are the game's own work rather than the disk's.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "harness/GameHarness.h"

namespace bench {

// A fresh folder under /dev/shm, or empty (the harness's own folder) without one.
inline std::string MemoryFolder() {
  if (std::filesystem::is_directory("/dev/shm")) {
    std::string pattern = "/dev/shm/quillow-bench-XXXXXX";
    if (mkdtemp(pattern.data())) return pattern;
  }
  return {};
}

// The game started in a memory folder and run for a second; the folder goes with it.
struct MemoryGame {
  explicit MemoryGame(harness::GameOptions o = {})
      : dir(MemoryFolder()), h([&] {
          o.dataDir = dir;
          return o;
        }()) {
    h.StartGame();
    h.Frames(60);
  }
  ~MemoryGame() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  MemoryGame(const MemoryGame&) = delete;
  MemoryGame& operator=(const MemoryGame&) = delete;

  std::string dir;
  harness::GameHarness h;
};

}  // namespace bench
