#pragma once
// The freeze screen: shown while the game is frozen, a picture, what the freeze means and a
// button that goes back to the room.
#include <memory>

#include "engine/Component.h"
#include "engine/GuiStyle.h"
#include "engine/Texture.h"

namespace quillow {

class FreezeScene : public engine::Component {
 public:
  void Configure(const nlohmann::json& fields) override;
  void OnGUI() override;

  std::shared_ptr<engine::GUISkin> guiSkin = std::make_shared<engine::GUISkin>();
  engine::TexturePtr freezeSprite;

  // The texts of the screen in the current language.
  static constexpr int kTitleText = 630;
  static constexpr int kBodyText = 631;
  static constexpr int kButtonText = 632;

 private:
  bool leaving_ = false;
};

}  // namespace quillow
