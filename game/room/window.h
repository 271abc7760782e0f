#pragma once
// The room's window with its curtain. Opening it draws the curtain aside and lets the daylight
// in: by day the room's ambient colour and the sun's lights follow how far the curtain is
// open; closed, the room is dim (`closeWindowColor`) and dark enough to sleep.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GuiTypes.h"

namespace engine {
class Transform;
}

namespace quillow {

class window : public engine::Component {
 public:
  // Scene fields: "curtain" (path of the curtain), "closeWindowColor".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // Opens a closed window and closes an open one (`windowOpen` of the game data).
  void Window();
  // Sets the curtain's target width and the target colour for an open or closed window.
  void Apply(bool open);

  std::string curtainPath;
  engine::Transform* curtain = nullptr;
  float curtainSize = 1;  // target width: 1 closed, 0.15 open
  engine::Color closeWindowColor{0.3f, 0.3f, 0.34f, 1};
  engine::Color cColor;  // the target ambient colour

 private:
  bool applied_ = false;
  bool open_ = false;
};

}  // namespace quillow
