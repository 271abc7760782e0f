/*
 * Ties the computer model in use to the saved game, the character's activity and the texts that
 * quote its factors. Configure stores paths and pictures, Awake resolves the scene objects, and
 * StartUp waits for the save and the player before it sets isLoaded, which lets Update work. From
 * then on Update compares the character's action with startPC and switches the model on or off.
 * pcNum, read from the save by ActivatePC, decides which model gets the picture calls and which
 * factors apply.
 */
#include "game/economy/PC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/data/Rounding.h"
#include "game/economy/ShopCategories.h"
#include "game/economy/ShopScreen.h"
#include "game/events/DoorEvents.h"
#include "game/life/Player.h"
#include "game/living/Tulpa.h"
#include "game/room/PCObject.h"
#include "game/room/VisionPCObject.h"
#include "game/room/slideshow.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

// A missing key or a value that is not an array gives an empty list; entries that are not strings
// are skipped.
std::vector<engine::TexturePtr> ReadTextures(const nlohmann::json& fields, const char* key) {
  std::vector<engine::TexturePtr> list;
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array()) return list;
  for (auto& name : *it)
    if (name.is_string()) list.push_back(TextureNamed(name.get<std::string>()));
  return list;
}

std::string FactorNumber(float v) { return PC::FactorText(v); }

