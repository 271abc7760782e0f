/*
 * Drives a pet's floating menu from the pet's own state. Awake finds the Animal and the
 * ClickObject on the same game object, and Start, which needs that result, hooks GUIRenderer into
 * the menu's drawing. Update sets which entries show and, while the menu is open, its title and
 * position; GUIRenderer counts the same hide flags to place the food bar. The sideways offset
 * lives in the Animal's guiX, so it carries over between frames.
 */
#include "game/ui/PetMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/living/Animal.h"
#include "game/text/Localization.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GuiMetrics.h"

namespace quillow {

namespace {
constexpr int kLowFoodToPlay = 9;          // percent: playing needs more
constexpr float kClearOfCharacter = 1.5f;  // x distance the menu keeps from the character
constexpr float kMenuSpeed = 10;           // units per second
}  // namespace

void PetMenu::Awake() {
  animal_ = gameObject()->GetComponent<Animal>();
  menu_ = gameObject()->GetComponent<ClickObject>();
}

void PetMenu::Start() {
  if (menu_) menu_->guiRender = [this](glm::vec2 at) { GUIRenderer(at); };
}

void PetMenu::Update() {
  if (!animal_ || !menu_) return;
  Cont* c = Cont::use();
  auto& entries = menu_->actions;
  const size_t n = entries.size();
  // 4. Alive: all but the last two; dead: only the last two. Playing needs food.
  const bool dead = animal_->IsDead();
  const bool fed = animal_->FoodPercent() > kLowFoodToPlay;
  for (size_t i = 0; i < n; ++i) {
    const bool lastTwo = i + 2 >= n;
    entries[i].hide = dead ? !lastTwo : lastTwo;
    // The entry third from the end keeps whatever state it had: with 6 entries only 0 to 2 follow
    // the food. Adding to i instead of subtracting from n keeps the unsigned arithmetic from
    // wrapping on short lists.
    if (i + 3 < n) entries[i].enabled = fed;
  }
  // 2. The title and the place of the open menu.
  if (animal_->cAction < 3 && menu_->MenuStat() && !animal_->drop && c) {
    if (c->data.a && size_t(animal_->num) < c->data.a->size()) {
      menu_->objNameNum = 0;
      menu_->objName = (*c->data.a)[size_t(animal_->num)].name;
    }
    const glm::vec3 p = transform().localPosition;
    float offset = 0;
    if (c->player) {
      const float dx = p.x - c->player->transform().position().x;
      // guiX is subtracted from the position below, so the sign is reversed here: dx 0.5 gives
      // offset -1, which shifts the menu 1 to the right, 1.5 from the character before guiPos is
      // added.
      if (std::fabs(dx) < kClearOfCharacter) offset = dx >= 0 ? -(kClearOfCharacter - dx) : kClearOfCharacter + dx;
    }
    const float step = kMenuSpeed * engine::Time::deltaTime();
    // Glides towards the offset by at most one step, 0.2 units in a 0.02 s frame, and lands on it
    // without overshooting.
    animal_->guiX += std::clamp(offset - animal_->guiX, -step, step);
    int shown = 0;
    for (const auto& e : entries) shown += e.hide ? 0 : 1;
    menu_->customGUIPosition = p + glm::vec3(animal_->guiPos.x - animal_->guiX,
                                             animal_->guiPos.y - float(shown - 2) * 0.5f - (p.z + 7) * 0.5f, 0);
  }
}

void PetMenu::GUIRenderer(glm::vec2 at) {
  GUIManager* gui = GUIManager::use();
  Cont* c = Cont::use();
  if (!gui || !c || !animal_) return;
  const float g = GUIManager::guiX;
  const float limit = float(c->CurrentDiff().limit);
  const float food = float(animal_->Food());
  int rows = 0;
  for (const auto& a : menu_->actions) rows += a.hide ? 0 : 1;
  const glm::vec2 bar{at.x + 0.05f * g, at.y + kMetrics.listRowPitch * g * float(rows + 1) + 0.1f * g};
  // The character's own bar colours: green when full, through yellow, to red.
  gui->ColorBar(food, limit, bar, engine::Engine::Get().gui().color.a, [](float t, float m) {
    // With m 100, t 75 gives red 0.75 and green 1, and t 25 gives red 1 and green 0.5. Both
    // branches meet at yellow at half, so the colour doesn't jump.
    const float half = m / 2;
    return engine::Color{t > half ? 1 - t / m + 0.5f : 1.0f, t > half ? 1.0f : t / half, 0, 1};
  });
  engine::Gui& ui = engine::Engine::Get().gui();
  const engine::Rect icon{bar.x + 1.2f * g, bar.y - 0.05f * g, 0.4f * g, 0.4f * g};
  if (animal_->state.tex ? ui.Button(icon, animal_->state.tex, gui->skinTr->button)
                         : gui->MiniButton({icon.x, icon.y}, "i", int(0.25f * g), {1, 1, 1, 1}, {1, 1, 1, 1})) {
    Localization* loc = Localization::use();
    // A zero rate counts as 1, which keeps the division below defined.
    const float rate = animal_->state.coof != 0 ? animal_->state.coof : 1;
    const std::string left =
        food > 0 ? Localization::GetText(17) + " " + (loc ? loc->TextTimer(food / rate, true, true) : "")
                 : Localization::GetText(489);
    const std::string title =
        animal_->state.nameNum != 0 ? Localization::GetText(animal_->state.nameNum) : animal_->state.name;
    gui->SetText(title, left);
  }
}

}  // namespace quillow
