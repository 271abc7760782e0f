#include "game/ui/FreezeScene.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/data/ContentRecords.h"

namespace quillow {

void FreezeScene::Configure(const nlohmann::json& fields) {
  ReadField(fields, "freezeSprite", freezeSprite);
  ReadField(fields, "title", title);
  ReadField(fields, "body", body);
  ReadField(fields, "button", button);
}

void FreezeScene::OnGUI() {
  auto& gui = engine::Engine::Get().gui();
  float W = float(engine::Screen::width());
  float H = float(engine::Screen::height());
  float h8 = std::floor(H / 8), h2 = std::floor(H / 2), w10 = std::floor(W / 10), h10 = std::floor(H / 10);
  gui.Label({W / 2 - h8, std::floor(H / 5), std::floor(H / 4), std::floor(H / 4)}, freezeSprite);
  gui.Label({w10, h2, 0.8f * W, h10}, title + "\n" + body);
  if (gui.Button({w10, h10 + h2, 0.8f * W, h10}, button) && !leaving_) {
    leaving_ = true;
    engine::Engine::Get().scenes().LoadSceneAsync("Main");
  }
}

}  // namespace quillow
