/*
 * Draws the loading flow's texts and buttons from the state held by Loading, and passes the
 * player's presses back to it. Both components read Loading::use on every OnGUI and draw nothing
 * without it. Each owns a skin filled in Configure; FitSkin resizes that skin just before it is
 * used, and the skin that was active on the shared Gui is put back afterwards.
 */
#include "game/ui/LoadingScreen.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Gui.h"
#include "engine/Screen.h"
#include "game/data/ContentReaders.h"
#include "game/online/Loading.h"
#include "game/text/Localization.h"

namespace quillow {
namespace {

// The language's font on the skin, at a size that follows the screen's height.
void FitSkin(engine::GUISkin& skin, const LoadingText& text, float percentOfEighth) {
  float fontCoof = 1;
  if (Localization* loc = Localization::use()) fontCoof = loc->CurrentLanguage().fontCoof;
  // An empty font name leaves the font that is already on the skin, which may be the one set for
  // the text drawn before.
  if (!text.font.empty()) {
    auto font = std::make_shared<engine::Font>(engine::Font{text.font});
    skin.button.font = font;
    skin.label.font = font;
  }
  // The size is a percentage of an eighth of the screen's height, cut to a whole number: at height
  // 1080 the eighth is 135, so 40 gives 54 and 25 gives 33, with a `fontCoof` of 1.
  const int size = int(fontCoof * percentOfEighth * std::floor(float(engine::Screen::height()) / 8) / 100);
  skin.button.fontSize = size;
  skin.label.fontSize = size;
}

}  // namespace

void LoadingScreen::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("guiSkin"); it != fields.end()) ReadSkin(*it, *guiSkin);
}

void LoadingScreen::OnGUI() {
  Loading* loading = Loading::use;
  if (!loading) return;
  auto& gui = engine::Engine::Get().gui();
  const float W = float(engine::Screen::width());
  const float H = float(engine::Screen::height());
  const float h10 = std::floor(H / 10), w10 = std::floor(W / 10);
  // Nothing may return between here and the last line, or the next drawer would inherit this skin.
  auto savedSkin = gui.skin;
  gui.skin = guiSkin;

  FitSkin(*guiSkin, loading->logoText, 40);
  if (loading->logoText.shown) gui.Label({w10, 2 * h10, 0.8f * W, 3 * h10}, loading->logoText.text, guiSkin->label);

  // The same skin serves title and text, so it is refitted only after the title has been drawn.
  FitSkin(*guiSkin, loading->lText, 25);
  // The question takes precedence: while it is open, the loading text is not drawn even if it is
  // marked as shown.
  if (loading->AskingToReplace()) {
    gui.Label({w10, 5 * h10, 0.8f * W, 2 * h10}, Localization::GetText(kReplaceQuestionText), guiSkin->label);
    if (gui.Button({w10, 7 * h10, 0.38f * W, h10}, Localization::GetText(kTakeAccountsGameText), guiSkin->button))
      loading->AnswerReplace(true);
    if (gui.Button({0.52f * W, 7 * h10, 0.38f * W, h10}, Localization::GetText(kKeepDevicesGameText), guiSkin->button))
      loading->AnswerReplace(false);
  } else if (loading->lText.shown) {
    if (loading->lText.upperCentre) {
      // A message that ends the flow, centred under the title.
      gui.Label({w10, 5.5f * h10, 0.8f * W, 2 * h10}, loading->lText.text, guiSkin->label);
    } else {
      // The loading word stands still while its dots grow after it.
      engine::GUIStyle word = guiSkin->label;
      // Changed on a copy, so the skin's own label keeps its alignment and wrapping for the title
      // and the question.
      word.alignment = engine::TextAnchor::UpperLeft;
      word.wordWrap = false;
      gui.Label({0.45f * W, 5.5f * h10, 0.5f * W, h10}, loading->lText.text, word);
    }
  }
  gui.skin = savedSkin;
}

void SkipSync::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("guiSkin"); it != fields.end()) ReadSkin(*it, *guiSkin);
}

void SkipSync::OnGUI() {
  Loading* loadCont = Loading::use;
  // Tested before the skin is touched, so this exit has nothing to restore.
  if (!loadCont || !loadCont->skipButton.shown) return;
  auto& gui = engine::Engine::Get().gui();
  const float W = float(engine::Screen::width());
  const float H = float(engine::Screen::height());
  const float h10 = std::floor(H / 10);
  FitSkin(*guiSkin, loadCont->skipButton, 25);
  auto savedSkin = gui.skin;
  gui.skin = guiSkin;
  if (gui.Button({0.35f * W, 8 * h10, 0.3f * W, h10}, loadCont->skipButton.text, guiSkin->button)) loadCont->SkipSync();
  gui.skin = savedSkin;
}

}  // namespace quillow
