#pragma once
// One place for a poster on the wall. In poster mode a tap on the place puts the poster
// being placed there (the place turns green, the others yellow); outside it, holding a
// place that shows a poster for more than a second picks that poster up to move it.
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GuiTypes.h"

namespace engine {
class SpriteRenderer;
}

namespace quillow {

class Poster : public engine::Component {
 public:
  static constexpr engine::Color kChosen{0, 1, 0, 1};
  static constexpr engine::Color kFree{1, 235.0f / 255.0f, 4.0f / 255.0f, 0.1f};
  static constexpr float kHoldSeconds = 1.0f;

  // Scene fields: "num" (the place index), "light" (the child holding the highlight).
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // Poster mode on (the highlight shows) or off.
  void Enabled(bool v);
  // The place takes the poster being placed and becomes the chosen one.
  void Press();
  // Shows poster item v (-1: none).
  void Show(int v);

  engine::SpriteRenderer* r = nullptr;
  int num = 0;
  int imageNum = -1;
  engine::SpriteRenderer* lightObj = nullptr;
  bool active = false;
  float press = -1;  // seconds of the running hold; -1 none
  engine::Color colorTarget = kFree;
  int cPoster = -1;

 private:
  // The pointer is over this place (nothing of the interface in between).
  bool PointerOnPlace() const;
  std::string lightPath_ = "Light";
};

}  // namespace quillow
