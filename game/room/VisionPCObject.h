#pragma once
// The holographic computer: a screen of light that floats before the character's face while
// it sits at the desk, with a keyboard projected on the desk. Each activity gives the light
// its own look; the shop hides it.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Routine.h"
#include "game/room/HologramPreference.h"
#include "game/room/PCObject.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace quillow {

// Where the hologram floats for one look of the character (local to the head).
struct PositionPreference {
  glm::vec3 localPosition{0.0f};
  glm::vec3 localRotation{0.0f};  // degrees
  glm::vec3 localScale{1.0f};
};
void from_json(const nlohmann::json& j, PositionPreference& p);

class VisionPCObject : public PCObject {
 public:
  // Adds "object" (the hologram, a child path), "keyboard" (a child path with a renderer),
  // "positionPreferences" and the presets "defaultHologram", "workHologram",
  // "internetHologram", "gamesHologram", "learningHologram", "shopHologram".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  void ResetScreen() override;
  void Work(const std::vector<engine::TexturePtr>& tex) override;
  void Internet(const std::vector<engine::TexturePtr>& tex) override;
  void Games(const std::vector<engine::TexturePtr>& tex) override;
  void Shop(const engine::TexturePtr& tex) override;
  void ShopObject(bool v) override;
  void Learning(const std::vector<engine::TexturePtr>& tex) override;
  void StartPC(bool isStartGame) override;
  void ClosePC(bool isForceClose) override;
  void SetScreenAlpha(float alpha) override;
  // Shows or hides the projected keyboard, fading it over a second.
  void Keyboard(bool isActive);

  engine::GameObject* _object = nullptr;
  std::vector<PositionPreference> _positionPreferences;
  engine::Renderer* _keyboard = nullptr;
  HologramPreference _defaultHologram, _workHologram, _internetHologram, _gamesHologram, _learningHologram,
      _shopHologram;
  glm::vec3 _defaultPosition{0.0f};
  glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _defaultScale{0.0f};  // zero until captured at the first start
  engine::RoutineId _lerpCoroutine, _keyboardCoroutine;
  // Where the hologram floats while the character sits: the character's head.
  std::string headPath = "Player/SitPC/body/head";
  // Called when the hologram has faded in (the computer refreshes an open shop's picture).
  std::function<void()> shown;

 private:
  void ApplyHologram(const HologramPreference& p);
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  engine::Routine KeyboardFade(bool isActive);
  std::string objectPath_, keyboardPath_;
  bool keyboardShown_ = false;
};

}  // namespace quillow
