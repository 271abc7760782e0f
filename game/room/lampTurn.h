#pragma once
// A light switch on the wall. The character walks to it and flips it: the room's main light
// goes on or off, and the game remembers which (`lamp` of the game data), so the dark that
// lets the character sleep, the night buttons and the text colours follow it.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quillow {

class lampTurn : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  // Sets the lamp this switch drives on or off.
  void Lamp(bool v);

  std::string customLamp;  // the fixed lamp this switch drives (path of its lights)
  bool main = true;        // this switch is the room's main light switch
};

}  // namespace quillow
