/*
 * Keeps the menu entries of two living things in step with their state and draws their reserves as
 * bars inside those menus. Each component looks up its living thing in Awake, hands its Render to
 * a ClickObject menu in Start, and then rewrites hiding, colours and enabling in Update. The
 * aquarium works on the menu of its own clickable object and reaches entries by position; the
 * plant adds an entry to another object's menu and finds it again by its name number. Both draw
 * through ReserveBar, which also answers the press on a bar's icon.
 */
#include "game/ui/HabitatMenus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "game/controller/Cont.h"
#include "game/economy/PC.h"
#include "game/economy/ShopItem.h"
#include "game/life/State.h"
#include "game/living/Aquarium.h"
#include "game/living/Plant.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"
#include "game/ui/ClickObject.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GuiMetrics.h"

namespace quillow {

namespace {

constexpr int kMenuPlantEvent = 26;

// White stands in while there is no GUI manager. The index is not checked, so callers pass one
// that exists in `colors`.
engine::Color MenuColour(int i) {
  GUIManager* gui = GUIManager::use();
  return gui ? gui->colors[size_t(i)] : engine::Color{1, 1, 1, 1};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The bars

void ReserveBar(const State& state, double value, double full, glm::vec2 at, int row, int empty, bool percentFirst,
                bool fertilizerColours) {
  GUIManager* gui = GUIManager::use();
  Cont* c = Cont::use();
  // A full value of zero or less draws nothing, which keeps the divisions by `full` below valid.
  if (!gui || !c || full <= 0) return;
  engine::Gui& ui = engine::Engine::Get().gui();
  const float g = GUIManager::guiX;
  const glm::vec2 bar{at.x + 0.5f * g, at.y + 0.375f * g * float(row)};
  // The callback turns an amount t out of m into a colour. Fertiliser runs from yellow at 0 to
  // green at m. The other reserves start red and reach yellow at half: with m = 100, t = 25 gives
  // (1, 0.5, 0), t = 75 gives (0.75, 1, 0) and t = 100 gives (0.5, 1, 0).
  gui->ColorBar(float(value), float(full), bar, ui.color.a, [fertilizerColours](float t, float m) {
    if (fertilizerColours) return engine::Color{1 - t / m, 1, 0, 1};
    const float half = m / 2;
    return engine::Color{t > half ? 1 - t / m + 0.5f : 1.0f, t > half ? 1.0f : t / half, 0, 1};
  });
  // The bar is already drawn here; the text below is built only in the pass where the icon is
  // pressed.
  if (!ui.Button({at.x + 0.05f * g, bar.y - 0.05f * g, 0.42f * g, 0.42f * g}, state.tex, gui->skinTr->button)) return;
  // Under the default rounding mode halves go to the even number: 1 of 8 is 12.5 and shows as 12%.
  const int percent = int(std::nearbyint(value / full * 100));
  std::string body = percentFirst ? std::to_string(percent) + "%" + Cont::nl : "";
  // The time left is the value divided by the rate `coof`, so 30 at 0.5 gives 60. A rate of zero
  // or less gets no time line, which also avoids dividing by zero; the `empty` text is used only
  // when nothing is left.
  Localization* loc = Localization::use();
  if (value > 0 && state.coof > 0)
    body += T(17) + Localization::Space() + (loc ? loc->TextTimer(float(value / state.coof), true, true) : "");
  else if (value <= 0)
    body += T(empty);
  gui->SetText(T(state.nameNum) + " " + std::to_string(percent) + "%", body);
}

// ---------------------------------------------------------------------------------------
// The aquarium's menu

void AquariumMenu::Awake() { aquarium_ = gameObject()->GetComponent<Aquarium>(); }

// Without an aquarium or its `obj`, `co_` stays null and Update returns early each time.
void AquariumMenu::Start() {
  if (aquarium_ && aquarium_->obj) co_ = aquarium_->obj->GetComponent<ClickObject>();
  if (co_) co_->guiRender = [this](glm::vec2 at) { Render(at); };
}

// Entries are addressed by index, so the order of the menu's entries must match this code. Each
// size check lets a shorter menu pass without touching what it lacks.
void AquariumMenu::Update() {
  Cont* c = Cont::use();
  if (!c || !aquarium_ || !co_ || !aquarium_->InRoom()) return;
  auto& entries = co_->actions;
  const bool dead = aquarium_->IsDead();
  if (entries.size() > 0) {
    entries[0].textColor = MenuColour(c->data.aquaTime > 0 ? 1 : 0);
    entries[0].hide = dead;
  }
  // The opposite of entry 0: one of the two is hidden at a time, depending on whether the aquarium
  // is dead.
  if (entries.size() > 1) entries[1].hide = !dead;
  if (entries.size() > 2 && entries[2].actions.size() > 1) {
    const auto& d = aquarium_->Data();
    // A reserve missing from the data counts as 0, the same as fully used up.
    const double clean = d.size() > size_t(Aquarium::kClean) ? d[Aquarium::kClean] : 0;
    entries[2].actions[1].enabled = !dead && c->Percent(clean) < 90;
  }
}

void AquariumMenu::Render(glm::vec2 at) {
  if (!aquarium_ || !aquarium_->c) return;
  const auto& d = aquarium_->Data();
  // In the room the menu keeps above its entries (its side button), under the title.
  const glm::vec2 top{at.x, at.y + 0.55f * GUIManager::guiX};
  // Bounded by both lists, since a state may have no value yet or the reverse. The index doubles
  // as the bar's row, each row 0.375 g below the last.
  for (size_t i = 0; i < aquarium_->states.size() && i < d.size(); ++i)
    ReserveBar(aquarium_->states[i], d[i], aquarium_->Limit(), top, int(i), 484, false, false);
}

// ---------------------------------------------------------------------------------------
// The plant's entry of the window's menu

void PlantMenu::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("window"); it != fields.end()) windowPath_ = it->get<std::string>();
  if (auto it = fields.find("entry"); it != fields.end()) entry_ = *it;
  // This number is the key by which Entry() finds the entry later, so no earlier entry of the
  // window's menu may carry the same one.
  entryNameNum_ = entry_.value("nameNum", 0);
}

void PlantMenu::Awake() { plant_ = gameObject()->GetComponent<Plant>(); }

void PlantMenu::Start() {
  engine::GameObject* window = engine::GameObject::FindByPath(windowPath_);
  co_ = window ? window->GetComponent<ClickObject>() : nullptr;
  if (!co_ || entry_.is_null()) {
    engine::Log::Error("The plant's menu has no window at " + windowPath_);
    return;
  }
  MainActions entry = entry_.get<MainActions>();
  entry.guiRender = [this](glm::vec2 at) { Render(at); };
  // Third place, or the end of a shorter menu: with five entries it goes to index 2, with one
  // entry to index 1. The entry is moved into the list, so later changes must go through Entry()
  // and not the local copy.
  co_->actions.insert(co_->actions.begin() + std::min<ptrdiff_t>(2, ptrdiff_t(co_->actions.size())), std::move(entry));
}

// The pointer leads into the `actions` vector and holds only until that vector changes, so callers
// fetch it anew and do not store it.
MainActions* PlantMenu::Entry() {
  if (!co_) return nullptr;
  for (auto& a : co_->actions)
    if (a.nameNum == entryNameNum_) return &a;
  return nullptr;
}

void PlantMenu::Update() {
  MainActions* e = Entry();
  Cont* c = Cont::use();
  if (!e || !c || !plant_) return;
  const bool active = plant_->IsActive();
  // Not standing in the room: the entry opens the plant's offer; standing: its care.
  e->message = active ? "" : "PlantPrice";
  e->eventsNum = active ? 0 : kMenuPlantEvent;
  e->nextSelect = active ? 1 : 0;
  // Until the plant stands in the room its child entries keep their last settings.
  if (!active) return;
  const bool fertilised = plant_->IsFertilizer();
  const bool dead = plant_->IsDead();
  // A fertilised plant shows a second bar, so the care list reserves more space at its top and
  // starts one row higher. Render reads the same `childActionYSide`, which keeps the bars with the
  // list.
  e->sideButton = fertilised ? 0.65f : 0.3f;
  e->childActionYSide = fertilised ? -4 : -3;
  auto& kids = e->actions;
  const auto& d = plant_->Data();
  // No data reads as 0 water, which falls under the 50 percent limit for watering.
  const double water = d.empty() ? 0 : d[Plant::kWater];
  if (kids.size() > 0) {
    kids[0].hide = dead;
    kids[0].enabled = c->Percent(water) <= 50;
  }
  if (kids.size() > 1) {
    kids[1].hide = dead;
    kids[1].textColor = MenuColour(fertilised ? 1 : 0);
  }
  if (kids.size() > 2) kids[2].hide = !dead;
}

void PlantMenu::Render(glm::vec2 at) {
  MainActions* e = Entry();
  if (!plant_ || !plant_->c || !e || !plant_->IsActive()) return;
  const auto& d = plant_->Data();
  // The bars fill the top of the care list (its side button), which opens beside the
  // window's menu level with the plant's entry, moved by its vertical side.
  int before = 0;
  // Hidden entries take up no row, so only the visible ones above the plant's entry count.
  for (const auto& a : co_->actions) {
    if (&a == e) break;
    before += a.hide ? 0 : 1;
  }
  const float g = GUIManager::guiX;
  // The inner max keeps the upper bound from falling below 0, as std::clamp requires on a very
  // narrow screen. With g = 100 and a width of 800, at.x = 700 would give 900 and is held at 635.
  const float x = std::clamp(at.x + 2 * g, 0.0f, std::max(0.0f, float(engine::Screen::width()) - 1.65f * g));
  // With two visible entries before it, an unfertilised plant gives 2 + 1 - 3 = 0 rows, so the
  // bars start at at.y + 0.5 g; a fertilised one gives -1 row, and they start 0.525 g higher.
  const glm::vec2 top{x, at.y + kMetrics.listRowPitch * g * float(before + 1 + e->childActionYSide) + 0.5f * g};
  if (!plant_->states.empty() && !d.empty())
    ReserveBar(plant_->states[0], d[Plant::kWater], plant_->Limit(), top, 0, 617, false, false);
  // This bar is measured against the fertiliser's own duration, not against Limit() as water is.
  if (plant_->IsFertilizer() && plant_->states.size() > 1 && d.size() > 1)
    ReserveBar(plant_->states[1], d[Plant::kFertilizer], plant_->ferfilizerTime, top, 1, 617, true, true);
}

}  // namespace quillow
