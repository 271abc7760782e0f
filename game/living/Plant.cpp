#include "game/living/Plant.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/ContentRecords.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"

namespace quillow {

namespace {

constexpr int kMood = 2;
constexpr int kShopGroup = 12;
std::string T(int n) { return Localization::GetText(n); }

}  // namespace

void Plant::Configure(const nlohmann::json& fields) {
  ReadField(fields, "states", states);
  ReadField(fields, "pot", potPath_);
  ReadField(fields, "living", livingPath_);
  ReadField(fields, "withered", witheredPath_);
  ReadField(fields, "growth", growthNames_);
  ReadField(fields, "ferfilizerTime", ferfilizerTime);
  ReadField(fields, "waterSound", waterSound);
}

void Plant::Awake() {
  c = Cont::use();
  obj = gameObject()->FindChild(potPath_);
  if (!obj) obj = gameObject();
  if (engine::GameObject* o = livingPath_.empty() ? nullptr : gameObject()->FindChild(livingPath_))
    spriteRenderer = o->GetComponent<engine::SpriteRenderer>();
  if (engine::GameObject* o = witheredPath_.empty() ? nullptr : gameObject()->FindChild(witheredPath_))
    spriteRendererDead = o->GetComponent<engine::SpriteRenderer>();
  for (const std::string& name : growthNames_) growth.push_back(TextureNamed(name));
  cPlusStates.assign(states.size(), 0);
  if (c) c->plant = this;
  if (obj != gameObject()) obj->SetActive(false);
}

void Plant::OnDestroy() {
  if (c && c->plant == this) c->plant = nullptr;
}

std::vector<double>& Plant::Data() {
  if (!c->data.plantData) c->data.plantData.emplace();
  return *c->data.plantData;
}

double Plant::Limit() const { return c ? c->CurrentDiff().limit : 100; }

double Plant::Full(size_t i) const { return i == size_t(kFertilizer) ? double(ferfilizerTime) : Limit(); }

double Plant::Unit(size_t i) const { return i == size_t(kFertilizer) ? double(ferfilizerTime) / 100 : c->Percent(); }

bool Plant::Exists() const {
  if (obtained_) return true;
  if (!c || !c->data.shop || c->data.shop->size() <= size_t(kShopGroup)) return false;
  const ShopSave& group = (*c->data.shop)[kShopGroup];
  return group.items && !group.items->empty() && (*group.items)[0].s;
}

void Plant::Obtain() { obtained_ = true; }

bool Plant::IsActive() const {
  if (!c || !c->data.shop || c->data.shop->size() <= size_t(kShopGroup)) return false;
  const ShopSave& group = (*c->data.shop)[kShopGroup];
  return group.items && !group.items->empty() && (*group.items)[0].s && group.cUse == 0;
}

bool Plant::IsFertilizer() const {
  return c && c->data.plantData && c->data.plantData->size() > size_t(kFertilizer) &&
         (*c->data.plantData)[kFertilizer] > 0;
}

float Plant::Coeficient() const {
  if (!IsActive() || dead) return 1;
  return IsFertilizer() ? 0.5f : 0.75f;
}

void Plant::Show(bool v) {
  if (obj && obj != gameObject() && obj->activeSelf() != v) obj->SetActive(v);
}

void Plant::Update() {
  Cont* cont = Cont::use();
  if (!cont || !cont->loaded) return;
  c = cont;
  // The time away counts only for a plant that was there as the game started.
  const bool firstFrame = !startSeen_;
  startSeen_ = true;
  if (!Exists()) {
    Show(false);
    started = false;
    return;
  }
  if (!started) StartUp(firstFrame && c->timeCont ? c->timeCont->diffInSeconds : 0);
  if (!dead) Drain(engine::Time::deltaTime());
  Show(IsActive());
  Look();
}

// The fertiliser counts down only while it lasts.
void Plant::SetFertilizerRate() {
  if (states.size() > size_t(kFertilizer)) states[kFertilizer].coof = IsFertilizer() ? 1.0f : 0.0f;
}

void Plant::StartUp(double secondsAway) {
  started = true;
  std::vector<double>& d = Data();
  if (d.size() < states.size()) {
    RestoreData();
    return;
  }
  if (d[kWater] <= 0) {
    d[kWater] = 0;
    PlantDead(false);
    return;
  }
  SetFertilizerRate();
  for (size_t i = 0; i < states.size(); ++i) d[i] = std::min(d[i] - double(states[i].coof) * secondsAway, Full(i));
  d[kFertilizer] = std::max(d[kFertilizer], 0.0);
  if (d[kWater] <= 0) {
    d[kWater] = 0;
    PlantDead(true);
  }
}

void Plant::Drain(double dt) {
  std::vector<double>& d = Data();
  if (d.size() < states.size()) return;
  SetFertilizerRate();
  for (size_t i = 0; i < states.size(); ++i) {
    if (d[i] <= 0) continue;
    d[i] = std::clamp(d[i] - dt * double(states[i].coof), 0.0, Full(i));
    if (i == size_t(kWater) && d[i] <= 0 && !dead) PlantDead(true);
  }
}

void Plant::RestoreData() {
  std::vector<double>& d = Data();
  const double fertilizer = d.size() > size_t(kFertilizer) ? std::max(d[kFertilizer], 0.0) : 0.0;
  d.assign(std::max<size_t>(states.size(), 2), 0.0);
  d[kWater] = Limit();
  d[kFertilizer] = fertilizer;
  std::fill(cPlusStates.begin(), cPlusStates.end(), 0);
  dead = false;
  engine::Log::Info("The plant is watered through and alive");
}

void Plant::PlantDead(bool start) {
  const bool told = start && IsActive();
  dead = true;
  engine::Log::Info(std::string("The plant is dead") + (start ? "" : " (it died before)"));
  if (told) StartCoroutine(PlantDeadRoutine(start));
}

engine::Routine Plant::PlantDeadRoutine(bool) {
  c->StopAction();
  co_await engine::NextFrame();
  if (c->player) c->player->PlusStateFromCurrent(-25, kMood);
  c->ShowMessage(T(598), T(617) + "\n" + FormatText(T(485), {"25"}));
  c->SetMessageAnswers(
      {c->MessageAnswer("", 486, "PlantRestoreConfirm", 0), c->MessageAnswer("", 61, "PlantRemoveYes", 0)}, true, 5,
      true, true);
}

void Plant::PlusStates(int s, int n) {
  if (s < 0 || size_t(s) >= states.size()) return;
  StartCoroutine(PlusStatesRoutine(s, n));
}

engine::Routine Plant::PlusStatesRoutine(int s, int n) {
  const size_t i = size_t(s);
  co_await engine::NextFrame();
  cPlusStates[i] = n;
  const int steps = std::abs(n);
  for (int k = 0; k < steps; ++k) {
    if (cPlusStates[i] == 0) co_return;  // added at once meanwhile
    std::vector<double>& d = Data();
    if (i >= d.size()) co_return;
    d[i] = std::clamp(d[i] + (n > 0 ? Unit(i) : -Unit(i)), 0.0, Full(i));
    cPlusStates[i] += n > 0 ? -1 : 1;
    if (k + 1 < steps) co_await engine::NextFrame();
  }
}

void Plant::ForcePlusStates() {
  std::vector<double>& d = Data();
  for (size_t i = 0; i < cPlusStates.size() && i < d.size(); ++i) {
    if (cPlusStates[i] == 0) continue;
    d[i] = std::clamp(d[i] + cPlusStates[i] * Unit(i), 0.0, Full(i));
    cPlusStates[i] = 0;
  }
}

// The living picture fades below a fifth of the water and the withered one shows through as
// it dries; a thirsty plant droops, a watered one is grown and a fertilised one flowers.
void Plant::Look() {
  const std::vector<double>& d = Data();
  const double water = d.empty() ? 0 : d[kWater] / Limit();
  if (spriteRenderer) {
    spriteRenderer->color.a = float(std::min(1.0, 5 * water));
    if (growth.size() >= 3) {
      const size_t stage = IsFertilizer() ? 2 : water > 0.5 ? 1 : 0;
      if (spriteRenderer->sprite != growth[stage]) spriteRenderer->sprite = growth[stage];
    }
  }
  if (spriteRendererDead) spriteRendererDead->color.a = float(1 - water);
}

}  // namespace quillow
