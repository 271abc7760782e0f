#pragma once
// The freeze screen: shown while the game is frozen; its button goes back to the room.
#include <string>

#include "engine/Component.h"

namespace quillow {

class FreezeScene : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void OnGUI() override;

  std::string freezeSprite;
  std::string title = "The game is frozen";
  std::string body = "Time stands still for your character.";
  std::string button = "Unfreeze";

 private:
  bool leaving_ = false;
};

}  // namespace quillow
