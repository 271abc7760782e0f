#pragma once
// A light switch on the wall. The character walks to it and flips it: the room's main light
// goes on or off, and the game remembers which (`lamp` of the game data), so the dark that
// lets the character sleep, the night buttons and the text colours follow it. A switch that
// needs power cannot turn the light on during a power cut.
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quillow {

class lampTurn : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void Update() override;

  // Sets the lamp this switch drives on or off.
  void Lamp(bool v);

  std::string customLamp;  // the fixed lamp this switch drives (path of its lights or model)
  bool main = true;        // this switch is the room's main light switch
  bool needLight = true;   // the switch needs power
  bool changeRotation = false;
  glm::vec3 turnOnRotation{0.0f};  // the switch's angles (degrees) on and off
  glm::vec3 turnOffRotation{0.0f};

 private:
  void Turn(bool v);
};

}  // namespace quillow
