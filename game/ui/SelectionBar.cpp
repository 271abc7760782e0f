/*
 * Draws the controls for the previewed selection entry and words its main button. DrawSelectionBar
 * takes the label from SelectionButtonText, then puts it on a button of its own or, for a pet,
 * into the open window's first option. Presses go to the controller, which owns the selection.
 */
#include "game/ui/SelectionBar.h"

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/data/GuiPictures.h"
#include "game/text/Localization.h"
#include "game/ui/GUIManager.h"

namespace quillow {

std::string SelectionButtonText(Cont& c) {
  const ItemBuy* item = c.GetCurrentCSIItem();
  if (!item) return {};
  const SelectItem& si = c.cSI;
  const std::string name = item->nameNum != 0 ? Localization::GetText(item->nameNum) : item->name;
  // Buying is settled before selection, and a lock hides the price: an unbought, unlocked pet
  // reads as its name followed by, say, (50 and the currency text).
  if (c.ItemNeedsBuying(si.cItem)) {
    if (item->locked) return Localization::GetText(item->lockedReasonTextNum);
    const std::string sp = Localization::Space();
    return (si.isAnimal ? name : Localization::GetText(129)) + sp + "(" + std::to_string(item->price) + sp +
           Localization::GetText(234) + ")";
  }
  if (si.IsSelected()) return Localization::GetText(906);
  return Localization::GetText(82) + (si.isAnimal ? Localization::Space() + name : std::string{});
}

void DrawSelectionBar(GUIManager& gm, Cont& c, float s) {
  if (!c.cSI.Open()) return;
  engine::Gui& gui = engine::Engine::Get().gui();
  const float g = GUIManager::guiX;
  const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
  const float h = 1;
  const std::string label = SelectionButtonText(c);
  if (c.cSI.isAnimal) {
    // A pet's look is chosen with the first answer of its window.
    if (!gm.helpTextOption.empty()) {
      gm.helpTextOption[0].nameNum = 0;
      gm.helpTextOption[0].name = label;
    }
  } else if (gui.Button({g, H - 0.5f * g - s, W - 2 * g, 0.5f * g}, label,
                        gm.skin ? gm.skin->button : engine::GUIStyle{})) {
    c.SelectOrBuyItem();
    // Using or buying may have closed the selection, and the arrows below need an open one.
    if (!c.cSI.Open()) return;
  }
  // As a signed count, an empty list makes n - 1 equal -1 instead of wrapping, so no forward arrow
  // appears.
  const int n = int(c.cSI.cItems.size());
  const bool picturesMoving = gm.lerpTexture != 0;
  const engine::GUIStyle plain = gm.skinTr ? gm.skinTr->button : engine::GUIStyle{};
  // The movement test comes after the button call, so the arrows stay visible while pictures slide
  // but their presses are dropped.
  if (c.cSI.cItem > 0 && gm.guiTex.size() > kArrowBack &&
      gui.Button({0, H - h * g - s, g, g}, gm.guiTex[kArrowBack], plain) && !picturesMoving)
    c.ItemsNext(-1);
  if (c.cSI.cItem >= 0 && c.cSI.cItem < n - 1 && gm.guiTex.size() > kArrowForward &&
      gui.Button({W - g, H - h * g - s, g, g}, gm.guiTex[kArrowForward], plain) && !picturesMoving)
    c.ItemsNext(1);
}

}  // namespace quillow
