#pragma once
// One mini-game as the room knows it: its texts, when and where it may be played, the
// objects that play it and the room object whose menu starts it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/controller/DayStat.h"

namespace engine {
class GameObject;
}

namespace quillow {

struct GameClass {
  std::string name;
  int nameNum = 0;
  int aboutNum = 0;   // the rules shown at the start of a run
  bool move = false;  // the player may make the next move now
  std::string func;   // the operation that starts and ends this game
  bool tutorial = false;
  int cAction = 0;                // the character's pose at the game
  DayStat gTime = DayStat::Auto;  // Auto: at any time
  glm::ivec2 gTimeError{0, 0};    // x: wrong day phase; y: right phase but dark weather
  std::string objPath;
  engine::GameObject* obj = nullptr;  // the game's own objects, shown during a run
  glm::vec3 camPos{0.0f};
  glm::vec3 camRot{0.0f};
  std::string boPath;
  engine::GameObject* bo = nullptr;  // the room object whose menu starts the game
  std::vector<int> bn;               // the path of that menu entry
  bool stat = false;                 // the game may be played now
  bool needLight = false;
  bool startArrow = false;
};

void from_json(const nlohmann::json& j, GameClass& g);

}  // namespace quillow
