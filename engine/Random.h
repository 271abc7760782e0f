#pragma once
// The one source of randomness. Seeded once per run (tests choose the seed).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 0x5eed) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }

  // A whole number in [min, max): max itself is never drawn (max <= min gives min).
  int Range(int min, int max);
  // A number in [min, max].
  float Range(float min, float max);
  // A number in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
