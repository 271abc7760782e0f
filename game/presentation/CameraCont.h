#pragma once
// The room camera: it rests on a line in front of the room, follows the player's swipes
// sideways with an elastic edge, glides to custom views and turns to the computer's shop.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/events/ScrollController.h"

namespace engine {
class Transform;
}

namespace quillow {

enum class CameraScroll { x = 0, z = 1 };

// The camera's place and angle for the shop view of one computer model.
struct ShopRotation {
  glm::vec3 pos{0.0f};
  glm::vec3 rot{0.0f};
};

class CameraCont : public engine::Singleton<CameraCont> {
 public:
  // Scene fields: "camScroll" (0 x, 1 depth), "camLimit" [min, max], "layers" (layer masks),
  // "shopRotation" [{"pos", "rot"}], "customLerpSpeed", "startPos" (the resting place
  // before the room has started: then the camera's own), "startRot" (the resting angle;
  // default: the camera's own).
  void Configure(const nlohmann::json& fields) override;
  void Start() override;
  void Update() override;

  void StartCamera();
  // c 0: the camera's x becomes v; c 1: its depth.
  void SetPos(float v, int c);
  void UpdateScrollStat();
  glm::vec2 GetCamLimit() const;
  void ResetCameraPos();
  float ClampPos(float v) const;
  // A custom view; zero position and angle go back to the resting line.
  void CustomPos(glm::vec3 t, glm::vec3 r);
  // Turns to shop view v (0 leaves the shop).
  engine::Routine Shop(int v);
  ScrollController& GetScrollController() { return sc; }
  // The camera being steered (the main camera, else this object).
  engine::Transform& cam() const;

  CameraScroll camScroll = CameraScroll::x;
  glm::vec2 camLimit{-4.0f, 4.0f};
  std::vector<int> layers;
  std::vector<ShopRotation> shopRotation;
  bool vertical = false;
  bool scrollStat = false;
  bool otherScroll = false;
  bool customPos = false;
  bool smooth = false;
  glm::vec3 custom{0.0f};
  float customLerpSpeed = 10;
  ScrollController sc;
  int cullingMask = -1;  // what the camera renders now: one of `layers`
  void SetCullingMask(int mask);

 private:
  int axis() const { return camScroll == CameraScroll::x ? 0 : 2; }
  void ResetSwipe();
  void Glide(glm::vec3 pos, glm::vec3 rot);
  engine::Routine GlideRoutine(glm::vec3 pos, glm::vec3 rot, float time);

  bool started_ = false;
  bool startRotGiven_ = false;
  engine::RoutineId glide_{};
};

}  // namespace quillow
