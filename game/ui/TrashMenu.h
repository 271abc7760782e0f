#pragma once
// The trash can's menu on screen: under its entries a bar of how full the can is, coloured
// from green to orange, with an information button; and the rubbish chute's throw entry,
// offered only while the character carries the bag.
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quillow {

class ClickObject;
class Trash;

class TrashMenu : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Draws the bar and its information button at the menu's anchor.
  void Render(glm::vec2 at);

 private:
  Trash* trash_ = nullptr;
  ClickObject* can_ = nullptr;
  ClickObject* chute_ = nullptr;
};

}  // namespace quillow
