#pragma once
// The save the server benchmarks upload: a JSON text shaped like the game's, with numbers
// that differ from one seed to the next so that no two connections store the same bytes.

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

inline std::string MakeSave(std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string save = R"({"money":)" + std::to_string(random() % 100000) + R"(,"name":"Load & test = 1","items":[)";
  while (save.size() + 64 < bytes) {
    save += R"({"n":)" + std::to_string(random() % 1000) + R"(,"t":)" + std::to_string(random() % 86400) +
            R"(,"s":"item )" + std::to_string(random() % 97) + R"("},)";
  }
  save += R"({"n":0}]})";
  save.resize(std::max(save.size(), bytes), ' ');
  return save;
}
