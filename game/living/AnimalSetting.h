#pragma once
// One action of a pet: its clips (one is picked at random), where it stands beside the
// character, how fast it walks and whether it ends by itself.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/data/GameData.h"

namespace quillow {

// A clip of a pet: the pose picture it shows and how long it plays once.
struct AnimalClip {
  std::string name;  // the pose: "walk", "sit", "beg", "play", "dead"...
  float length = 1;
};

struct AnimalSetting : ClassWithName {
  std::vector<AnimalClip> anim;
  int pos = 0;
  bool once = false;          // the action ends by itself after a random time
  glm::vec3 staticPos{0.0f};  // offset from the character where the pet stands for it
  float minDist = 2;
  AnimalClip startAnim;        // played once when the action begins (empty name: none)
  glm::vec2 rSpeedAnim{1, 2};  // walking speed range
  bool drop = false;           // the pet moves as a falling body
  int pAnimNum = 0;
  int fixDirection = 0;  // -1 or 1: the side the pet faces; 0 free
};

void from_json(const nlohmann::json& j, AnimalClip& c);
void from_json(const nlohmann::json& j, AnimalSetting& s);

}  // namespace quillow
