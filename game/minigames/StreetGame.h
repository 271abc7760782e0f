#pragma once
// The street game: from the window the player drops water bags onto the people walking by
// below. Five people walk at a time, each along one of the street's paths, quicker as the
// run goes on; one who is hit goes and another comes.
#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/Routine.h"
#include "engine/Singleton.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

// A way across the street: from, to, and how long the walk takes at speed 1.
struct WalkPath {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float length = 1;
};

class StreetGame : public engine::Singleton<StreetGame> {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kGame = 1;

  // A person walking by.
  struct Walker {
    engine::GameObject* obj = nullptr;
    int clip = 0;
    float t = 0;  // seconds along the path at speed 1
    float speed = 1;
  };

  // Scene fields: "humanPref" (an object description), "clips" ([{"from", "to", "length"}]),
  // "wsr" (paths of the background pictures), "defaultBackground", "winterBackground" (a
  // picture per background), "waterbag" (the bag's picture), "waterbagRenderer" (path).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  engine::Routine AddHuman(int c, bool rand);
  engine::Routine RestartHuman(int c);
  // The walking speed with a attempts left.
  static float WalkSpeed(int a) { return 1 + float(10 - a) / 20; }
  static bool IsWinter(int dayOfYear) { return dayOfYear < 60 || dayOfYear > 334; }

  nlohmann::json humanPref;
  std::vector<WalkPath> clips;
  std::vector<engine::GameObject*> wsr;
  std::array<Walker, kSlots> hs{};
  std::vector<std::string> defaultBackground, winterBackground;
  std::string waterbag;
  engine::GameObject* waterbagRenderer = nullptr;
  int cWork = 0;

 private:
  std::vector<std::string> wsrPaths_;
  std::string waterbagRendererPath_;
};

}  // namespace quillow
