#pragma once
// The hologram companion: a translucent figure above the pillow it was met on. It sways,
// answers a tap with a flash of colour and a spin, turns with its pillow, fades to the
// transparency of its story stage and glitches while it is jealous of another pillow.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/GuiTypes.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "game/room/HologramPreference.h"
#include "game/room/PillowSettings.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace quillow {

struct TulpaSettings;

class Tulpa : public engine::Component {
 public:
  struct Stage {
    float alpha = 1;  // the transparency the figure fades to at this stage
  };

  // Scene fields: "stages": [{"alpha": 0.3}, ...], "rotationSpeed", "rotationAmplitude",
  // "goodColor", "angryColor", "jealousyColor".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The companion's kind: the bound pillow's kind, or the story's for a pillow of any kind.
  int TulpaType() const;
  static int KindOf(const TulpaSettings& settings, const std::vector<PillowSettings>& pillows);
  // Shows the figure at a story stage (0 hides it and it cannot be tapped).
  void SetStage(int stage);
  // Shows the companion of pillow v (1-based) in that pillow's look.
  void SetTulpa(int v);
  void ApplyHologram(const HologramPreference& preset, engine::TexturePtr texture);
  bool IsJealousy() const;
  // Turns edge-on and back with the pillow, showing its other side.
  engine::Routine TulpaRotate(engine::TexturePtr texture, HologramPreference preset);
  void ApplyJealousy();
  // A tap: a friendly or an angry flash, unless a flash or a turn is running.
  void Tap();

  std::vector<Stage> _stages;
  float _rotationSpeed = 10, _rotationAmplitude = 10;
  engine::Color _goodColor{0, 1, 0, 1}, _angryColor{1, 0, 0, 1}, _jealousyColor{1, 1, 1, 1};
  engine::MaterialPtr _material;
  engine::SpriteRenderer* _meshRenderer = nullptr;

  // State.
  bool _isClicked = false;  // a tap or a turn is running
  bool _isAppliedJealousy = false;
  bool shown = false;  // the companion was set up for a pillow
  float _currentRotationSpeed = 0, _currentRotationAmplitude = 0, _timeOffset = 0;
  int stage() const { return stage_; }

 private:
  engine::Routine Flash(bool friendly);
  engine::Routine FadeTo(float alpha);
  void UpdateShown();
  const TulpaSettings* Settings() const;
  glm::quat Yaw(float degrees) const;  // the figure's own tilt kept, turned about the vertical

  engine::Collider* collider_ = nullptr;
  engine::RoutineId _stageCoroutine{}, _clickCoroutine{};
  bool turning_ = false;
  float swayYaw_ = 180;
  glm::vec2 tilt_{0.0f};  // the scene's angles about the other two axes
  int stage_ = 0;
};

}  // namespace quillow
