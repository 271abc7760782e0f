/*
 * Draws the whole freeze screen in OnGUI: a picture, a title with its text, and one button that
 * loads the "Main" scene. Configure fills the skin and picture first; each pass then sizes that
 * skin to the screen and language and lends it to the shared Gui while drawing.
 */
#include "game/ui/FreezeScene.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/text/Localization.h"

namespace quillow {

void FreezeScene::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("guiSkin"); it != fields.end()) ReadSkin(*it, *guiSkin);
  freezeSprite = ReadTexture(fields, "freezeSprite");
}

void FreezeScene::OnGUI() {
  auto& gui = engine::Engine::Get().gui();
  const float W = float(engine::Screen::width());
  const float H = float(engine::Screen::height());
  const float h8 = std::floor(H / 8), h2 = std::floor(H / 2), w10 = std::floor(W / 10), h10 = std::floor(H / 10);
  // The language's font and size for the button and the text.
  float fontCoof = 1;
  if (Localization* loc = Localization::use()) {
    const Language& lang = loc->CurrentLanguage();
    fontCoof = lang.fontCoof;
    // A language without a font of its own leaves the skin's fonts as they are.
    if (!lang.font.empty()) {
      auto font = std::make_shared<engine::Font>(engine::Font{lang.font});
      guiSkin->button.font = font;
      guiSkin->label.font = font;
    }
  }
  // On a screen 1080 high h8 is 135, so a fontCoof of 1 gives 31.
  const int size = int(fontCoof * 23 * h8 / 100);
  guiSkin->button.fontSize = size;
  guiSkin->label.fontSize = size;
  auto savedSkin = gui.skin;
  gui.skin = guiSkin;

  gui.DrawTexture({W / 2 - h8, std::floor(H / 5), std::floor(H / 4), std::floor(H / 4)}, freezeSprite,
                  engine::ScaleMode::ScaleToFit);
  gui.Label({w10, h2, 0.8f * W, h10}, Localization::GetText(kTitleText) + "\n" + Localization::GetText(kBodyText),
            guiSkin->label);
  // leaving_ is tested after the button is drawn, so the button stays visible while the scene
  // loads but a second press starts no second load.
  if (gui.Button({w10, h10 + h2, 0.8f * W, h10}, Localization::GetText(kButtonText), guiSkin->button) && !leaving_) {
    leaving_ = true;
    engine::Engine::Get().scenes().LoadSceneAsync("Main");
  }
  gui.skin = savedSkin;
}

}  // namespace quillow
