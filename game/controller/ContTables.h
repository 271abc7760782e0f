#pragma once
// The controller's content tables, read from the scene: the rooms, the difficulty levels, the
// music, the stages of work and of the needs, the room's variants, pets and mini-games, the
// food objects, the day phases and the objects that the day clock and the light switches drive.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "game/controller/Times.h"
#include "game/data/ContentRecords.h"
#include "game/data/DiffLevel.h"
#include "game/room/FurnishItems.h"

namespace quillow {

// One room the character can be in (0 the flat, 1 the yard): where the character stands,
// the object that holds the room, and how the camera looks at it there.
struct Room {
  glm::vec3 pos{0.0f};       // the character's place
  glm::vec3 rot{0.0f};       // and its angle (degrees)
  std::string obj;           // the room's object (a path from a scene root)
  int camScroll = 0;         // the camera scrolls along 0 x, 1 depth
  glm::vec2 camLimit{0.0f};  // scroll limits along that axis
  glm::vec3 startPos{0.0f};  // the camera's resting place
  glm::vec3 startRot{0.0f};  // and angle (degrees)
  float switchWait = 0;      // seconds before the room is shown
};
void from_json(const nlohmann::json& j, Room& r);

struct ContTables {
  std::vector<Room> rooms;
  std::vector<DiffLevel> diffLevels;
  std::vector<engine::AudioClipPtr> music;  // 0 the flat, 1 the second room, 2 trouble, 3 gold toilet, 4 special
  engine::AudioClipPtr customMusic;         // replaces every other track while set
  std::vector<float> workStages;
  std::vector<float> tualetStages;
  std::vector<float> waterStages;
  std::vector<glm::vec2> pillowCoof;
  std::vector<ContentEntry> posters;  // poster places on the walls
  std::vector<ContentEntry> figures;  // figure places on the shelf and the rack
  std::vector<ContentEntry> clothes;
  std::vector<Wallpaper> wallpapers;  // the wallpapers, carpets and clocks with their looks
  std::vector<Carpet> carpets;
  std::vector<ClockItemBuy> clocks;
  std::vector<PetContent> animals;
  std::vector<GameContent> games;
  std::vector<std::string> eats;     // the food object of each food kind
  std::vector<Times> times;          // the day phases: 0 day, 1 night
  std::vector<std::string> windows;  // objects whose renderers wear the phase's window material
  std::vector<std::string> lTurn;    // the light switches' lamps; switch 0 drives the main light
  std::string nightVision;           // the night-vision effect object
  std::string nightVisionLight;      // and its light
  bool snowStat = false;             // winter: the window shows snow
};

}  // namespace quillow
