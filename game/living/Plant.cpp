/*
 * Keeps a potted plant's water and fertiliser in the save and turns them into pictures, a mood
 * factor and a death. Configure has to come before Awake, which looks up the configured paths and
 * sizes the pending additions by the number of states. StartUp then fills or ages the reserves,
 * and the base class drains them frame by frame. PlantDead sets the dead flag, which halts the
 * draining, and RestoreData clears it.
 */
#include "game/living/Plant.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {

constexpr int kPlantMood = 2;
constexpr size_t kPlantShopGroup = 12;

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
  // Cleared only while it still points here, so a plant that has registered since is not dropped.
  if (c && c->plant == this) c->plant = nullptr;
}

std::vector<double>& Plant::Data() {
  // The list is created empty on first use; StartUp takes a list shorter than the states as a
  // fresh plant and fills it.
  if (!c->data.plantData) c->data.plantData.emplace();
  return *c->data.plantData;
}

double Plant::Full(size_t i) const { return i == size_t(kFertilizer) ? double(ferfilizerTime) : Limit(); }

// Fertiliser is held in seconds: at the default of 86400 one unit is 864 seconds, and 100 units
// fill it.
double Plant::Unit(size_t i) const { return i == size_t(kFertilizer) ? double(ferfilizerTime) / 100 : c->Percent(); }

bool Plant::Exists() const { return obtained_ || Bought(kPlantShopGroup); }

void Plant::Obtain() { obtained_ = true; }

bool Plant::IsActive() const { return Standing(kPlantShopGroup); }

bool Plant::IsFertilizer() const {
  return c && c->data.plantData && c->data.plantData->size() > size_t(kFertilizer) &&
         (*c->data.plantData)[kFertilizer] > 0;
}

float Plant::Coeficient() const {
  if (!IsActive() || dead) return 1;
  // A mood loss of 10 becomes 5 with fertiliser and 7.5 without.
  return IsFertilizer() ? 0.5f : 0.75f;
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
  // Must come before the time away is taken off, because the loop below multiplies by the rate set
  // here.
  SetFertilizerRate();
  // There is no lower bound here: 3600 seconds of fertiliser after 7200 away give -3600, which the
  // next line lifts to 0. Water at or below 0 means the plant dried out meanwhile, and that death
  // is told, unlike one already saved.
  for (size_t i = 0; i < states.size(); ++i) d[i] = std::min(d[i] - double(states[i].coof) * secondsAway, Full(i));
  d[kFertilizer] = std::max(d[kFertilizer], 0.0);
  if (d[kWater] <= 0) {
    d[kWater] = 0;
    PlantDead(true);
  }
}

void Plant::Drain(double dt) {
  if (Data().size() < states.size()) return;
  SetFertilizerRate();
  LivingReserves::Drain(dt);
}

void Plant::RestoreData() {
  std::vector<double>& d = Data();
  // Read before assign wipes the list, or the remaining fertiliser would be lost.
  const double fertilizer = d.size() > size_t(kFertilizer) ? std::max(d[kFertilizer], 0.0) : 0.0;
  d.assign(std::max<size_t>(states.size(), 2), 0.0);
  d[kWater] = Limit();
  d[kFertilizer] = fertilizer;
  // Additions still under way are dropped; their routines end when they find the count at 0.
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
  if (c->player) c->player->PlusStateFromCurrent(-25, kPlantMood);
  // The "25" handed to the text repeats the amount taken from the mood above; change both
  // together.
  c->ShowMessage(T(598), T(617) + "\n" + FormatText(T(485), {"25"}));
  c->SetMessageAnswers(
      {c->MessageAnswer("", 486, "PlantRestoreConfirm", 0), c->MessageAnswer("", 61, "PlantRemoveYes", 0)}, true, 5,
      true, true);
}

// The living picture fades below a fifth of the water and the withered one shows through as
// it dries; a thirsty plant droops, a watered one is grown and a fertilised one flowers.
void Plant::Look(float) {
  const std::vector<double>& d = Data();
  const double water = d.empty() ? 0 : d[kWater] / Limit();
  if (spriteRenderer) {
    // At 10 percent water the living picture is half visible and the withered one at 0.9; from 20
    // percent up the living one is opaque.
    spriteRenderer->color.a = float(std::min(1.0, 5 * water));
    if (growth.size() >= 3) {
      // Fertiliser is asked first, so a fertilised plant flowers even when thirsty.
      const size_t stage = IsFertilizer() ? 2 : water > 0.5 ? 1 : 0;
      if (spriteRenderer->sprite != growth[stage]) spriteRenderer->sprite = growth[stage];
    }
  }
  if (spriteRendererDead) spriteRendererDead->color.a = float(1 - water);
}

}  // namespace quillow
