/*
 * Draws whole and fractional numbers from one generator; an empty range gives min and draws
 * nothing.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1.
  return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
  return min + (max - min) * u;
}

}  // namespace engine