// Text 211: how much faster work and study go than on the first computer, and the
// internet's factor.
std::string ComputerText(int model) {
  // Model 1 reads "2" and "4": 5 / 2.5 for work and 1 << 2 for the internet. Model 3 reads "4" and
  // "16".
  return FormatText(T(211), {FactorNumber(PC::WorkFactor(0) / PC::WorkFactor(model)), Cont::nl,
                             FactorNumber(PC::InternetFactor(model))});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Set-up

PC::PC() : ownedShopScreen_(std::make_unique<ShopScreen>(item)) {
  shopScreen = ownedShopScreen_.get();
  shopScreen->resetScreen = [this] { ResetScreen(); };
  shopScreen->activatePC = [this] { ActivatePC(); };
}

// Defined here because the header only declares ShopScreen, and the unique_ptr needs the full type
// to delete it.
PC::~PC() = default;

void PC::Configure(const nlohmann::json& fields) {
  ReadField(fields, "item", item);
  if (auto it = fields.find("shopScreen"); it != fields.end()) shopScreen->Configure(*it);
  ReadField(fields, "upgradeCoof", upgradeCoof);
  ReadField(fields, "pcs", pcPaths_);
  ReadField(fields, "bag", bag);
  lightPath_ = fields.value("pcLight", lightPath_);
  // The screen's pictures, as listed by the computer's picture content.
  const nlohmann::json& pictures = fields.contains("pictures") ? fields["pictures"] : fields;
  code = ReadTextures(pictures, "code");
  learning = ReadTextures(pictures, "learning");
  internet = ReadTextures(pictures, "internet");
  games = ReadTextures(pictures, "games");
  shop = ReadTextures(pictures, "shop");
  if (auto it = fields.find("skin"); it != fields.end() && it->is_object()) {
    skin = std::make_shared<engine::GUISkin>();
    ReadSkin(*it, *skin);
  }
}

void PC::Awake() {
  pcs.clear();
  for (const auto& path : pcPaths_) {
    engine::GameObject* o = engine::GameObject::FindByPath(path);
    // A model that is not found keeps its place as null, so the index in pcs stays the model
    // number.
    pcs.push_back(o ? o->GetComponent<PCObject>() : nullptr);
  }
  if (engine::GameObject* o = lightPath_.empty() ? nullptr : engine::GameObject::FindByPath(lightPath_))
    pcLight = o->GetComponent<engine::Light>();
  if (pcLight) pcLight->SetEnabled(false);
  // The menu must be found before Start, where the food entries are added to it.
  FindMenu();
  OnMessage("Work", [this](const engine::MessageArg&) { Work(); });
  OnMessage("Internet", [this](const engine::MessageArg&) { Internet(); });
  OnMessage("Games", [this](const engine::MessageArg&) { Games(); });
  OnMessage("Learning", [this](const engine::MessageArg&) { Learning(); });
  OnMessage("ResetScreen", [this](const engine::MessageArg&) { ResetScreen(); });
  OnMessage("ObjectAnswer", [this](const engine::MessageArg&) { ObjectAnswer(); });
  OnMessage("UpgradeEvent", [this](const engine::MessageArg&) { UpgradeEvent(); });
  OnMessage("GameAboutInfo", [this](const engine::MessageArg&) { GameAboutInfo(); });
}

void PC::Start() {
  c = Cont::use();
  WriteDescriptions();
  WriteEventDescriptions();
  // Without the controller StartUp does not run, isLoaded stays false and Update does nothing.
  if (!c) return;
  if (c->loaded)
    StartCoroutine(StartUp());
  else
    c->SavesLoaded.push_back([this](GameData&) { StartCoroutine(StartUp()); });
}

// The descriptions of the catalogue that follow from the game's rules.
void PC::WriteDescriptions() {
  // Positions outside the catalogue are ignored, so a shorter catalogue needs no checks in the
  // loops below. The text number is cleared together with setting the written text.
  auto describe = [this](int g, int i, std::string text) {
    if (g < 0 || size_t(g) >= item.size() || i < 0 || size_t(i) >= item[size_t(g)].item.size()) return;
    ShopItem& entry = item[size_t(g)].item[size_t(i)];
    entry.about = std::move(text);
    entry.aboutNum = 0;
  };
  // Computers: items 0 to 2 are models 1 to 3 (the fourth comes with its own offer).
  for (int i = 0; i < 3; ++i) {
    const int model = i + 1;
    // Of these three only model 2 allows games. It is described with the factor of its top
    // upgrade, not the level the player has now; models 1 and 3 get text 259.
    std::string gamesText = GamesAllowed(model) ? FormatText(T(260), {FactorNumber(GamesFactor(model, true))}) : T(259);
    describe(int(ShopCategory::Computers), i, ComputerText(model) + Cont::nl + gamesText);
  }
  // Pillows grow more comfortable the longer the character sleeps on them; a pillow with a
  // companion in it says what kind of companion lives there.
  if (size_t(ShopCategory::Pillows) < item.size())
    for (size_t i = 0; i < item[size_t(ShopCategory::Pillows)].item.size(); ++i) {
      std::string text = T(446);
      if (c && i < c->pillowsSet.size() && c->pillowsSet[i].HasTulpa()) {
        // This is a copy, so the changes below do not reach the save. Pillow numbers are counted
        // from 1 there: catalogue entry 0 is pillow 1. Settings that belong to another pillow lose
        // their type before the kind is worked out.
        TulpaSettings here = c->data.tulpaSettings.value_or(TulpaSettings{});
        if (here.pillowNum != int(i) + 1) here.type = 0;
        here.pillowNum = int(i) + 1;
        const int kind = Tulpa::KindOf(here, c->pillowsSet);
        text += Cont::nl + T(kind == 1 ? 1126 : kind == 2 ? 1125 : 1108);
      }
      describe(int(ShopCategory::Pillows), int(i), text);
    }
  // Chairs: how much slower cheerfulness falls on them.
  if (size_t(ShopCategory::Chairs) < item.size()) {
    const Player* p = c ? c->player : nullptr;
    for (size_t i = 0; i < item[size_t(ShopCategory::Chairs)].item.size(); ++i) {
      // Chair i is used as shop[8].cUse = i; the character's chair factors start at chair 1.
      float coof = 1;
      // Chair 1 takes chairCoofs[0]. A factor of 0.75 there gives 25 in the text. Chair 0 and
      // chairs past the end of the list stay at 1.
      if (p && i >= 1 && i - 1 < p->chairCoofs.size()) coof = p->chairCoofs[i - 1];
      // A chair that does not help keeps the catalogue's own description.
      if (coof < 1)
        describe(int(ShopCategory::Chairs), int(i),
                 FormatText(T(241), {std::to_string(int(RoundLikeSave((1 - coof) * 100))), T(15)}));
    }
  }
}

// Once the game data is there: the saved model is shown and, when the character sits at
// the computer, the computer is on with the saved activity on its screen.
engine::Routine PC::StartUp() {
  // The model is chosen before the wait, so the saved computer is already in place while the
  // player loads. The player's actions are read only after IsLoaded.
  ActivatePC();
  Player* p = c ? c->player : nullptr;
  while (p && !p->IsLoaded) co_await engine::NextFrame();
  PCObject* model = CurrentModel();
  if (model && p) {
    if (p->cAction == 2) {
      model->SetScreenAlpha(0);
      // StartPC resets the screen, so the saved activity's pictures have to be put on after it.
      StartPC();
      switch (p->cAction2) {
        case 1:
          Work();
          break;
        case 2:
          Internet();
          break;
        case 4:
          Games();
          break;
        case 8:
          Learning();
          break;
        default:
          break;
      }
    } else if (model->isNotebook) {
      model->ClosePC(true);
    }
  }
  UpdateAction();
  // Set last: until here Update returns at once and cannot start or end the computer in the middle
  // of this set-up.
  isLoaded = true;
}

// ---------------------------------------------------------------------------------------
// Every frame

void PC::Update() {
  if (!isLoaded || !c) return;
  Player* p = c->player;
  // 1.
  if (startPC) {
    if (shopScreen) shopScreen->Frame(engine::Time::deltaTime());
    MarkRunningAction();
    UpdateAction();
  }
  // 2. The computer runs while the character sits at it.
  if (p && p->cAction == 2) {
    // Checked every frame, so a start held back by the lights being out happens once they are on
    // again.
    if (!startPC && !c->data.lOff) StartPC();
  } else if (startPC) {
    EndPC();
  }
  // 3.
  if (hideShop && !MessageOpen()) {
    if (startPC) ShowShopAgain();
    // The flag is dropped even when the computer is off by then; in that case the shop stays
    // closed.
    hideShop = false;
  }
}

void PC::OnGUI() {
  if (shopScreen) shopScreen->OnGUI();
}

// ---------------------------------------------------------------------------------------
// The models

PCObject* PC::CurrentModel() const {
  // Null both for a number out of range and for a model whose object is missing; callers have to
  // check.
  if (pcNum < 0 || size_t(pcNum) >= pcs.size()) return nullptr;
  return pcs[size_t(pcNum)];
}

// Also the shop screen's activatePC callback. Clearing startPC at the end makes Update call
// StartPC on its next pass if the character is still at the desk, which switches on the newly
// chosen model.
void PC::ActivatePC() {
  if (!c) c = Cont::use();
  const GameData* d = c ? &c->data : nullptr;
  pcNum = d && d->shop && d->shop->size() > size_t(ShopCategory::Computers)
              ? (*d->shop)[size_t(ShopCategory::Computers)].cUse
              : 0;
  for (size_t i = 0; i < pcs.size(); ++i)
    if (pcs[i]) pcs[i]->gameObject()->SetActive(int(i) == pcNum);
  if (auto* vision = dynamic_cast<VisionPCObject*>(CurrentModel())) vision->shown = [this] { RefreshShopPicture(); };
  // Has to follow the change of pcNum, since the texts quote that model's factors.
  SetEntryAbouts();
  startPC = false;
}

// The screen is reset on the model shown so far, before ActivatePC may change to another. startPC
// is set last because ActivatePC clears it.
void PC::StartPC() {
  ResetScreen();
  ActivatePC();
  if (!c->data.lOff) {
    if (pcLight) pcLight->SetEnabled(true);
    // The argument is true when the room was loaded less than 0.2 seconds ago.
    if (PCObject* model = CurrentModel()) model->StartPC(engine::Time::timeSinceLevelLoad() < 0.2f);
  }
  startPC = true;
}

void PC::EndPC() {
  PCObject* model = CurrentModel();
  if (model && model->slideshowScreen) model->slideshowScreen->Stop();
  const bool lightOn = pcLight && pcLight->enabled();
  // With the lights out and the computer's lamp already off there is nothing to switch off, and
  // only the flag is cleared. In the other cases both the lamp and the model are shut down.
  if (!(c->data.lOff && !lightOn)) {
    if (pcLight) pcLight->SetEnabled(false);
    if (model) model->ClosePC(false);
  }
  startPC = false;
}

// With the lights out or the internet broken the call leaves the screen as it is. Internet has the
// same rule.
void PC::Work() {
  if (c->data.lOff || c->data.brokenInternet != 0) return;
  if (PCObject* model = CurrentModel()) model->Work(code);
}

void PC::Internet() {
  if (c->data.lOff || c->data.brokenInternet != 0) return;
  if (PCObject* model = CurrentModel()) model->Internet(internet);
}

void PC::Games() {
  if (PCObject* model = CurrentModel()) model->Games(games);
}

void PC::Learning() {
  const int stage = c->data.wl ? c->data.wl->n : 0;
  // The last stage has nothing left to learn: with 5 stages, stage 4 returns here.
  if (stage >= int(c->workStages.size()) - 1) return;
  // The sequence is the learning pictures, then the code pictures, then the learning pictures
  // again.
  std::vector<engine::TexturePtr> sequence = learning;
  sequence.insert(sequence.end(), code.begin(), code.end());
  sequence.insert(sequence.end(), learning.begin(), learning.end());
  if (PCObject* model = CurrentModel()) model->Learning(sequence);
}

// Uses the first shop picture; an empty list passes null to the model.
void PC::Shop() {
  // The catalogue's pictures are shipped with the game, so none is missing here.
  if (PCObject* model = CurrentModel()) model->Shop(shop.empty() ? nullptr : shop[0]);
}

void PC::ShopObject(bool v) {
  if (PCObject* model = CurrentModel()) model->ShopObject(v);
}

void PC::ResetScreen() {
  if (PCObject* model = CurrentModel()) model->ResetScreen();
}

void PC::ObjectAnswer() {
  if (!c) return;
  const GameData& d = c->data;
  Player* p = c->player;
  // Delivered food waits in its bag on the desk: it is set out when the character comes.
  if (d.eat && d.eat->s && !(p && p->EatStat())) {
    if (engine::GameObject* b = bag.empty() ? nullptr : engine::GameObject::FindByPath(bag)) b->SetActive(false);
    if (DoorEvents* doors = DoorEvents::use())
      if (d.cEat >= 0 && size_t(d.cEat) < doors->eats.size())
        if (engine::GameObject* food = engine::GameObject::FindByPath(doors->eats[size_t(d.cEat)].obj))
          food->SetActive(true);
  }
  UpdateAction();
}

// ---------------------------------------------------------------------------------------
// Factors

std::string PC::FactorText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  // Zeros are stripped up to the decimal point, then the point itself: "2.50" becomes "2.5" and
  // "5.00" becomes "5". The point protects whole numbers, so "100.00" becomes "100".
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A lower factor is better, as it multiplies the rate of the needs. Model numbers not named here
// get 2.5.
float PC::WorkFactor(int model) {
  if (model == 0) return 5.0f;
  if (model == 3 || model == 4) return 1.25f;
  return 2.5f;
}

float PC::GamesFactor(int model) const { return GamesFactor(model, false); }

// Only model 2 depends on upgrades. With no upgrade list it falls back to 8, like the models not
// named here.
float PC::GamesFactor(int model, bool best) const {
  if (model == 4) return 64;
  if (model == 2 && !upgradeCoof.empty()) return UpgradeFactor(best ? int(upgradeCoof.size()) - 1 : UpgradeLevel());
  return 8;
}

// With no computer in the scene, model 0 is assumed, which gives 2.
float PC::InternetCalmCoof() {
  PC* pc = PC::use();
  return InternetFactor(pc ? pc->pcNum : 0);
}

int PC::UpgradeLevel() const {
  const int level = c ? c->data.pcUpg : 0;
  if (upgradeCoof.empty()) return 0;
  // A saved level beyond the list counts as the top one: level 7 with 4 entries becomes 3.
  return std::clamp(level, 0, int(upgradeCoof.size()) - 1);
}

// The list holds reciprocals: 0.0625 means a factor of 16. A level out of range or an entry of
// zero or less gives 8, which also avoids dividing by zero.
float PC::UpgradeFactor(int level) const {
  if (level < 0 || size_t(level) >= upgradeCoof.size() || upgradeCoof[size_t(level)] <= 0) return 8;
  return 1.0f / upgradeCoof[size_t(level)];
}

int PC::NextUpgradePrice() const {
  const int next = UpgradeLevel() + 1;
  if (size_t(next) >= upgradeCoof.size()) return 0;
  // A next factor of 16 costs 8000. The 0 returned above means that no upgrade is left, and
  // UpgradeEvent relies on it.
  return int(std::floor(UpgradeFactor(next) * 500));
}

// The numbers are those of the player's cAction2; other activities get an empty text.
std::string PC::ActionAbout(int activity) const {
  if (activity == 2) return FormatText(T(35), {FactorNumber(InternetFactor(pcNum))});
  if (activity == 4) return FormatText(T(36), {FactorNumber(GamesFactor())});
  return {};
}

}  // namespace quillow
